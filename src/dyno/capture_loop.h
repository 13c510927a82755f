#pragma once
// One test run driven to its end without an event loop (the command line of
// the builds without Qt): the loop sleeps in a read that waits at most until
// the run's next deadline (and never longer than a timer tick), hands what
// came to the run, and gives it the timer's turn after every read.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/clock.h"
#include "dyno/run_capture.h"
#include "dyno/serial_link.h"

namespace rotalyx {

// Waits up to the milliseconds given for bytes; returns what came (nothing
// when the time ran out).
using WaitingRead = std::function<std::vector<uint8_t>(int milliseconds)>;

inline constexpr int kCaptureTickMilliseconds = 50;

RunOutcome captureToEnd(TestRun& run, SerialLink& link, const Clock& clock, Flywheel flywheel,
                        const WaitingRead& read);

}  // namespace rotalyx
