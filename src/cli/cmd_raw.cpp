// rotalyx-data raw: a captured run's sample pairs through the live repair and
// the live chain, printed as CSV or JSON.
#include <ostream>
#include <string>
#include <vector>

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
  const std::vector<Pair> pairs = readPairs(path);
  const int n = static_cast<int>(pairs.size());
  std::vector<Message> messages;
  TestArrays a = liveRunFromPairs(pairs, flywheel, voltage, messages);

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
