#include "cli/pairs_file.h"

#include "calc/live_run.h"
#include "cli/command.h"

namespace rotalyx::cli {

std::vector<Pair> readPairs(const std::string& path) {
  try {
    return ReadPairsFile(path);
  } catch (const PairsFileError& e) {
    throw UsageError{e.what()};
  }
}

TestArrays liveRunFromPairs(const std::vector<Pair>& pairs, float flywheelFactor, double voltage,
                            std::vector<Message>& messages, bool* fitFailed) {
  LiveRunMessages m;
  TestArrays a = LiveRunOfPairs(pairs, flywheelFactor, voltage, &m);
  if (fitFailed) *fitFailed = !m.chain.empty();
  messages = std::move(m.repair);
  messages.insert(messages.end(), m.chain.begin(), m.chain.end());
  return a;
}

}  // namespace rotalyx::cli
