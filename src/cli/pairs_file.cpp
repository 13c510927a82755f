#include "cli/pairs_file.h"

#include "calc/chains.h"
#include "calc/live_repair.h"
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
  TestArrays a;
  ResetForRun(a);
  a.flywheelFactor = flywheelFactor;
  a.dataVoltage = voltage;
  const int n = static_cast<int>(pairs.size());
  for (int i = 1; i <= n; ++i) {
    a.rpmRaw[i] = pairs[static_cast<std::size_t>(i - 1)].rpm;
    a.ampsRaw[i] = pairs[static_cast<std::size_t>(i - 1)].amps;
  }
  a.sampleCount = static_cast<int16_t>(n);
  messages = RepairLiveRun(a);
  const std::vector<Message> chain = RunLiveChain(a);
  if (fitFailed) *fitFailed = !chain.empty();
  messages.insert(messages.end(), chain.begin(), chain.end());
  return a;
}

}  // namespace rotalyx::cli
