// rotalyx-data list DATAFILE [--json]: every data set of a data sets file, in
// file order.
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/numeric.h"
#include "cli/command.h"
#include "cli/store_args.h"
#include "cli/text_output.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

// The reference number as the program shows it (7 significant digits), as a
// JSON number; a damaged, non-finite one as null.
nlohmann::json referenceJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  return std::strtod(numberText(value).c_str(), nullptr);
}

int runList(const Args& args, std::ostream& out, std::ostream&) {
  std::string path;
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else if (!a.empty() && a[0] == '-') {
      throw UsageError{"unknown option " + a};
    } else if (path.empty()) {
      path = a;
    } else {
      throw UsageError{"one DATAFILE only"};
    }
  }
  if (path.empty()) throw UsageError{"DATAFILE is missing"};
  int32_t count = requireDataSetsFile(path);

  // The JSON array is written one data set at a time, so memory does not
  // grow with the file.
  bool first = true;
  if (json) out << '[';
  if (!json) out << "record\treferenceNumber\tflywheelType\ttrackName\tshortDescription\n";
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  count = std::min(count, DataSetCount(file));
  for (int32_t n = 1; n <= count; ++n) {
    DataSetRecord r = ReadDataSet(file, n);
    std::string track = CleanTrackName(r.trackNameText());
    std::string shortText = trimSpaces(r.shortDescriptionText());
    if (json) {
      nlohmann::json item{{"record", n},
                          {"referenceNumber", referenceJson(r.referenceNumber)},
                          {"flywheelType", r.flywheelType},
                          {"trackName", track},
                          {"shortDescription", shortText},
                          {"longDescription", trimSpaces(r.longDescriptionText())}};
      out << (first ? "\n  " : ",\n  ") << item.dump();
      first = false;
    } else {
      out << n << '\t' << numberText(r.referenceNumber) << '\t' << r.flywheelType << '\t'
          << visibleText(track) << '\t' << visibleText(shortText) << '\n';
    }
  }
  if (json) out << (first ? "]\n" : "\n]\n");
  return 0;
}

const Registrar listCommand{
    "list", "DATAFILE [--json]   every data set of a data sets file, in file order", runList,
    "Every record of DATAFILE in file order: record number, reference number, flywheel\n"
    "type, track name and short description, tab-separated (--json: an array of objects,\n"
    "with the long description; a reference number that is not finite is null)."};

}  // namespace
}  // namespace rotalyx::cli
