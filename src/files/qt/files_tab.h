#pragma once
// The "Files" tab of the main window: the racer's stored data sets. The
// widget mirrors FilesTabModel: it shows the controls of the model's screen,
// passes every click, key and typed text to it, and reads back what to show.

#include <QWidget>
#include <array>
#include <memory>

#include "files/date_time.h"
#include "files/files_tab_model.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace rotalyx {

class DataSetLinesModel;
struct ProgramState;

class FilesTab : public QWidget {
  Q_OBJECT
 public:
  // `now` stamps an edit saved without a short description; by default the
  // system's short date and time formats.
  explicit FilesTab(ProgramState& state, QWidget* parent = nullptr, const DateTimeTexts* now = nullptr);
  ~FilesTab() override;

  // The tab became current (the tab preparation, also when a window opened
  // from it hands control back: the screen's control gets the focus again) /
  // the tab control left it.
  void prepare();
  void leaveTab();
  // The recall list, read afresh (after a run was saved, it shows the new record).
  void showRecallList();

  const FilesTabModel& model() const { return model_; }
  QGroupBox* usherFrame() const { return usherFrame_; }
  QRadioButton* usherButton(int index) const { return usherButton_[index == 0 ? 0 : 1]; }
  QGroupBox* selectRecallFrame() const { return frmSelectFileRecall_; }
  QGroupBox* compareFrame() const { return frmCompareSaved_; }
  QGroupBox* fileRecallFrame() const { return frmFileRecall_; }

 signals:
  // The main window's size the current screen wants, in twips.
  void windowSizeWanted(double widthTwips, double heightTwips);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QPushButton* button(const char* name, FilesControl control);
  QWidget* widgetFor(FilesControl control) const;
  // Runs a model action, then shows what it left.
  template <typename F>
  void act(F&& action);
  void sync();
  void syncLists();
  void syncEditor();
  void arrangeButtons();
  void placeLongDescription();
  void fitDetailsBox();
  void onShortChanged();
  void onLongChanged();
  void onTrackTyped(const QString& text);

  std::unique_ptr<DateTimeTexts> ownNow_;
  FilesTabModel model_;
  DataSetLinesModel* lines_ = nullptr;
  uint64_t shownVersion_ = 0;
  FilesScreen shownScreen_ = FilesScreen::Start;
  bool syncing_ = false;
  bool firstSync_ = true;

  QWidget* startPage_ = nullptr;  // holds the two start frames
  QGroupBox* frmSelectFileRecall_ = nullptr;
  QPushButton* cmdFileRecall_ = nullptr;
  QGroupBox* frmCompareSaved_ = nullptr;
  QPushButton* cmdCompareSavedFiles_ = nullptr;
  QGroupBox* frmFileRecall_ = nullptr;
  QLabel* lblTrackNamesList_ = nullptr;
  QComboBox* cmbTrackNames_ = nullptr;
  QListView* lstShortDescription_ = nullptr;
  QListView* lstMultiShortDescription_ = nullptr;
  QWidget* editPanel_ = nullptr;
  QGridLayout* editLayout_ = nullptr;
  QLabel* lblTrackNames_ = nullptr;
  QComboBox* cmbTrackNamesForSave_ = nullptr;
  QLabel* lblShortDescription_ = nullptr;
  QPlainTextEdit* txtShortDescription_ = nullptr;
  QLabel* lblLongDescription_ = nullptr;
  QPlainTextEdit* txtLongDescription_ = nullptr;
  QGridLayout* buttons_ = nullptr;
  QPushButton* cmdGetDataSet_ = nullptr;
  QPushButton* cmdEditFile_ = nullptr;
  QPushButton* cmdDeleteFile_ = nullptr;
  QPushButton* cmdShowDetails_ = nullptr;
  QPushButton* cmdSingleTestSave_ = nullptr;
  QPushButton* cmdBack_ = nullptr;
  QPushButton* cmdSaveEditedRecord_ = nullptr;
  QPushButton* cmdMakeNewRecord_ = nullptr;
  QPushButton* cmdCancelEditRecord_ = nullptr;
  QPushButton* cmdGetMultiDataSets_ = nullptr;
  QGroupBox* usherFrame_ = nullptr;
  std::array<QRadioButton*, 2> usherButton_{};
};

}  // namespace rotalyx
