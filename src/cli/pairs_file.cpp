#include "cli/pairs_file.h"

#include <fstream>
#include <sstream>

#include "calc/chains.h"
#include "calc/live_repair.h"
#include "cli/command.h"

namespace rotalyx::cli {

namespace {

bool wholeByte(const std::string& token, int16_t& value) {
  if (token.empty() || token.size() > 3) return false;
  int v = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 255) return false;
  value = static_cast<int16_t>(v);
  return true;
}

}  // namespace

std::vector<Pair> readPairs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError{"cannot read the pairs file \"" + path + "\""};
  std::vector<Pair> pairs;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = line;
    std::size_t start = trimmed.find_first_not_of(" \t");
    if (start == std::string::npos || trimmed[start] == '#') continue;
    std::string spaced = trimmed;
    std::size_t commas = 0;
    for (char& c : spaced)
      if (c == ',') {
        c = ' ';
        ++commas;
      }
    std::istringstream fields(spaced);
    std::vector<std::string> tokens;
    for (std::string t; fields >> t;) tokens.push_back(t);
    Pair p{};
    if (commas > 1 || tokens.size() != 2 || !wholeByte(tokens[0], p.rpm) || !wholeByte(tokens[1], p.amps))
      throw UsageError{path + ": line " + std::to_string(lineNo) + ": \"" + line +
                       "\" is not a sample pair (two whole numbers 0..255: RPM byte, AMPS byte)"};
    pairs.push_back(p);
  }
  if (pairs.size() > 75)
    throw UsageError{path + ": " + std::to_string(pairs.size()) + " sample pairs; a run holds at most 75"};
  return pairs;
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
