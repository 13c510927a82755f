// rotalyx-data import DATAFILE FILE... [--selected-only] [--select FILE]...
//   [--date D --time T] [--json]: the file converter's pass over the files in
// the order given, appending to DATAFILE (created by the first append).
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/output_args.h"
#include "cli/run_report.h"
#include "cli/text_output.h"
#include "converter/conversion.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

namespace fs = std::filesystem;

struct ImportArgs {
  std::string dataFile;
  std::vector<std::string> files;
  std::vector<std::string> selects;
  bool selectedOnly = false;
  bool json = false;
  std::optional<std::string> date, time;
};

ImportArgs parseImportArgs(const Args& args) {
  ImportArgs a;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    if (arg == "--json") {
      a.json = true;
    } else if (arg == "--selected-only") {
      a.selectedOnly = true;
    } else if (arg == "--select") {
      a.selects.push_back(value());
    } else if (arg == "--date") {
      a.date = value();
    } else if (arg == "--time") {
      a.time = value();
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + arg};
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty()) throw UsageError{"DATAFILE is missing"};
  if (positional.size() < 2) throw UsageError{"no FILE to import"};
  if (a.date.has_value() != a.time.has_value()) throw UsageError{"--date and --time go together"};
  a.dataFile = positional[0];
  requireDataSetsTarget(a.dataFile);
  a.files.assign(positional.begin() + 1, positional.end());
  return a;
}

// A --select names one of the files: as written, or the same file.
bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

const char* kindName(ConverterFileKind kind) {
  return kind == ConverterFileKind::Transfer ? "transfer" : "dos";
}

// A pass that added nothing is no success: exit 2, whatever the reason.
int nothingAdded(const ConversionResult& r, std::ostream& err) {
  if (r.anythingAdded) return 0;
  err << "rotalyx-data import: nothing was added to the data sets file.\n";
  return 2;
}

int runImport(const Args& args, std::ostream& out, std::ostream& err) {
  ImportArgs a = parseImportArgs(args);
  std::vector<ConverterEntry> entries;
  for (const std::string& f : a.files) entries.push_back({f, false});
  for (const std::string& s : a.selects) {
    bool found = false;
    for (ConverterEntry& e : entries)
      if (sameFile(e.path, s)) e.selected = found = true;
    if (!found) throw UsageError{"--select " + s + " is not one of the files to import"};
  }

  // Like the window: an existing file must be a data sets file; a missing
  // one is created by the first append, not before.
  std::vector<std::string> tracks;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(a.dataFile, ec))) {
    try {
      CheckedDataSetCount(a.dataFile);
      tracks = ReadDataSetsSummary(a.dataFile).tracks;
    } catch (const StoreError& e) {
      throw UsageError{e.what()};
    }
  }

  ConversionOptions options{a.selectedOnly, a.date.value_or(CurrentDateText()),
                            a.time.value_or(CurrentTimeText())};
  ConversionResult r = RunConversion(a.dataFile, entries, options, tracks);

  if (a.json) {
    nlohmann::json added = nlohmann::json::array(), skipped = nlohmann::json::array();
    for (const AddedFile& f : r.added)
      added.push_back({{"file", f.file}, {"kind", kindName(f.kind)}, {"record", f.record}});
    for (const SkippedFile& f : r.skipped) skipped.push_back({{"file", f.file}, {"reason", f.reason}});
    nlohmann::json j{
        {"title", r.message.title},
        {"message", r.message.text},
        {"added", added},
        {"skipped", skipped},
        {"recordsOnFile", r.recordsOnFile >= 0 ? nlohmann::json(r.recordsOnFile) : nlohmann::json()},
        {"tracks", tracks}};
    // File names are not always UTF-8: show what cannot be, rather than fail.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return nothingAdded(r, err);
  }
  out << r.message.title << "\n" << visibleText(r.message.text, KeptControls::LineBreaks) << "\n\n";
  for (const AddedFile& f : r.added)
    out << "added\t" << visibleText(f.file) << "\t" << kindName(f.kind) << "\t" << f.record << "\n";
  for (const SkippedFile& f : r.skipped)
    out << "skipped\t" << visibleText(f.file) << "\t" << visibleText(f.reason) << "\n";
  out << "recordsOnFile\t" << r.recordsOnFile << "\n";
  for (const std::string& t : tracks) out << "track\t" << visibleText(t) << "\n";
  return nothingAdded(r, err);
}

const Registrar importCommand{
    "import",
    "DATAFILE FILE... [--selected-only] [--select FILE]... [--date D --time T] [--json]   "
    "the file converter's pass: DOS test files (.dyn) and transfer files (.dyx) appended",
    runImport,
    "Runs the file converter's pass over each FILE in the order given, as the converter\n"
    "window does: a DOS test file (.dyn) is converted and appended, a transfer file (.dyx)\n"
    "has its record appended to DATAFILE (created by the first append). --selected-only\n"
    "takes only the files named with --select; --date and --time stamp the converted\n"
    "DOS tests. DATAFILE must not be a track settings file. --json prints the pass's\n"
    "outcome per file. A file whose data set would not load (a number that is not finite,\n"
    "no test at all) is not added and is named; a pass that added nothing exits 2. A pass\n"
    "stopped part-way can be run again: no DOS test file goes in twice."};

}  // namespace
}  // namespace rotalyx::cli
