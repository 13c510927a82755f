#pragma once
// The analysis window, as far as its results menu page: motor ID, the four
// general figures under the data header line, the three power factor bars,
// and the six buttons of the Motor Information Menu. The drawn views are not
// part of this window yet, so their buttons and menu entries are disabled.

#include <QMainWindow>
#include <array>

#include "calc/results.h"
#include "calc/test_arrays.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace rotalyx {

class Dialogs;
struct ProgramState;

class MotorDataMenu : public QMainWindow {
  Q_OBJECT
 public:
  // The window shows the program state's current data set.
  explicit MotorDataMenu(ProgramState& state, QWidget* parent = nullptr);

  // ShowResults for the current data set at the data voltage, in the torque
  // unit the settings hold, with its motor ID.
  void showCurrentResults();
  // Fills the results page (what ShowResults computed) and the motor ID.
  void showResults(const ResultsPage& page, const std::string& shortDescription,
                   const std::string& referenceNumber = {});
  // ShowDataHeaderLine and FitMotorIdLabel.
  void showDataHeaderLine();
  void fitMotorIdLabel();

  // mnuClose, cmdClose, cmdCancel: back to the main window.
  void closeWindow();

 signals:
  // The window is closing and hands control back to the main window.
  void closedBack();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  QWidget* buildPage();
  void placeWindow();

  ProgramState& state_;
  const TestArrays& arrays_;
  Dialogs& dialogs_;
  std::string shortDescription_;
  bool handedBack_ = false;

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
  QPushButton* cmdClose_ = nullptr;
};

}  // namespace rotalyx
