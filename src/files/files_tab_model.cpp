#include "files/files_tab_model.h"

#include <algorithm>
#include <exception>

#include "base/numeric.h"
#include "base/text_field.h"
#include "calc/chains.h"
#include "files/files_messages.h"
#include "gearing/track_stats.h"
#include "settings/settings.h"
#include "state/window_opener.h"
#include "store/data_set_edit.h"
#include "store/data_set_load.h"
#include "store/data_set_source.h"
#include "store/data_sets_file.h"
#include "store/export_command.h"

namespace rotalyx {

namespace {

using C = FilesControl;
using S = FilesScreen;

bool isRecallButton(C c) {
  return c == C::Recall || c == C::Edit || c == C::Delete || c == C::Details || c == C::Export ||
         c == C::Back;
}

bool isEditorControl(C c) {
  return c == C::EditTrackLabel || c == C::EditTrack || c == C::ShortLabel || c == C::ShortText ||
         c == C::LongLabel || c == C::LongText || c == C::SaveEdit || c == C::MakeNew || c == C::CancelEdit;
}

bool onListScreen(S s) { return s == S::Recall || s == S::Details || s == S::Edit || s == S::Compare; }

std::string text(std::string_view t) { return std::string(t); }

// Runs the hook around a list read, also when the read throws.
class Busy {
 public:
  explicit Busy(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~Busy() {
    if (hook_) hook_(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const std::function<void(bool)>& hook_;
};

// The tab's start page: frames 1300 high at left 300, top 500, with a gap
// of 300; the tab ends 250 below the second; the window is 7400 wide and 900
// higher than the tab.
constexpr TwipsSize kStartWindow{7400, 500 + 1300 + 300 + 1300 + 250 + 900};
// The lists want room for their 120-character lines.
constexpr TwipsSize kListWindow{10800, 7800};

}  // namespace

FilesTabModel::FilesTabModel(ProgramState& state, const DateTimeTexts& now)
    : state_(state), now_(now), usherButton_(state.settings.usherButton()) {}

// ------------------------------------------------------------ what shows

bool FilesTabModel::visible(FilesControl c) const {
  switch (screen_) {
    case S::Start:
      return c == C::SelectRecallFrame || c == C::RecallStart || c == C::CompareFrame || c == C::CompareStart;
    case S::Recall:
      return c == C::ListFrame || c == C::TrackFilterLabel || c == C::TrackFilter || c == C::List ||
             isRecallButton(c);
    case S::Details:
      return c == C::ListFrame || c == C::TrackFilterLabel || c == C::TrackFilter || c == C::List ||
             isRecallButton(c) || c == C::LongText;
    case S::Edit:
      return c == C::ListFrame || isEditorControl(c);
    case S::Compare:
      return c == C::ListFrame || c == C::TrackFilterLabel || c == C::TrackFilter || c == C::MultiList ||
             c == C::CompareSelected || c == C::Back || c == C::UsherFrame;
  }
  return false;
}

bool FilesTabModel::enabled(FilesControl c) const {
  if (c == C::CompareSelected) return state_.opener && state_.opener->comparisonAvailable();
  return true;
}

std::string FilesTabModel::caption(FilesControl c) const {
  namespace t = files_text;
  switch (c) {
    case C::SelectRecallFrame:
      return text(t::kSelectRecallFrame);
    case C::RecallStart:
      return text(t::kFileRecall);
    case C::CompareFrame:
      return text(t::kCompareFrame);
    case C::CompareStart:
      return text(t::kCompareSavedFiles);
    case C::ListFrame:
      if (screen_ == S::Edit) return text(t::kEditCaption);
      return text(screen_ == S::Compare ? t::kCompareCaption : t::kRecallCaption);
    case C::TrackFilterLabel:
      return text(t::kTrackNamesList);
    case C::Recall:
      return text(t::kGetDataSet);
    case C::Edit:
      return text(t::kEditFile);
    case C::Delete:
      return text(t::kDeleteFile);
    case C::Details:
      return text(screen_ == S::Details ? t::kHideDetails : t::kShowDetails);
    case C::Export:
      return text(t::kSingleTestSave);
    case C::Back:
      return text(t::kBack);
    case C::EditTrackLabel:
      return text(t::kTrackNames);
    case C::ShortLabel:
      return text(t::kShortDescriptionLabel);
    case C::LongLabel:
      return text(t::kLongDescriptionLabel);
    case C::SaveEdit:
      return text(t::kSaveEditedRecord);
    case C::MakeNew:
      return text(t::kMakeNewRecord);
    case C::CancelEdit:
      return text(t::kCancelEditRecord);
    case C::CompareSelected:
      return text(t::kGetMultiDataSets);
    case C::UsherFrame:
      return text(t::kUsherFrame);
    default:
      return {};
  }
}

FilesControl FilesTabModel::focus() const {
  switch (screen_) {
    case S::Start:
      return C::RecallStart;
    case S::Recall:
      return C::List;
    case S::Details:
      return C::LongText;
    case S::Edit:
      return C::EditTrack;
    case S::Compare:
      return C::MultiList;
  }
  return C::RecallStart;
}

std::optional<FilesControl> FilesTabModel::defaultButton() const {
  switch (screen_) {
    case S::Recall:
    case S::Details:
      return C::Recall;
    case S::Compare:
      return C::CompareSelected;
    default:
      return std::nullopt;
  }
}

ButtonArrangement FilesTabModel::arrangementFor(int screenHeightPixels) {
  return screenHeightPixels < 800 ? ButtonArrangement::TwoRows : ButtonArrangement::OneRow;
}

TwipsSize FilesTabModel::windowSize() const { return onListScreen(screen_) ? kListWindow : kStartWindow; }

// ------------------------------------------------------------- messages

void FilesTabModel::show(const Message& m) { state_.dialogs.inform(m.icon, m.title, m.text); }

void FilesTabModel::inform(std::string_view title, std::string_view message) {
  state_.dialogs.inform(MessageIcon::Information, std::string(title), std::string(message));
}

void FilesTabModel::showFileError(const std::exception& e) {
  state_.dialogs.inform(MessageIcon::Critical, std::string(files_text::kFileErrorTitle), e.what());
}

// ---------------------------------------------------------------- lists

bool FilesTabModel::buildLists(bool multi) {
  (void)multi;  // both lists show the same lines; the screen picks the one shown
  DataSetListContents contents;
  try {
    Busy busy(busy_);
    contents = ReadDataSetListContents(state_.dataSetsPath, files_text::kAllTracks);
  } catch (const std::exception& e) {
    showFileError(e);
    return false;
  }
  trackFilter_.clear();
  trackFilterText_.clear();
  lines_ = std::move(contents.lines);
  ++linesVersion_;
  selectedRow_.reset();
  multiSelection_.clear();
  if (lines_.empty()) return true;
  trackFilter_.push_back(text(files_text::kAllTracks));
  for (std::string& name : contents.trackNames) trackFilter_.push_back(std::move(name));
  trackFilterText_ = text(files_text::kAllTracks);
  selectFirst();
  return true;
}

bool FilesTabModel::filterLists(const std::string& trackName) {
  DataSetListContents contents;
  try {
    Busy busy(busy_);
    contents = ReadDataSetListContents(state_.dataSetsPath, trackName);
  } catch (const std::exception& e) {
    showFileError(e);
    return false;
  }
  lines_ = std::move(contents.lines);
  ++linesVersion_;
  selectedRow_.reset();
  multiSelection_.clear();
  return true;
}

void FilesTabModel::selectFirst() {
  selectedRow_.reset();
  multiSelection_.clear();
  if (lines_.empty()) return;
  if (screen_ == S::Compare)
    multiSelection_.push_back(0);
  else
    selectedRow_ = 0;
}

std::optional<int32_t> FilesTabModel::selectedRecord() const {
  if (!selectedRow_ || *selectedRow_ >= lines_.size()) return std::nullopt;
  return lineRecord(*selectedRow_);
}

bool FilesTabModel::haveSelection() {
  if (selectedRecord()) return true;
  inform(files_text::kNoSelectionTitle, files_text::kNoSelectionText);
  return false;
}

// ------------------------------------------------------------- actions

void FilesTabModel::prepare() {
  if (!onListScreen(screen_)) screen_ = S::Start;
}

void FilesTabModel::leaveTab() {
  if (screen_ == S::Edit) endEdit();
  screen_ = S::Start;
}

void FilesTabModel::openRecall() {
  if (screen_ != S::Start) return;
  if (!buildLists(false)) return;
  if (trackFilterText_.empty()) {
    inform(files_text::kMakerTitle, files_text::kEmptyFileText);
    return;
  }
  screen_ = S::Recall;
  selectFirst();
}

void FilesTabModel::openCompare() {
  if (screen_ != S::Start) return;
  if (!buildLists(true)) return;
  if (trackFilterText_.empty()) {
    inform(files_text::kMakerTitle, files_text::kEmptyFileText);
    return;
  }
  screen_ = S::Compare;
  selectFirst();
}

void FilesTabModel::chooseTrack(const std::string& trackName) {
  if (screen_ != S::Recall && screen_ != S::Details && screen_ != S::Compare) return;
  if (screen_ == S::Details) screen_ = S::Recall;  // the details belong to the line that was selected
  if (!filterLists(trackName)) return;
  trackFilterText_ = trackName;
  selectFirst();
  // SelectFirstDataSet gives a list with lines the focus.
  focusRequest_ = !lines_.empty();
}

void FilesTabModel::selectRow(std::optional<std::size_t> row) {
  if (row && *row >= lines_.size()) row.reset();
  selectedRow_ = row;
}

void FilesTabModel::setMultiSelection(std::vector<std::size_t> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](std::size_t r) { return r >= lines_.size(); }),
             rows.end());
  multiSelection_ = std::move(rows);
}

void FilesTabModel::recall() {
  if (screen_ != S::Recall && screen_ != S::Details) return;
  if (!haveSelection()) return;
  const int32_t n = *selectedRecord();
  // The record is loaded and computed apart: one that is damaged, or whose
  // figures cannot be a motor's, is refused with its message and the
  // program's current data set stays as it was.
  TestArrays arrays = state_.testArrays;
  CurrentDataSetTexts texts;
  auto refuse = [&](const std::string& why) {
    state_.dialogs.inform(MessageIcon::Exclamation, std::string(files_text::kNoResultTitle), why);
  };
  try {
    if (!LoadCheckedDataSet(state_.dataSetsPath, n, arrays, texts)) return;
  } catch (const DamagedDataSetError& e) {
    refuse(e.what());
    return;
  } catch (const std::exception& e) {
    showFileError(e);
    return;
  }
  RunRecallChain(arrays);
  if (std::optional<std::string> refusal = StoredResultRefusal(arrays, n, state_.dataSetsPath)) {
    refuse(*refusal);
    return;
  }
  state_.testArrays = std::move(arrays);
  state_.texts = std::move(texts);
  state_.currentRecordNumber = n;
  if (state_.opener) state_.opener->openMotorDataMenu();
}

void FilesTabModel::toggleDetails() {
  if (screen_ == S::Details) {
    screen_ = S::Recall;
    return;
  }
  if (screen_ != S::Recall) return;
  if (!haveSelection()) return;
  try {
    DataSetRecord r = ReadDataSet(state_.dataSetsPath, *selectedRecord());
    longText_ = toShownLineBreaks(r.longDescriptionText());
  } catch (const std::exception& e) {
    showFileError(e);
    return;
  }
  screen_ = S::Details;
}

void FilesTabModel::detailsFocusLost(bool toDetailsButton) {
  if (screen_ == S::Details && !toDetailsButton) screen_ = S::Recall;
}

void FilesTabModel::startEdit() {
  if (screen_ != S::Recall && screen_ != S::Details) return;
  if (!haveSelection()) return;
  const int32_t n = *selectedRecord();
  RecordAsRead read;
  try {
    read = ReadRecordForEdit(state_.dataSetsPath, n);
  } catch (const std::exception& e) {
    showFileError(e);
    return;
  }
  const DataSetRecord r = read.record();
  // The track settings file's names; without that file the box keeps the
  // names it had.
  try {
    if (auto names = FillEditTrackNames(trackFilePath(state_.data.folder)))
      editTrackNames_ = std::move(*names);
  } catch (const std::exception&) {
    // An unreadable track file leaves the choices as they were; the name
    // can still be typed.
  }
  editRecordNumber_ = n;
  editRead_ = read;
  editTrack_ = CleanTrackName(r.trackNameText());
  shortText_ = toShownLineBreaks(trimSpaces(r.shortDescriptionText()));
  longText_ = toShownLineBreaks(trimSpaces(r.longDescriptionText()));
  screen_ = S::Edit;
}

TypedText FilesTabModel::typeTrackName(std::string_view typed) {
  TypedText t = typedTrackName(typed);
  if (t.message) show(*t.message);
  editTrack_ = t.text;
  return t;
}

TypedText FilesTabModel::typeShortDescription(std::string_view typed) {
  TypedText t = typedShortDescription(typed);
  if (t.message) show(*t.message);
  shortText_ = t.text;
  return t;
}

TypedText FilesTabModel::typeLongDescription(std::string_view typed) {
  TypedText t = typedLongDescription(typed);
  if (t.message) show(*t.message);
  longText_ = t.text;
  return t;
}

bool FilesTabModel::checkEdit(EditedTexts& shown) {
  EditCheck check = ValidateEditedRecord(EditedTexts{editTrack_, shortText_, longText_}, now_);
  if (check.refusal) {
    show(*check.refusal);
    return false;
  }
  // The filled-in defaults show in the boxes, as they are saved.
  shortText_ = check.shown.shortDescription;
  longText_ = check.shown.longDescription;
  shown = check.shown;
  return true;
}

void FilesTabModel::saveEdit() {
  if (screen_ != S::Edit) return;
  EditedTexts shown;
  if (!checkEdit(shown)) return;
  try {
    SaveEditedDataSet(state_.dataSetsPath, editRead_, storedTexts(shown));
  } catch (const std::exception& e) {
    showFileError(e);  // the edit stays open with what was typed
    return;
  }
  endEdit();
  buildLists(false);
}

void FilesTabModel::makeNewRecord() {
  if (screen_ != S::Edit) return;
  EditedTexts shown;
  if (!checkEdit(shown)) return;
  try {
    AppendEditedCopy(state_.dataSetsPath, editRead_, storedTexts(shown));
  } catch (const std::exception& e) {
    showFileError(e);
    return;
  }
  endEdit();
  buildLists(false);
}

void FilesTabModel::endEdit() {
  screen_ = S::Recall;
  longText_.clear();
}

void FilesTabModel::cancelEdit() {
  if (screen_ == S::Edit) endEdit();
}

void FilesTabModel::deleteSelected() {
  if (screen_ != S::Recall && screen_ != S::Details) return;
  if (!haveSelection()) return;
  const int32_t n = *selectedRecord();
  MessageRequest ask{MessageIcon::Critical, text(files_text::kDeleteTitle), text(files_text::kDeleteText),
                     MessageButtons::YesNo, 2};
  if (state_.dialogs.message(ask) != Answer::Yes) return;
  try {
    DeleteDataSet(state_.dataSetsPath, n);
  } catch (const std::exception& e) {
    showFileError(e);  // the file and the list stay as they were
    return;
  }
  screen_ = S::Recall;
  // The list is filtered again with no line selected, so that a second
  // Delete cannot take the next data set unasked.
  filterLists(trackFilterText_);
  selectedRow_.reset();
}

void FilesTabModel::exportSelected() {
  if (screen_ != S::Recall && screen_ != S::Details) return;
  std::optional<int32_t> n = selectedRecord();
  std::string line = n ? std::string(lineText(*selectedRow_)) : std::string();
  RunExportCommand(state_.dialogs, state_.data.folder.string(), state_.dataSetsPath, line, n);
}

void FilesTabModel::back() {
  if (!onListScreen(screen_)) return;
  if (screen_ == S::Edit) endEdit();
  trackFilter_.clear();
  trackFilterText_.clear();
  lines_ = DataSetLines();
  ++linesVersion_;
  selectedRow_.reset();
  multiSelection_.clear();
  screen_ = S::Start;
}

void FilesTabModel::compareSelected() {
  if (screen_ != S::Compare || !enabled(C::CompareSelected)) return;
  const auto maximum = static_cast<std::size_t>(state_.settings.maxDataSets());
  if (lines_.empty()) {
    inform(files_text::kNothingToSelectTitle, files_text::kNothingToSelectText);
    return;
  }
  std::vector<int32_t> records;
  bool cut = false;
  for (std::size_t row : multiSelection_) {
    if (records.size() == maximum) {
      cut = true;
      break;
    }
    records.push_back(lineRecord(row));
  }
  if (cut) {
    const std::string m = std::to_string(maximum);
    inform(files_text::kMakerTitle, text(files_text::kTooManyStart) + m + text(files_text::kTooManyMiddle) +
                                        m + text(files_text::kTooManyEnd));
  }
  if (records.empty()) {
    inform(files_text::kAtLeastOneTitle, files_text::kAtLeastOneText);
    return;
  }
  state_.opener->openComparison(records);
}

void FilesTabModel::pressDefault() {
  std::optional<FilesControl> button = defaultButton();
  if (!button) return;
  if (*button == C::Recall) recall();
  if (*button == C::CompareSelected) compareSelected();
}

void FilesTabModel::chooseUsherButton(int index) {
  usherButton_ = index == 0 ? 0 : 1;
  state_.settings.saveUsherButton(usherButton_);
}

}  // namespace rotalyx
