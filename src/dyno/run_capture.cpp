#include "dyno/run_capture.h"

#include <algorithm>

#include "base/numeric.h"
#include "dyno/dyno_messages.h"

namespace rotalyx {

std::string_view outcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Running:
      return "running";
    case RunOutcome::Cancelled:
      return "cancelled";
    case RunOutcome::EyesDirty:
      return "eyesDirty";
    case RunOutcome::Calculated:
      return "calculated";
    case RunOutcome::NoData:
      return "noData";
    case RunOutcome::InvalidPort:
      return "invalidPort";
    case RunOutcome::CommError:
      return "commError";
  }
  return "";
}

float flywheelFactorFor(Flywheel flywheel) {
  return flywheel == Flywheel::Steel ? kSteelFlywheel : kAluminumFlywheel;
}

TestRun::TestRun(SerialLink& link, TestArrays& arrays, RunChain chain)
    : link_(link), a_(arrays), chain_(std::move(chain)) {}

void TestRun::start(Flywheel flywheel, const Clock& clock) {
  begin(flywheel, [&clock] { return clock.seconds(); });
}

void TestRun::start(Flywheel flywheel, double now) {
  begin(flywheel, [now] { return now; });
}

void TestRun::begin(Flywheel flywheel, const std::function<double()>& now) {
  if (started_) return;
  started_ = true;

  if (chain_.reset) chain_.reset(a_);
  a_.liveRun = true;
  // Rows of an earlier, longer run would otherwise feed the smoothing of this
  // one (it reads up to the first 0), so a run always starts from clean rows.
  a_.rpmRaw.fill(0);
  a_.ampsRaw.fill(0);
  a_.sampleCount = 0;

  aluminumSelected_ = flywheel == Flywheel::None;
  a_.flywheelFactor = flywheelFactorFor(flywheel);

  // Port check. The link reports its settings only while open, so a port the
  // last run closed is opened first; one that cannot be opened is as invalid
  // as one with the wrong settings.
  bool valid = link_.isOpen() || link_.open();
  if (valid) valid = link_.settingsText() == kDynoLineSettingsReadBack;
  if (!valid) {
    if (link_.isOpen()) link_.close();
    messages_.push_back(
        {std::string(dyno::kInvalidPortTitle), std::string(dyno::kInvalidPortText), MessageIcon::Critical});
    nextAction_ = NextAction::SetPort;
    routeTarget_ = RouteTarget::OpeningScreen;
    outcome_ = RunOutcome::InvalidPort;
    return;
  }

  live_ = LiveValues{};
  if (link_.bytesWaiting() > 0) link_.readAll();  // stale bytes of an earlier run

  expectRpm_ = true;
  dataFlag_ = false;
  zeroFlag_ = false;
  anyByte_ = false;
  startTime_ = now();
  endTime_ = startTime_ + runSeconds;
  live_.progressMaximum = endTime_ - startTime_;

  if (!link_.write({kStartByte})) failComm(link_.lastError());
}

bool TestRun::takeByte(uint8_t b) {
  if (expectRpm_) {
    if (a_.sampleCount + 1 >= kArraySize) {
      failComm({dyno::kSubscriptErrorNumber, std::string(dyno::kSubscriptErrorText)});
      return false;
    }
    ++a_.sampleCount;
    a_.rpmRaw[a_.sampleCount] = b;
    a_.ampsRaw[a_.sampleCount] = 0;
    expectRpm_ = false;
    ++bytesTaken_;
    return true;
  }
  int n = a_.sampleCount;
  a_.ampsRaw[n] = b;
  expectRpm_ = true;
  dataFlag_ = true;
  ++bytesTaken_;
  // The zero check looks at complete pairs: an RPM byte of 0 whose AMPS byte
  // has not come yet is not a zero reading.
  if (n >= kZeroCheckFromPair && a_.rpmRaw[n] == 0 && a_.ampsRaw[n] == 0) {
    link_.write(std::vector<uint8_t>(kStopByteCount, 0x00));
    zeroFlag_ = true;
    return false;
  }
  return true;
}

void TestRun::bytesArrived(const std::vector<uint8_t>& bytes, double now) {
  if (!running()) return;
  // At or after the end of the run only the byte that completes the last
  // pair still counts, while the drain lasts; the rest belong to no sample.
  if (now >= endTime_) {
    if (bytes.empty()) {
      if (now >= deadline()) end();
      return;
    }
    // Heard after the mark: the dyno is still sending.
    if (lastPairOpen() && now < endTime_ + kDrainSeconds) takeByte(bytes.front());
    if (running()) finish();
    return;
  }
  if (!bytes.empty()) {
    anyByte_ = true;
    lastByteTime_ = now;
  }
  for (uint8_t b : bytes)
    if (!takeByte(b)) break;
  if (!running()) return;  // more than 75 pairs
  updateLive(now);
  if (zeroFlag_) {
    finish();
    return;
  }
  checkNoData(now);
  checkSilence(now);
}

bool TestRun::quietAtTheMark() const { return anyByte_ && endTime_ - lastByteTime_ > kQuietAtTheMarkSeconds; }

double TestRun::deadline() const {
  double at = lastPairOpen() ? endTime_ + kDrainSeconds : endTime_;
  if (quietAtTheMark()) at = std::max(at, lastByteTime_ + kSilenceSeconds);
  return at;
}

void TestRun::end() {
  if (!running()) return;
  if (quietAtTheMark())
    failComm(LinkError{dyno::kSilenceErrorNumber, std::string(dyno::kSilenceErrorText)});
  else
    finish();
}

void TestRun::tick(double now) {
  if (!running()) return;
  if (now >= endTime_) {
    if (now < deadline()) {
      updateLive(now);
      return;
    }
    end();
    return;
  }
  updateLive(now);
  checkNoData(now);
  checkSilence(now);
}

void TestRun::checkSilence(double now) {
  if (running() && anyByte_ && now > lastByteTime_ + kSilenceSeconds)
    failComm(LinkError{dyno::kSilenceErrorNumber, std::string(dyno::kSilenceErrorText)});
}

void TestRun::checkNoData(double now) {
  if (running() && now > startTime_ + kNoDataSeconds && !dataFlag_) finish();
}

void TestRun::cancel() {
  if (!running()) return;
  cancelRequested_ = true;
  finish();
}

void TestRun::linkFailed(const LinkError& error) {
  if (!running()) return;
  failComm(error);
}

void TestRun::updateLive(double now) {
  double elapsed = now - startTime_;
  if (elapsed < live_.progressMaximum) live_.progress = elapsed;
  int n = a_.sampleCount;
  if (n < 1) return;
  double r = intFloor(a_.rpmRaw[n] * 60000.0 / 255.0);
  if (r > 0 && n >= 2) {
    live_.count = formatMask(static_cast<double>(n), "###");
    if (a_.rpmRaw[n] < a_.rpmRaw[n - 1] + 50) live_.rpm = formatMask(r, "#####");
    live_.amps = std::to_string(static_cast<long>(intFloor(a_.ampsRaw[n - 1] * 151.0 / 255.0)));
  }
}

void TestRun::writeStopBytes() {
  if (!link_.isOpen()) link_.open();
  link_.write(std::vector<uint8_t>(kStopByteCount, 0x00));
}

void TestRun::failComm(const LinkError& error) {
  ending_ = true;
  // Attempt to stop the dyno whatever state the port is in; errors here
  // change nothing more.
  writeStopBytes();
  link_.close();
  messages_.push_back({std::string(dyno::kCommErrorTitle),
                       dyno::commErrorText(error.number, error.description), MessageIcon::Critical});
  routeTarget_ = RouteTarget::OpeningScreen;
  outcome_ = RunOutcome::CommError;
}

void TestRun::finish() {
  ending_ = true;
  // Stop: the dyno must hear the stop bytes, so a failure here is a
  // communications error like one during the capture.
  bool stopped = link_.isOpen() || link_.open();
  if (stopped) stopped = link_.write(std::vector<uint8_t>(kStopByteCount, 0x00));
  if (!stopped) {
    LinkError error = link_.lastError();
    link_.close();
    messages_.push_back({std::string(dyno::kCommErrorTitle),
                         dyno::commErrorText(error.number, error.description), MessageIcon::Critical});
    routeTarget_ = RouteTarget::OpeningScreen;
    outcome_ = RunOutcome::CommError;
    return;
  }
  link_.close();

  routeTarget_ = RouteTarget::OpeningScreen;
  if (cancelRequested_) {
    cancelRequested_ = false;
    outcome_ = RunOutcome::Cancelled;
  } else if (zeroFlag_) {
    messages_.push_back(
        {std::string(dyno::kEyesDirtyTitle), std::string(dyno::kEyesDirtyText), MessageIcon::Critical});
    outcome_ = RunOutcome::EyesDirty;
  } else if (dataFlag_) {
    if (chain_.calculate) {
      auto more = chain_.calculate(a_);
      messages_.insert(messages_.end(), more.begin(), more.end());
    }
    routeTarget_ = RouteTarget::ShowMotorDataMenu;
    outcome_ = RunOutcome::Calculated;
  } else {
    messages_.push_back(
        {std::string(dyno::kNoDataTitle), std::string(dyno::kNoDataText), MessageIcon::Critical});
    outcome_ = RunOutcome::NoData;
  }
}

}  // namespace rotalyx
