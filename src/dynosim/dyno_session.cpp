#include "dynosim/dyno_session.h"

#include <algorithm>
#include <cmath>

namespace rotalyx::dynosim {

namespace {
constexpr std::pair<Fault, std::string_view> kFaults[] = {
    {Fault::None, "none"},      {Fault::DroppedByte, "dropped-byte"},
    {Fault::Spike, "spike"},    {Fault::DirtyEyes, "dirty-eyes"},
    {Fault::NoAmps, "no-amps"}, {Fault::Silent, "silent"},
    {Fault::Flood, "flood"},    {Fault::Unplug, "unplug"},
    {Fault::Freeze, "freeze"},
};
}

std::optional<Fault> parseFault(std::string_view name) {
  for (auto [f, n] : kFaults)
    if (n == name) return f;
  return std::nullopt;
}

std::string_view faultName(Fault fault) {
  for (auto [f, n] : kFaults)
    if (f == fault) return n;
  return "";
}

DynoSession::DynoSession(const SessionOptions& options)
    : o_(options), model_(options.motor), line_(options.line), rng_(options.seed) {}

uint8_t DynoSession::rpmByte(double rpm, double noiseUnits) {
  return static_cast<uint8_t>(std::clamp(std::lround(rpm / kRpmPerUnit + noiseUnits), 0L, 255L));
}

uint8_t DynoSession::ampsByte(double amps, double noiseUnits) {
  return static_cast<uint8_t>(std::clamp(std::lround(amps / kAmpsPerUnit + noiseUnits), 0L, 255L));
}

double DynoSession::byteTime(long k) const {
  long pair = k / 2 + 1;
  double t = (k % 2 == 0 ? kRpmOffset : kAmpsOffset) + kPairSeconds * static_cast<double>(pair);
  return o_.fault == Fault::Flood ? t / kFloodSpeedUp : t;
}

void DynoSession::startRun(double t) {
  running_ = true;
  // The start byte is heard once it is off the wire; the dyno's time base
  // starts after its own delay.
  const bool wire = o_.line.wireTime || o_.line.latencySeconds > 0;
  t0_ = t + (wire ? kByteSeconds : 0.0) + o_.line.startDelaySeconds;
  next_ = 0;
  zeros_ = 0;
  sentThisRun_ = 0;
  sentInWindow_ = 0;
  ++runs_;
  rng_.seed(o_.seed);  // every run the same noise: repeatable results
  noise_.reset();
  log_.push_back("run " + std::to_string(runs_) + ": start byte received");
}

void DynoSession::stopRun(const std::string& why) {
  if (!running_) return;
  running_ = false;
  log_.push_back("run " + std::to_string(runs_) + ": " + why + " after " + std::to_string(sentThisRun_) +
                 " bytes (" + std::to_string(sentInWindow_) + " within 7 s)");
}

void DynoSession::received(const uint8_t* data, size_t n, double t) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = data[i];
    if (b == 0x01) {
      if (running_) stopRun("restarted");
      startRun(t);
      continue;
    }
    if (b == 0x00) {
      if (running_ && ++zeros_ >= kStopBytes) stopRun("stop bytes received");
      continue;
    }
    zeros_ = 0;
  }
}

void DynoSession::clientGone(double) { stopRun("port closed by the program"); }

double DynoSession::nextDue() const { return std::min(nextSend(), line_.nextDelivery()); }

double DynoSession::nextSend() const {
  if (!running_ || unplug_) return std::numeric_limits<double>::infinity();
  switch (o_.fault) {
    case Fault::Silent:
      return std::numeric_limits<double>::infinity();
    case Fault::NoAmps:
      if (next_ >= 1) return std::numeric_limits<double>::infinity();
      break;
    case Fault::Freeze:
      if (next_ >= 2 * kFreezeAfterPair) return std::numeric_limits<double>::infinity();
      break;
    default:
      break;
  }
  return t0_ + byteTime(next_);
}

std::vector<uint8_t> DynoSession::due(double t) {
  while (running_ && !unplug_ && nextSend() <= t) {
    long k = next_++;
    double tk = byteTime(k);
    if (tk > o_.maxRunSeconds) {
      stopRun("no stop bytes, stopped by itself");
      break;
    }
    int pair = static_cast<int>(k / 2 + 1);
    bool rpm = k % 2 == 0;
    // The motor is sampled at the dyno's own time base even when flooding:
    // only the byte rate changes.
    double tm = kPairSeconds * pair + (rpm ? kRpmOffset : kAmpsOffset);
    double noise = o_.noiseUnits * noise_(rng_);
    uint8_t b = rpm ? rpmByte(model_.rpm(tm), noise) : ampsByte(model_.amps(tm), noise);
    const int dropPair = o_.faultPair > 0 ? o_.faultPair : kDroppedAmpsPair;
    const int spikePair = o_.faultPair > 0 ? o_.faultPair : kSpikePair;
    if (o_.fault == Fault::DroppedByte && rpm == o_.dropRpm && pair == dropPair) continue;
    if (o_.fault == Fault::Spike && rpm && pair == spikePair)
      b = static_cast<uint8_t>(std::min(255, b + kSpikeUnits));
    if (o_.fault == Fault::DirtyEyes && pair >= kDirtyEyesFromPair) b = 0;
    line_.send(b, t0_ + tk);
    if (tk < kRunWindowSeconds) ++sentInWindow_;
    ++sentThisRun_;
    ++sentTotal_;
    if (o_.fault == Fault::Unplug && !rpm && pair == kUnplugAfterPair) {
      unplug_ = true;
      log_.push_back("run " + std::to_string(runs_) + ": cable pulled after pair " + std::to_string(pair));
    }
  }
  std::vector<uint8_t> out = line_.delivered(t);
  if (unplug_) {
    std::vector<uint8_t> rest = line_.flush();
    out.insert(out.end(), rest.begin(), rest.end());
  }
  return out;
}

std::vector<std::string> DynoSession::takeLog() {
  std::vector<std::string> out;
  out.swap(log_);
  return out;
}

}  // namespace rotalyx::dynosim
