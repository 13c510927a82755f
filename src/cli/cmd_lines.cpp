// rotalyx-data lines DATAFILE [--track NAME] [--json]: the Files tab's track
// filter entries and its list, newest first, exactly as the tab builds them.
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/store_args.h"
#include "cli/text_output.h"
#include "files/files_messages.h"
#include "store/data_set_lists.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

// `text` with `indent` after each of its line breaks.
std::string indentedAfterBreaks(const std::string& text, const std::string& indent) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

// The JSON document, written one line of the list at a time (the whole
// document in memory would hold every line once more, in many pieces), laid
// out as the document's dump(2): keys in order, two spaces a level.
void writeJson(std::ostream& out, const std::vector<std::string>& tracks, const DataSetLines& lines) {
  out << "{\n  \"lines\": [";
  for (std::size_t k = lines.size(); k-- > 0;) {
    nlohmann::json item{{"record", lines[k].recordNumber}, {"text", lines[k].shortDescription}};
    out << (k + 1 == lines.size() ? "\n    " : ",\n    ") << indentedAfterBreaks(item.dump(2), "    ");
  }
  out << (lines.empty() ? "]" : "\n  ]")
      << ",\n  \"tracks\": " << indentedAfterBreaks(nlohmann::json(tracks).dump(2), "  ") << "\n}\n";
}

int runLines(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = parseArgs(args, {"--track"}, {"--json"});
  if (parsed.positional.empty()) throw UsageError{"DATAFILE is missing"};
  if (parsed.positional.size() > 1) throw UsageError{"one DATAFILE only"};
  const std::string& path = parsed.positional[0];
  requireDataSetsFile(path);
  const std::string* track = parsed.value("--track");
  const std::string trackName = track ? *track : std::string(files_text::kAllTracks);

  DataSetListContents contents;
  try {
    contents = ReadDataSetListContents(path, trackName);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  // An empty file has no filter entries at all, as the tab shows it.
  std::vector<std::string> tracks;
  bool empty = DataSetCount(path) == 0;
  if (!empty) {
    tracks.push_back(std::string(files_text::kAllTracks));
    tracks.insert(tracks.end(), contents.trackNames.begin(), contents.trackNames.end());
  } else {
    err << files_text::kEmptyFileText << "\n";
  }
  const DataSetLines& lines = contents.lines;
  if (parsed.has("--json")) {
    writeJson(out, tracks, lines);
    return 0;
  }
  out << "tracks:";
  for (const std::string& t : tracks) out << '\t' << visibleText(t);
  out << "\nrecord\ttext\n";
  for (std::size_t k = lines.size(); k-- > 0;)
    out << lines[k].recordNumber << '\t' << visibleText(lines[k].shortDescription) << '\n';
  return 0;
}

const Registrar linesCommand{
    "lines", "DATAFILE [--track NAME] [--json]   the Files tab's track filter and list, newest first",
    runLines,
    "Prints the Files tab's track filter entries and its list of DATAFILE, newest first,\n"
    "exactly as the tab builds them; --track keeps the lines of one track (--json: both\n"
    "lists as JSON). Nothing is written."};

}  // namespace
}  // namespace rotalyx::cli
