// rotalyx-data curves DATAFILE N: a stored data set through the recall chain,
// printed as `raw` prints a run (without the raw samples, which a data set
// does not keep).
#include <ostream>
#include <string>

#include "calc/chains.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/run_report.h"
#include "cli/store_args.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

int runCurves(const Args& args, std::ostream& out, std::ostream&) {
  const ParsedArgs parsed = parseArgs(args, {"--voltage", "--torque"}, {"--json"});
  const std::vector<std::string>& positional = parsed.positional;
  const double voltage = parsed.voltage();
  const TorqueUnit unit = parsed.torque();
  const bool json = parsed.has("--json");
  if (positional.size() != 2) throw UsageError{"expects DATAFILE N"};
  const std::string& path = positional[0];
  int32_t count = requireDataSetsFile(path);
  int32_t n = requireRecordNumber(positional[1], count, path);

  TestArrays a;
  a.dataVoltage = voltage;
  CurrentDataSetTexts texts;
  loadForCalculation(path, n, a, texts);
  RunRecallChain(a);
  requirePhysicalResult(a, path, n);
  if (json)
    printJson(out, runReportJson(a, unit, {}));
  else
    printRunReportCsv(out, a, unit, {});
  return 0;
}

const Registrar curvesCommand{
    "curves", "DATAFILE N [--voltage V] [--torque grams|Nmm] [--json]   record N through the recall chain",
    runCurves,
    "Record N of DATAFILE (a data sets file of whole 2048-byte records) through the recall\n"
    "chain at --voltage (3.00 to 7.25, default 5), printed as CSV (key,value rows, then the\n"
    "0.1 s table) or, with --json, as one JSON object. --torque chooses grams or Nmm."};

}  // namespace
}  // namespace rotalyx::cli
