#pragma once
// One test run on the dyno as a state machine. The window (or the command
// line) starts it, then feeds it every read of the serial port as
// bytesArrived(bytes, now) and a short timer as tick(now); it never waits
// itself. When running() turns false the outcome, its messages and the
// routing values are final.
//
// Unlike the old polling loop, which kept only the first of several bytes
// waiting at one read, every byte is taken in order: a slow read loses no
// samples. A pair whose RPM byte came inside the 7 seconds keeps its AMPS
// byte too: a USB serial adapter hands bytes over on its latency timer
// (16 ms on the common chips), so the last one can be read just after the
// mark. The run waits a short, bounded drain time for it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/dialogs.h"
#include "base/routing.h"
#include "calc/test_arrays.h"
#include "dyno/serial_link.h"

namespace rotalyx {

enum class RunOutcome { Running, Cancelled, EyesDirty, Calculated, NoData, InvalidPort, CommError };

// "running", "cancelled", "eyesDirty", "calculated", "noData", "invalidPort", "commError".
std::string_view outcomeName(RunOutcome outcome);

// The flywheel option buttons: None when neither is selected (aluminum is
// then selected and used).
enum class Flywheel { None, Aluminum, Steel };
float flywheelFactorFor(Flywheel flywheel);

// What frmTestRunning shows: lblTestResults(1..3) and ProgressBar1.
struct LiveValues {
  std::string count;
  std::string rpm;
  std::string amps;
  double progress = 0;
  double progressMaximum = runSeconds;
};

// The calculation around a run: reset before it, and on a good run the
// lost-communication check, the spike repair and the live chain. Injected so
// the capture can be tested apart from the chain.
struct RunChain {
  std::function<void(TestArrays&)> reset;
  std::function<std::vector<Message>(TestArrays&)> calculate;
};
// The program's chain (calc/).
RunChain liveRunChain();

class TestRun {
 public:
  static constexpr int kStopByteCount = 100;
  static constexpr uint8_t kStartByte = 0x01;
  static constexpr int kZeroCheckFromPair = 8;
  static constexpr double kNoDataSeconds = 1.0;
  // Once the dyno has begun sending, this long without a byte is a
  // communications error: a dyno that stops in the middle of a run leaves
  // rows that would calculate to nonsense.
  static constexpr double kSilenceSeconds = 1.0;
  // Room for a latency timer of up to 32 ms plus the byte's wire time, well
  // short of the next pair's RPM byte (40 ms after an AMPS byte at the dyno).
  static constexpr double kDrainSeconds = 0.05;
  // A working dyno's last byte comes within a pair's time (0.115 s) of the
  // 7-second mark. A longer quiet stretch before the mark is judged like
  // one in the middle of the run: the run listens on until the quiet has
  // lasted kSilenceSeconds (a communications error) or the dyno is heard.
  static constexpr double kQuietAtTheMarkSeconds = 0.3;

  TestRun(SerialLink& link, TestArrays& arrays, RunChain chain = liveRunChain());

  // Prepares the arrays, checks and opens the port, clears stale bytes and
  // sends the start byte. The run's 7 seconds count from the clock's time
  // just before the start byte, after the port is ready. The run may already
  // be over when this returns (invalid port settings, a failing port).
  void start(Flywheel flywheel, const Clock& clock);
  // The same with the start time given; the clock form is better, as opening
  // the port can take a while and the dyno's 7 seconds start with the byte.
  void start(Flywheel flywheel, double now);
  // One read of the port at time now.
  void bytesArrived(const std::vector<uint8_t>& bytes, double now);
  // Timer: progress, the one-second no-data rule and the end of the run.
  void tick(double now);
  // cmdCancelMotorTest.
  void cancel();
  // The port reported an error or vanished.
  void linkFailed(const LinkError& error);

  bool running() const { return outcome_ == RunOutcome::Running && started_ && !ending_; }
  RunOutcome outcome() const { return outcome_; }
  const std::vector<Message>& messages() const { return messages_; }
  RouteTarget routeTarget() const { return routeTarget_; }
  NextAction nextAction() const { return nextAction_; }
  const LiveValues& live() const { return live_; }
  // The window selects optFlywheel(0) when no flywheel option was selected.
  bool aluminumSelected() const { return aluminumSelected_; }

  double startTime() const { return startTime_; }
  double endTime() const { return endTime_; }
  // When the run must hear from the timer at the latest: the end of the 7
  // seconds, or of the drain while the last pair waits for its AMPS byte.
  double deadline() const;
  // Bytes stored into the sample rows (for the benchmark and the log).
  long bytesTaken() const { return bytesTaken_; }

 private:
  void begin(Flywheel flywheel, const std::function<double()>& now);
  bool takeByte(uint8_t b);  // false once the run must stop
  bool lastPairOpen() const { return !expectRpm_ && a_.sampleCount > 0; }
  void updateLive(double now);
  void checkNoData(double now);
  void checkSilence(double now);
  bool quietAtTheMark() const;
  void end();  // at the deadline: finish, or the silence's error
  void finish();
  void failComm(const LinkError& error);
  void writeStopBytes();

  SerialLink& link_;
  TestArrays& a_;
  RunChain chain_;

  bool started_ = false;
  bool ending_ = false;  // stopping: link errors from here on change nothing
  RunOutcome outcome_ = RunOutcome::Running;
  bool expectRpm_ = true;  // expectedByte "RPM" / "AMPS"
  bool dataFlag_ = false;
  bool zeroFlag_ = false;
  bool cancelRequested_ = false;
  bool aluminumSelected_ = false;
  double startTime_ = 0;
  double endTime_ = 0;
  bool anyByte_ = false;
  double lastByteTime_ = 0;  // when the last byte before the mark arrived
  long bytesTaken_ = 0;

  LiveValues live_;
  std::vector<Message> messages_;
  RouteTarget routeTarget_ = RouteTarget::None;
  NextAction nextAction_ = NextAction::None;
};

}  // namespace rotalyx
