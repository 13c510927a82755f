// rotalyx-data save: a captured run's sample pairs through the live chain (as
// raw does), then kept as a new data set with the save frame's rules: an
// unusable track name or a text over its field is refused, empty
// descriptions get their default texts, the next reference number and the
// append happen under one lock.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/save_frame.h"
#include "base/numeric.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/output_args.h"
#include "cli/pairs_file.h"
#include "cli/run_report.h"
#include "cli/store_args.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {

namespace {

nlohmann::json wholeOrNumber(float v) {
  const double d = v;
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
  return number9(d);
}

int runSave(const Args& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = parseArgs(
      args, {"--track", "--short", "--long", "--flywheel", "--voltage", "--date", "--time"}, {"--json"});
  if (parsed.positional.size() != 2) throw UsageError{"expects PAIRS_FILE DATAFILE"};
  const std::string& pairsPath = parsed.positional[0];
  const std::string& dataPath = parsed.positional[1];
  const std::string* track = parsed.value("--track");
  if (!track) throw UsageError{"missing --track"};
  const std::string shortText = parsed.value("--short") ? *parsed.value("--short") : "";
  const std::string longText = parsed.value("--long") ? *parsed.value("--long") : "";
  const std::string* date = parsed.value("--date");
  const std::string* time = parsed.value("--time");
  if ((date == nullptr) != (time == nullptr)) throw UsageError{"--date and --time go together"};
  const DateTimeText now = date ? DateTimeText{*date, *time} : CurrentDateAndTime();
  const float flywheel = parsed.aluminumFlywheel() ? kAluminumFlywheel : kSteelFlywheel;
  const double voltage = parsed.voltage();

  if (auto refusal = TrackNameRefusal(*track)) throw UsageError{refusal->text};
  if (auto refusal = TextLimitRefusal(*track, shortText, longText)) throw UsageError{refusal->text};
  requireDataSetsTarget(dataPath);
  std::error_code ec;
  if (std::filesystem::exists(dataPath, ec)) requireDataSetsFile(dataPath);

  std::vector<Message> messages;
  const std::vector<Pair> pairs = readPairs(pairsPath);
  const TestArrays run = liveRunFromPairs(pairs, flywheel, voltage, messages);
  for (const Message& m : messages) err << m.title << ": " << m.text << "\n";
  // A run without a result (too few pairs, the fit's error, no speed) is
  // not kept.
  if (std::optional<std::string> why = uncalculatedRun(run, static_cast<int>(pairs.size()), messages)) {
    err << "rotalyx-data save: " << *why << "; nothing was saved.\n";
    return 3;
  }

  const CurrentDataSetTexts texts = SaveTextsWithDefaults(*track, shortText, longText, now);
  SavedDataSet saved;
  try {
    saved = SaveRunDataSet(dataPath, run, texts, RunUsedAluminumFlywheel(run));
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  if (parsed.has("--json")) {
    printJson(out,
              {{"record", saved.recordNumber}, {"referenceNumber", wholeOrNumber(saved.referenceNumber)}});
  } else {
    out << "Record " << saved.recordNumber << " saved with reference number "
        << numberText(saved.referenceNumber) << ".\n";
  }
  return 0;
}

const Registrar saveCommand{
    "save",
    "PAIRS_FILE DATAFILE --track T [--short S] [--long L] [--flywheel aluminum|steel] "
    "[--voltage V] [--date D --time T] [--json]   keep a run as a new data set",
    runSave,
    "Runs the pairs of PAIRS_FILE (the raw input format) through the live chain as raw\n"
    "does and keeps the run as a new data set appended to DATAFILE (created when missing),\n"
    "with the save frame's rules: --track must be a usable track name, the texts must fit\n"
    "their fields, empty descriptions get their default texts (dated by --date and --time,\n"
    "or now). A run without a result is not kept (exit 3); DATAFILE must not be a track\n"
    "settings file."};

}  // namespace
}  // namespace rotalyx::cli
