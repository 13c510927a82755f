#pragma once
// What the line between the dyno and the program does to the dyno's bytes:
// each takes its wire time at 2400 baud (10 bits: start, 8 data, stop), one
// after the other, and a USB serial adapter then holds what it received
// until its latency timer runs out, handing the bytes over in bursts on that
// timer's grid. With neither, a byte is there the moment it is sent.

#include <cstdint>
#include <deque>
#include <vector>

namespace rotalyx::dynosim {

inline constexpr double kByteSeconds = 10.0 / 2400.0;

struct LineOptions {
  bool wireTime = false;
  double latencySeconds = 0;     // the adapter's latency timer; 0: no adapter
  double startDelaySeconds = 0;  // the dyno starts its run this long after hearing the start byte
};

class SerialLine {
 public:
  explicit SerialLine(const LineOptions& options) : o_(options) {}

  // The dyno starts sending byte b at time t (times never go backwards).
  void send(uint8_t b, double t);
  // The bytes handed to the program by time t, in order.
  std::vector<uint8_t> delivered(double t);
  // When the next byte is handed over; infinity when none is on its way.
  double nextDelivery() const;
  // Everything on its way, at once (the cable is pulled).
  std::vector<uint8_t> flush();

 private:
  // When a byte that goes on the wire at t is handed over.
  double deliveryTime(double onWireFrom);

  struct InFlight {
    double at;
    uint8_t byte;
  };
  LineOptions o_;
  double wireFree_ = -1e300;  // when the wire has sent the last byte
  std::deque<InFlight> q_;
};

}  // namespace rotalyx::dynosim
