#include "cli/page_args.h"

#include <algorithm>

#include "base/numeric.h"
#include "calc/chains.h"
#include "cli/option_values.h"
#include "cli/store_args.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {

PageArgs ParsePageArgs(const Args& args, const std::vector<std::string>& extraOptions) {
  PageArgs p;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    if (arg == "--voltage") {
      p.voltage = voltageOption(value());
    } else if (arg == "--torque") {
      p.context.torqueUnit = torqueOption(value());
    } else if (arg == "--user") {
      p.context.userName = value();
    } else if (arg == "--cells") {
      const std::string v = value();
      if (v != "4" && v != "6") throw UsageError{"--cells must be 4 or 6, not \"" + v + "\""};
      p.context.battery.fourCells = v == "4";
    } else if (arg == "--battery") {
      const std::string v = value();
      if (v != "Ni-Cd" && v != "Ni-MH")
        throw UsageError{"--battery must be Ni-Cd or Ni-MH, not \"" + v + "\""};
      p.context.battery.niCd = v == "Ni-Cd";
    } else if (std::find(extraOptions.begin(), extraOptions.end(), arg) != extraOptions.end()) {
      p.extra[arg] = value();
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option \"" + arg + "\""};
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) throw UsageError{"expects DATAFILE N"};
  p.path = positional[0];
  const int32_t count = requireDataSetsFile(p.path);
  p.record = requireRecordNumber(positional[1], count, p.path);
  return p;
}

TestArrays LoadPageData(PageArgs& p) {
  TestArrays a;
  a.dataVoltage = p.voltage;
  CurrentDataSetTexts texts;
  try {
    LoadDataSet(p.path, p.record, a, texts);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  RunRecallChain(a);
  p.context.shortDescription = texts.currentShortDescription;
  if (p.context.dateTime.empty()) p.context.dateTime = CurrentDateTimeText();
  return a;
}

}  // namespace rotalyx::cli
