#include "base/clock.h"

#include <chrono>

namespace rotalyx {

double SteadyClock::seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace rotalyx
