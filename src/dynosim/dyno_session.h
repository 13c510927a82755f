#pragma once
// The simulated dyno's protocol side, apart from any device: it hears the
// start byte 0x01, then sends one RPM byte and one AMPS byte per pair on the
// dyno's time base (pair i: RPM at -0.10091 + 0.1148 i s, AMPS at
// -0.02551 + 0.1148 i s after the start byte) from the motor model, and stops
// on 100 stop bytes 0x00 in a row. Fault modes bend that on purpose.

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "dynosim/motor_model.h"
#include "dynosim/serial_line.h"

namespace rotalyx::dynosim {

enum class Fault { None, DroppedByte, Spike, DirtyEyes, NoAmps, Silent, Flood, Unplug, Freeze };

std::optional<Fault> parseFault(std::string_view name);
std::string_view faultName(Fault fault);

// Where each fault strikes (pair numbers from 1), unless told otherwise.
inline constexpr int kDroppedAmpsPair = 20;  // this pair's AMPS byte never goes out
inline constexpr int kSpikePair = 30;        // this pair's RPM byte jumps up
inline constexpr int kSpikeUnits = 80;
inline constexpr int kDirtyEyesFromPair = 15;  // from here on RPM 0 and AMPS 0
inline constexpr int kUnplugAfterPair = 20;    // the cable is pulled after this pair
inline constexpr double kFloodSpeedUp = 4.0;   // pairs come this much faster
inline constexpr int kFreezeAfterPair = 26;    // nothing more after this pair (about 3 s)

inline constexpr double kPairSeconds = 0.1148;
inline constexpr double kRpmOffset = -0.10091;
inline constexpr double kAmpsOffset = -0.02551;
inline constexpr double kRunWindowSeconds = 7.0;

struct SessionOptions {
  MotorParams motor;
  Fault fault = Fault::None;
  double noiseUnits = 0.3;  // standard deviation added before rounding, in byte units
  uint32_t seed = 1148;
  double maxRunSeconds = 30;  // a run nobody stops ends by itself
  int faultPair = 0;          // where dropped-byte and spike strike; 0: their own pair
  bool dropRpm = false;       // dropped-byte loses the RPM byte instead of the AMPS byte
  LineOptions line;           // wire time, adapter latency timer, start delay
};

class DynoSession {
 public:
  static constexpr int kStopBytes = 100;

  explicit DynoSession(const SessionOptions& options);

  // Bytes from the program at time t (seconds on any steady base).
  void received(const uint8_t* data, size_t n, double t);
  // The program closed the port: a run in progress is abandoned.
  void clientGone(double t);
  // The bytes due by time t, in order.
  std::vector<uint8_t> due(double t);
  // When the next byte reaches the program; infinity when nothing will.
  double nextDue() const;

  bool running() const { return running_; }
  bool unplugRequested() const { return unplug_; }
  int runs() const { return runs_; }
  long bytesSentThisRun() const { return sentThisRun_; }
  // Of those, the bytes due within the program's 7-second run.
  long bytesSentInRunWindow() const { return sentInWindow_; }
  long bytesSent() const { return sentTotal_; }

  // Lines for the simulator's log (start, stop, ...), taken once.
  std::vector<std::string> takeLog();

  // The byte the dyno sends for a reading (clamped to 0..255).
  static uint8_t rpmByte(double rpm, double noiseUnits);
  static uint8_t ampsByte(double amps, double noiseUnits);

 private:
  double byteTime(long k) const;  // seconds after the dyno's start
  double nextSend() const;        // when the dyno sends its next byte
  void startRun(double t);
  void stopRun(const std::string& why);

  SessionOptions o_;
  MotorModel model_;
  SerialLine line_;
  std::mt19937 rng_;
  std::normal_distribution<double> noise_{0.0, 1.0};
  bool running_ = false;
  bool unplug_ = false;
  double t0_ = 0;
  long next_ = 0;  // index of the next byte of the run: pair k/2 + 1, RPM when even
  int zeros_ = 0;
  int runs_ = 0;
  long sentThisRun_ = 0;
  long sentInWindow_ = 0;
  long sentTotal_ = 0;
  std::vector<std::string> log_;
};

}  // namespace rotalyx::dynosim
