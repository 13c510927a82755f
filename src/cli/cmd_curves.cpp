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
  std::vector<std::string> positional;
  double voltage = 5.0;
  TorqueUnit unit = TorqueUnit::Grams;
  bool json = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    if (arg == "--json") {
      json = true;
    } else if (arg == "--voltage") {
      voltage = voltageOption(value());
    } else if (arg == "--torque") {
      unit = torqueOption(value());
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option \"" + arg + "\""};
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) throw UsageError{"expects DATAFILE N"};
  const std::string& path = positional[0];
  int32_t count = requireDataSetsFile(path);
  int32_t n = requireRecordNumber(positional[1], count, path);

  TestArrays a;
  a.dataVoltage = voltage;
  CurrentDataSetTexts texts;
  try {
    LoadDataSet(path, n, a, texts);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  RunRecallChain(a);
  if (json)
    printJson(out, runReportJson(a, unit, {}));
  else
    printRunReportCsv(out, a, unit, {});
  return 0;
}

const Registrar reg{
    "curves", "DATAFILE N [--voltage V] [--torque grams|Nmm] [--json]   record N through the recall chain",
    runCurves};

}  // namespace
}  // namespace rotalyx::cli
