#pragma once
// The sample pairs file that `raw` and `motor` read and `capture` writes: one
// pair a line, RPM byte and AMPS byte (the format and its bounded reader are
// in dyno/pairs_file.h).

#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "dyno/pairs_file.h"

namespace rotalyx::cli {

using Pair = SamplePair;

// The pairs of a pairs file; a file that cannot be read, is not a regular
// file, has a line that is not a pair or more than 75 pairs is a UsageError.
std::vector<Pair> readPairs(const std::string& path);

// The pairs as a live run on this flywheel, through the live repair and the
// live chain at `voltage`; their messages go to `messages`. `fitFailed` tells
// a run whose speed fit did not calculate.
TestArrays liveRunFromPairs(const std::vector<Pair>& pairs, float flywheelFactor, double voltage,
                            std::vector<Message>& messages, bool* fitFailed = nullptr);

}  // namespace rotalyx::cli
