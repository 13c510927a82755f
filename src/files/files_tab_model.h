#pragma once
// The Files tab without the window: the racer's stored data sets, recalled
// for analysis, read, edited, copied, deleted, exported, or picked for the
// comparison. One explicit screen at a time (the start page, the recall list,
// the recall list with the details shown, the editor, the compare list);
// which controls show, what they say and where the focus goes follow from
// it. Every list is read from the data sets file each time it is shown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/date_time.h"
#include "files/edit_texts.h"
#include "state/program_state.h"
#include "store/data_set_edit.h"
#include "store/data_set_lists.h"

namespace rotalyx {

enum class FilesScreen { Start, Recall, Details, Edit, Compare };

// The tab's controls, by what they do.
enum class FilesControl {
  SelectRecallFrame,  // start page: holds RecallStart
  RecallStart,
  CompareFrame,  // start page: holds CompareStart
  CompareStart,
  ListFrame,  // holds the lists and the editor
  TrackFilterLabel,
  TrackFilter,
  List,       // the recall list
  MultiList,  // the compare list
  Recall,
  Edit,
  Delete,
  Details,
  Export,
  Back,
  EditTrackLabel,
  EditTrack,
  ShortLabel,
  ShortText,
  LongLabel,
  LongText,  // the long description: the details view and the editor
  SaveEdit,
  MakeNew,
  CancelEdit,
  CompareSelected,
  UsherFrame,  // which graph the comparison opens with
};
inline constexpr int kFilesControlCount = static_cast<int>(FilesControl::UsherFrame) + 1;

// The recall buttons stand in one row under the list, or in two on a screen
// under 800 pixels high.
enum class ButtonArrangement { OneRow, TwoRows };

struct TwipsSize {
  double width = 0;
  double height = 0;
};

class FilesTabModel {
 public:
  FilesTabModel(ProgramState& state, const DateTimeTexts& now);

  // ----- what the tab shows
  FilesScreen screen() const { return screen_; }
  bool visible(FilesControl c) const;
  bool enabled(FilesControl c) const;
  // Captions of frames, buttons and labels ("" for lists and boxes).
  std::string caption(FilesControl c) const;
  bool longTextReadOnly() const { return screen_ != FilesScreen::Edit; }
  // Where the focus goes on entering the current screen.
  FilesControl focus() const;
  // The button Enter in a list presses, if any.
  std::optional<FilesControl> defaultButton() const;
  static ButtonArrangement arrangementFor(int screenHeightPixels);
  // The main window's size for the current screen.
  TwipsSize windowSize() const;

  // The track filter: "All Tracks" and every distinct track name, in file order.
  const std::vector<std::string>& trackFilter() const { return trackFilter_; }
  const std::string& trackFilterText() const { return trackFilterText_; }
  // The list lines, newest first (row 0 is the newest data set shown).
  std::size_t lineCount() const { return lines_.size(); }
  std::string_view lineText(std::size_t row) const {
    return lines_[lines_.size() - 1 - row].shortDescription;
  }
  int32_t lineRecord(std::size_t row) const { return lines_[lines_.size() - 1 - row].recordNumber; }
  // Bumped whenever the lines are read again (a view over them resets).
  uint64_t linesVersion() const { return linesVersion_; }
  std::optional<std::size_t> selectedRow() const { return selectedRow_; }
  // Rows selected in the compare list, top first.
  const std::vector<std::size_t>& multiSelection() const { return multiSelection_; }

  // The editor's boxes (the long description box also shows the details).
  const std::vector<std::string>& editTrackNames() const { return editTrackNames_; }
  const std::string& editTrack() const { return editTrack_; }
  const std::string& shortText() const { return shortText_; }
  const std::string& longText() const { return longText_; }
  int32_t editRecordNumber() const { return editRecordNumber_; }

  int usherButton() const { return usherButton_; }

  // Called with true before the file is read for a list and with false after
  // (the window shows the wait cursor).
  void setBusyHook(std::function<void(bool)> hook) { busy_ = std::move(hook); }

  // ----- what the user does
  // The tab became current: the start page.
  void prepare();
  // The tab control moved away: an edit in progress is cancelled and the
  // lists close.
  void leaveTab();
  void openRecall();   // RecallStart
  void openCompare();  // CompareStart
  void chooseTrack(const std::string& trackName);
  void selectRow(std::optional<std::size_t> row);
  void setMultiSelection(std::vector<std::size_t> rows);
  void recall();  // Recall, a double click on the list, Enter in it
  void toggleDetails();
  // The details box lost the focus: the details close, unless the focus went
  // to the Details button, whose click does it.
  void detailsFocusLost(bool toDetailsButton);
  void startEdit();
  // A box's text changed; returns the text it must show (over a limit: cut,
  // after its message).
  TypedText typeTrackName(std::string_view text);
  TypedText typeShortDescription(std::string_view text);
  TypedText typeLongDescription(std::string_view text);
  void saveEdit();
  void makeNewRecord();
  void cancelEdit();
  void deleteSelected();  // Delete, or the Delete key in the recall list
  void exportSelected();
  void back();
  void compareSelected();
  // Enter in a list.
  void pressDefault();
  void chooseUsherButton(int index);

 private:
  bool buildLists(bool multi);
  bool filterLists(const std::string& trackName);
  void selectFirst();
  std::optional<int32_t> selectedRecord() const;
  bool haveSelection();
  void endEdit();
  bool checkEdit(EditedTexts& shown);
  void show(const Message& m);
  void showFileError(const std::exception& e);
  void inform(std::string_view title, std::string_view text);

  ProgramState& state_;
  const DateTimeTexts& now_;
  FilesScreen screen_ = FilesScreen::Start;
  std::vector<std::string> trackFilter_;
  std::string trackFilterText_;
  DataSetLines lines_;  // file order; shown from the end
  uint64_t linesVersion_ = 0;
  std::optional<std::size_t> selectedRow_;
  std::vector<std::size_t> multiSelection_;
  std::vector<std::string> editTrackNames_;
  std::string editTrack_, shortText_, longText_;
  int32_t editRecordNumber_ = 0;
  RecordAsRead editRead_;  // the record as the edit read it: the save checks it is still there
  int usherButton_ = 0;
  std::function<void(bool)> busy_;
};

}  // namespace rotalyx
