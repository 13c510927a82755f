// rotalyx-data raw: a captured run's sample pairs through the live repair and
// the live chain, printed as CSV or JSON.
#include <ostream>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/pairs_file.h"
#include "cli/run_report.h"

namespace rotalyx::cli {

namespace {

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
