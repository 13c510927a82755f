// rotalyx-data edit DATAFILE N [--track T] [--short S] [--long L] [--as-new]
//   [--date D --time T]: the Files tab's edit of record N, checked as the
// tab checks it, saved in place or (--as-new) appended as a copy. Texts not
// given keep the record's. A refusal prints the tab's message and exits 2.
#include <ostream>

#include "base/numeric.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/store_args.h"
#include "files/date_time.h"
#include "files/edit_texts.h"
#include "store/data_set_edit.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

int runEdit(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = parseArgs(args, {"--track", "--short", "--long", "--date", "--time"}, {"--as-new"});
  if (parsed.positional.size() != 2) throw UsageError{"expects DATAFILE N"};
  const std::string& path = parsed.positional[0];
  const int32_t n = requireRecordNumber(parsed.positional[1], requireDataSetsFile(path), path);
  const std::string* date = parsed.value("--date");
  const std::string* time = parsed.value("--time");
  if ((date == nullptr) != (time == nullptr)) throw UsageError{"--date and --time go together"};

  EditedTexts shown;
  RecordAsRead read;
  try {
    read = ReadRecordForEdit(path, n);
    const DataSetRecord r = read.record();
    shown = EditedTexts{CleanTrackName(r.trackNameText()),
                        toShownLineBreaks(trimSpaces(r.shortDescriptionText())),
                        toShownLineBreaks(trimSpaces(r.longDescriptionText()))};
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  if (const std::string* v = parsed.value("--track")) shown.trackName = *v;
  if (const std::string* v = parsed.value("--short")) shown.shortDescription = *v;
  if (const std::string* v = parsed.value("--long")) shown.longDescription = *v;

  LocaleDateTimeTexts system;
  FixedDateTimeTexts given(date ? *date : std::string(), time ? *time : std::string());
  const DateTimeTexts& now = date ? static_cast<const DateTimeTexts&>(given) : system;
  EditCheck check = ValidateEditedRecord(shown, now);
  if (check.refusal) {
    err << check.refusal->text << '\n';
    return 2;
  }
  try {
    if (parsed.has("--as-new")) {
      int32_t copy = AppendEditedCopy(path, read, storedTexts(check.shown));
      out << "Record " << copy << " appended: a copy of record " << n << " with the edited texts.\n";
    } else {
      SaveEditedDataSet(path, read, storedTexts(check.shown));
      out << "Record " << n << " saved.\n";
    }
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  return 0;
}

const Registrar editCommand{
    "edit",
    "DATAFILE N [--track T] [--short S] [--long L] [--as-new] [--date D --time T]   "
    "the Files tab's edit of record N",
    runEdit,
    "Changes the track name and the descriptions of record N of DATAFILE as the Files tab\n"
    "does, checked by the tab's rules (a refusal prints its message and exits 2). Texts not\n"
    "given keep the record's. The record is rewritten in place, or with --as-new appended\n"
    "as a copy (dated by --date and --time, or now)."};

}  // namespace
}  // namespace rotalyx::cli
