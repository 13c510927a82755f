#pragma once
// A captured run's sample pairs as a text file (one "RPM AMPS" pair a line),
// and the live run made from them: the live repair, then the live chain.

#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx::cli {

struct SamplePair {
  int16_t rpm, amps;
};

// One pair a line: two whole numbers 0..255 separated by spaces, a tab or a
// comma; empty lines and lines starting with '#' are skipped. A UsageError
// names the line that is not a pair.
std::vector<SamplePair> readPairsFile(const std::string& path);

// The pairs as a run on this flywheel, calculated at `voltage`; the messages
// of the repair and the chain go to `messages`. `fitFailed` tells a run whose
// speed fit did not calculate.
TestArrays liveRunFromPairs(const std::vector<SamplePair>& pairs, float flywheelFactor, double voltage,
                            std::vector<Message>& messages, bool* fitFailed = nullptr);

}  // namespace rotalyx::cli
