#include "dynosim/serial_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rotalyx::dynosim {

double SerialLine::deliveryTime(double onWireFrom) {
  double t = onWireFrom;
  if (o_.wireTime || o_.latencySeconds > 0) {
    // Bytes leave one after the other; each is received once its stop bit is in.
    t = std::max(t, wireFree_) + kByteSeconds;
    wireFree_ = t;
  }
  // The adapter's timer runs freely; whatever it holds goes out when it expires.
  if (o_.latencySeconds > 0) t = std::ceil(t / o_.latencySeconds) * o_.latencySeconds;
  return t;
}

void SerialLine::send(uint8_t b, double t) { q_.push_back({deliveryTime(t), b}); }

std::vector<uint8_t> SerialLine::delivered(double t) {
  std::vector<uint8_t> out;
  while (!q_.empty() && q_.front().at <= t) {
    out.push_back(q_.front().byte);
    q_.pop_front();
  }
  return out;
}

double SerialLine::nextDelivery() const {
  return q_.empty() ? std::numeric_limits<double>::infinity() : q_.front().at;
}

std::vector<uint8_t> SerialLine::flush() {
  std::vector<uint8_t> out;
  for (const InFlight& f : q_) out.push_back(f.byte);
  q_.clear();
  return out;
}

}  // namespace rotalyx::dynosim
