#pragma once
// The sample pairs file that `raw`, `motor` and `save` read and `capture`
// writes (one pair a line, RPM byte and AMPS byte), and the live run made
// from the pairs: the live repair, then the live chain.

#include <cstdint>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx::cli {

struct Pair {
  int16_t rpm, amps;
};

// Two whole numbers 0..255 a line, separated by spaces, a tab or a comma;
// empty lines and lines starting with '#' are skipped. A file that cannot be
// read, a line that is not a pair or more than 75 pairs is a UsageError.
std::vector<Pair> readPairs(const std::string& path);

// The pairs as a run on this flywheel, calculated at `voltage`; the messages
// of the repair and the chain go to `messages`. `fitFailed` tells a run whose
// speed fit did not calculate.
TestArrays liveRunFromPairs(const std::vector<Pair>& pairs, float flywheelFactor, double voltage,
                            std::vector<Message>& messages, bool* fitFailed = nullptr);

}  // namespace rotalyx::cli
