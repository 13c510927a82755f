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

int runRaw(const Args& args, std::ostream& out, std::ostream& err) {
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
  // What the chain leaves of a run it cannot calculate is shown as such and
  // the command fails: exit 3 with the reason.
  const std::optional<std::string> why = uncalculatedRun(a, n, messages);
  if (json) {
    nlohmann::json report = runReportJson(a, unit, messages, &a, n);
    if (why) report["notCalculated"] = *why;
    printJson(out, report);
  } else {
    printRunReportCsv(out, a, unit, messages);
  }
  if (why) {
    err << "rotalyx-data raw: " << path << ": " << *why << "\n";
    return 3;
  }
  return 0;
}

const Registrar rawCommand{
    "raw",
    "PAIRS_FILE [--flywheel aluminum|steel] [--voltage V] [--torque grams|Nmm] [--json]   a "
    "captured run's pairs through the repair and the live chain",
    runRaw,
    "PAIRS_FILE holds one sample pair a line, two whole numbers 0..255 (RPM byte, AMPS\n"
    "byte) separated by spaces, a tab or one comma; empty lines and lines starting with '#'\n"
    "are skipped; at most 75 pairs. The pairs go through the repair and the live chain and\n"
    "are printed as curves prints a record (--json adds the raw rows). A run of fewer than\n"
    "8 pairs, a fit error or no speed at all is shown but exits 3 with the reason."};

}  // namespace

}  // namespace rotalyx::cli
