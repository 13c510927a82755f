#include "cli/page_args.h"

#include "base/numeric.h"
#include "calc/chains.h"
#include "cli/option_values.h"
#include "cli/store_args.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {

PageArgs ParsePageArgs(const Args& args, const std::vector<std::string>& extraOptions,
                       const std::vector<std::string>& extraFlags) {
  PageArgs p;
  std::vector<std::string> valueOptions{"--voltage", "--torque", "--user", "--cells", "--battery"};
  valueOptions.insert(valueOptions.end(), extraOptions.begin(), extraOptions.end());
  const ParsedArgs parsed = parseArgs(args, valueOptions, extraFlags);
  const std::vector<std::string>& positional = parsed.positional;
  p.voltage = parsed.voltage();
  p.context.torqueUnit = parsed.torque();
  if (const std::string* v = parsed.value("--user")) p.context.userName = *v;
  if (const std::string* v = parsed.value("--cells")) {
    if (*v != "4" && *v != "6") throw UsageError{"--cells must be 4 or 6, not \"" + *v + "\""};
    p.context.battery.fourCells = *v == "4";
  }
  if (const std::string* v = parsed.value("--battery")) {
    if (*v != "Ni-Cd" && *v != "Ni-MH")
      throw UsageError{"--battery must be Ni-Cd or Ni-MH, not \"" + *v + "\""};
    p.context.battery.niCd = *v == "Ni-Cd";
  }
  for (const std::string& option : extraOptions)
    if (const std::string* v = parsed.value(option)) p.extra[option] = *v;
  p.flags = parsed.flags;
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
  loadForCalculation(p.path, p.record, a, texts);
  RunRecallChain(a);
  requirePhysicalResult(a, p.path, p.record);
  p.context.shortDescription = texts.currentShortDescription;
  if (p.context.dateTime.empty()) p.context.dateTime = CurrentDateTimeText();
  return a;
}

}  // namespace rotalyx::cli
