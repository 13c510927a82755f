#include "cli/capture_command.h"

#include <ostream>
#include <sstream>

#include "cli/option_values.h"
#include "cli/output_args.h"
#include "cli/run_report.h"

namespace rotalyx::cli {

namespace {

std::string PairsText(const std::string& device, const TestArrays& raw, int count) {
  std::ostringstream text;
  text << "# " << count << " sample pairs captured from " << device << " (RPM byte, AMPS byte)\n";
  for (int i = 1; i <= count; ++i) text << raw.rpmRaw[i] << " " << raw.ampsRaw[i] << "\n";
  return text.str();
}

}  // namespace

const char* const kCaptureUsage =
    "DEVICE [--flywheel aluminum|steel] [--voltage V] [--torque grams|Nmm] [--save-pairs FILE] "
    "[--json]   runs one test on the dyno and prints it as the raw command does";
const char* const kCaptureHelp =
    "Runs one 7-second test on the dyno at DEVICE (a serial device or pseudo-terminal,\n"
    "2400 baud 8-N-1; on Windows a COM port such as COM3) through the program's own capture,\n"
    "then prints the run as raw does (--json adds the outcome). --save-pairs FILE keeps the\n"
    "captured pairs in the raw input format; FILE is checked before the run and written whole\n"
    "after it. Any outcome but a calculated run, and a calculated run without a result, exits 3.";

int runCaptureCommand(const Args& args, std::ostream& out, std::ostream& err,
                      const CaptureOnDevice& capture) {
  const ParsedArgs parsed =
      parseArgs(args, {"--flywheel", "--voltage", "--torque", "--save-pairs"}, {"--json"});
  if (parsed.positional.empty()) throw UsageError{"missing DEVICE"};
  if (parsed.positional.size() > 1)
    throw UsageError{"only one DEVICE, got \"" + parsed.positional[0] + "\" and \"" + parsed.positional[1] +
                     "\""};
  const std::string& device = parsed.positional[0];
  const std::string pairsPath = parsed.value("--save-pairs") ? *parsed.value("--save-pairs") : std::string();
  const Flywheel flywheel = parsed.aluminumFlywheel() ? Flywheel::Aluminum : Flywheel::Steel;
  const double voltage = parsed.voltage();
  const TorqueUnit unit = parsed.torque();
  const bool json = parsed.has("--json");
  // Refuse a pairs file that cannot or must not be written before the dyno
  // runs, not after; nothing is created until the run is over.
  if (!pairsPath.empty()) requireOutputPath(pairsPath);

  TestArrays arrays;
  arrays.dataVoltage = voltage;
  // The rows as captured, before the repairs change them.
  TestArrays captured;
  bool calculated = false;
  RunChain program = liveRunChain();
  RunChain chain{program.reset,
                 [&](TestArrays& a) {
                   captured = a;
                   calculated = true;
                   return program.calculate(a);
                 },
                 program.check};
  const CaptureRun run = capture(device, flywheel, arrays, chain);
  const RunOutcome outcome = run.outcome;
  if (!calculated) captured = arrays;
  int count = captured.sampleCount;

  if (outcome == RunOutcome::InvalidPort)
    err << "rotalyx-data capture: " << device << ": " << run.linkError.description << "\n";
  if (!pairsPath.empty()) writeOutputFile(pairsPath, PairsText(device, captured, count));

  const std::optional<std::string> why =
      outcome == RunOutcome::Calculated ? uncalculatedRun(arrays, count, run.messages) : std::nullopt;
  if (json) {
    // As `raw` shows them: the rows the chain worked on (after the repairs).
    nlohmann::json report = runReportJson(arrays, unit, run.messages, &arrays, count);
    report["outcome"] = std::string(outcomeName(outcome));
    if (why) report["notCalculated"] = *why;
    printJson(out, report);
  } else {
    printRunReportCsv(out, arrays, unit, run.messages);
    err << "rotalyx-data capture: " << outcomeName(outcome) << ", " << count << " sample pairs\n";
  }
  if (why) err << "rotalyx-data capture: " << *why << "\n";
  return outcome == RunOutcome::Calculated && !why ? 0 : 3;
}

}  // namespace rotalyx::cli
