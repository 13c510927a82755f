// rotalyx-data raw: a captured run's sample pairs through the live repair and
// the live chain, printed as CSV or JSON.
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/run_report.h"

namespace rotalyx::cli {

namespace {

struct Pair {
  int16_t rpm, amps;
};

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

// One pair a line: two whole numbers 0..255 separated by spaces, a tab or a
// comma; empty lines and lines starting with '#' are skipped.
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

int runRaw(const Args& args, std::ostream& out, std::ostream&) {
  const ParsedArgs parsed = parseArgs(args, {"--flywheel", "--voltage", "--torque"}, {"--json"});
  if (parsed.positional.empty()) throw UsageError{"missing PAIRS_FILE"};
  if (parsed.positional.size() > 1)
    throw UsageError{"only one PAIRS_FILE, got \"" + parsed.positional[0] + "\" and \"" +
                     parsed.positional[1] + "\""};
  const std::string& path = parsed.positional[0];
  const float flywheel = parsed.aluminumFlywheel() ? kAluminumFlywheel : kSteelFlywheel;
  const double voltage = parsed.voltage();
  const TorqueUnit unit = parsed.torque();
  const bool json = parsed.has("--json");
  std::vector<Pair> pairs = readPairs(path);

  TestArrays a;
  ResetForRun(a);
  a.flywheelFactor = flywheel;
  a.dataVoltage = voltage;
  const int n = static_cast<int>(pairs.size());
  for (int i = 1; i <= n; ++i) {
    a.rpmRaw[i] = pairs[i - 1].rpm;
    a.ampsRaw[i] = pairs[i - 1].amps;
  }
  a.sampleCount = static_cast<int16_t>(n);
  std::vector<Message> messages = RepairLiveRun(a);
  for (Message& m : RunLiveChain(a)) messages.push_back(std::move(m));

  if (json)
    printJson(out, runReportJson(a, unit, messages, &a, n));
  else
    printRunReportCsv(out, a, unit, messages);
  return 0;
}

const Registrar reg{
    "raw", "PAIRS_FILE [--flywheel aluminum|steel] [--voltage V] [--torque grams|Nmm] [--json]", runRaw};

}  // namespace

}  // namespace rotalyx::cli
