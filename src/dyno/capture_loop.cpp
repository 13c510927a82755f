#include "dyno/capture_loop.h"

#include <algorithm>
#include <cmath>

namespace rotalyx {

RunOutcome captureToEnd(TestRun& run, SerialLink& link, const Clock& clock, Flywheel flywheel,
                        const WaitingRead& read) {
  run.start(flywheel, clock);
  while (run.running()) {
    const double untilDeadline = (run.deadline() - clock.seconds()) * 1000.0;
    const int wait = std::clamp(static_cast<int>(std::ceil(untilDeadline)), 1, kCaptureTickMilliseconds);
    const std::vector<uint8_t> bytes = read(wait);
    const double now = clock.seconds();
    if (!bytes.empty())
      run.bytesArrived(bytes, now);
    else if (!link.isOpen())
      run.linkFailed(link.lastError());  // the port went away under the run
    if (run.running()) run.tick(now);
  }
  return run.outcome();
}

}  // namespace rotalyx
