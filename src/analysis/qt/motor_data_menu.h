#pragma once
// The analysis window: the results menu page (motor ID, the general figures
// under the data header line, the power factor bars, the six picture buttons
// of the Motor Information Menu), the three drawn views in the page preview
// with their voltage buttons, display choices and page change, and the save
// frame. It mirrors a MotorDataMenuModel, which holds the window's own copy
// of the data set: the program's test arrays are never written here.

#include <QMainWindow>
#include <array>
#include <memory>

#include "analysis/motor_data_menu_window.h"
#include "analysis/qt/qt_text_metrics.h"
#include "calc/results.h"
#include "calc/test_arrays.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace rotalyx {

class Dialogs;
class OvalGearingFrame;
class PagePreview;
class SaveFramePanel;
struct ProgramState;

class MotorDataMenu : public QMainWindow {
  Q_OBJECT
 public:
  // The window shows the program state's current data set.
  explicit MotorDataMenu(ProgramState& state, QWidget* parent = nullptr);
  ~MotorDataMenu() override;

  // Takes the program's current data set (a live run, or the recalled record
  // state.currentRecordNumber) and opens: the results page at the program's data voltage, then
  // the view of the main window's go-to item.
  void showCurrentResults();
  // Fills the results page (what ShowResults computed) and the motor ID.
  void showResults(const ResultsPage& page, const std::string& shortDescription,
                   const std::string& referenceNumber = {});
  // ShowDataHeaderLine and FitMotorIdLabel.
  void showDataHeaderLine();
  void fitMotorIdLabel();

  // mnuClose, cmdClose, cmdCloseButton, mnuMenu: back to the results page,
  // or the window closes.
  void closeWindow();

  MotorDataMenuModel& model() { return *model_; }
  PagePreview* preview() const { return preview_; }
  OvalGearingFrame* gearingFrame() const { return frmOvalGearing_; }
  // The go-to item checked in the main window's Options menu (the stored one
  // when the window has no such owner).
  GotoItem gotoItem() const;

 signals:
  // The window is closing and hands control back to the main window.
  void closedBack();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  QWidget* buildPage();
  QWidget* buildViewBar();
  void placeWindow();
  void makeModel();
  void sync();
  void act(const std::function<void(MotorDataMenuModel&)>& action);
  void pictureButton(int index);
  void saveRun();
  void gearingChanged();
  void buildMotorMenus();
  void buildZoomMenu();
  // The window at its saved place (the left and top it opened at), `size`
  // large, kept whole on its screen.
  void placeAtSavedMetrics(QSize size);

  ProgramState& state_;
  Dialogs& dialogs_;
  QtTextMetrics metrics_;
  std::unique_ptr<MotorDataMenuModel> model_;
  int shownRevision_ = -1;
  std::string shortDescription_;
  bool handedBack_ = false;
  bool closing_ = false;
  QRect savedMetrics_;
  bool placedWithFrame_ = false;  // the saved metrics were checked with the real frame
  MenuPage shownPage_ = MenuPage::Results;

  QWidget* content_ = nullptr;  // the page inside the scroll area
  QWidget* resultsPage_ = nullptr;
  QGroupBox* frmMotorID_ = nullptr;
  QLabel* lblMotorID_ = nullptr;
  QLineEdit* txtRefNumber_ = nullptr;
  QGroupBox* frmGenMotorInfo_ = nullptr;
  std::array<QLineEdit*, 4> txtGenMotorInfo_{};
  QGroupBox* frmPowerFactors_ = nullptr;
  std::array<QProgressBar*, 3> progressBar_{};
  std::array<QLineEdit*, 3> txtPwrFactors_{};
  QGroupBox* frmMotorInfo_ = nullptr;
  std::array<QPushButton*, 6> cmdMtrInfo_{};
  std::array<QLabel*, 6> lblMotorInfo_{};
  QPushButton* cmdClose_ = nullptr;

  QWidget* viewBar_ = nullptr;
  std::array<QPushButton*, 2> cmdDataVoltage_{};
  std::array<QRadioButton*, 3> optDataDisplay_{};
  QPushButton* cmdPageChange_ = nullptr;
  QPushButton* cmdCloseButton_ = nullptr;
  PagePreview* preview_ = nullptr;
  SaveFramePanel* frmSaveFile_ = nullptr;
  OvalGearingFrame* frmOvalGearing_ = nullptr;
  int shownGearingOpenings_ = 0;

  QAction* mnuSaveData_ = nullptr;
  QAction* mnuPrint_ = nullptr;
  QAction* mnuMenu_ = nullptr;
  QAction* mnuOvalGearing_ = nullptr;
  QMenu* mnuView_ = nullptr;
  QAction* mnuMotorConstants_ = nullptr;
  QAction* mnuZoomShown_ = nullptr;
  std::array<QAction*, 3> mnuZoom_{};  // Zoom In, Zoom Out, Actual Size
  QAction* mnuModelPowerCurve_ = nullptr;
  // Motor Supply: the dyno's reference, measured, fitted (in SupplyMode's order).
  std::array<QAction*, 3> mnuSupply_{};
};

}  // namespace rotalyx
