#pragma once
// Main: the program's start-up object and main window. It holds the serial
// link, the five tabs, the menus and the option buttons; runs the start-up
// sequence and the opening screen; hosts the test run of tab 0 and the port
// set-up of tab 4; and routes between itself and the analysis window.

#include <QMainWindow>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/main_model.h"
#include "calc/test_arrays.h"
#include "dyno/port_list.h"
#include "dyno/port_setup.h"
#include "dyno/qt/capture_driver.h"
#include "dyno/run_capture.h"
#include "settings/settings.h"
#include "state/program_state.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace rotalyx {

class Clock;
class Dialogs;
class FilesTab;
class FontPlatform;
class MotorDataMenu;
class PortDeviceBox;
class ProgramWindows;
class SerialLink;
class SingleInstance;

// Everything Main reaches outside itself; tests put fakes here.
struct MainEnvironment {
  ProgramState* state = nullptr;  // settings, dialogs, data sets, program folder
  SerialLink* link = nullptr;     // MSComm1
  const Clock* clock = nullptr;
  FontPlatform* fonts = nullptr;
  double greetingSeconds = 2.1;
  QString lockFolder;  // where the one-copy lock lives; "" = the user's runtime folder
  // True when a printer can lay out the sheets. Default: on Windows an
  // installed printer; elsewhere Qt's own PDF printer is always there.
  std::function<bool()> printerInstalled;
  // Starts a program without waiting; false when it could not be started.
  std::function<bool(const QString& program, const QString& workingFolder)> startProgram;
  // The computer's serial ports for the Set up tab's lists. Default: QSerialPortInfo.
  std::function<std::vector<SystemPort>()> listPorts;
  RunChain chain;  // empty: the program's live chain
};

class Main : public QMainWindow {
  Q_OBJECT
 public:
  explicit Main(MainEnvironment env, QWidget* parent = nullptr);
  ~Main() override;

  // The start-up sequence and the opening screen. False when the program is
  // to end (another copy runs, a font is missing, no usable port).
  bool start();
  // The opening screen (after loading and for routeTarget "openingScreen").
  void openingScreen();
  // theRouter: shows the screen routeTarget names, then clears it.
  void theRouter();
  // Exit: saves the window place and the start window item, closes everything.
  void exitProgram();
  bool exited() const { return exited_; }

  // State the tests and the demo read.
  const MainModel& model() const { return model_; }
  const ProgramState& state() const { return state_; }
  const TestArrays& testArrays() const { return state_.testArrays; }
  const std::string& dataSetsPath() const { return state_.dataSetsPath; }
  MotorDataMenu* motorDataMenu() const;
  // The run in progress, or nullptr.
  const TestRun* testRun() const { return capture_->running() ? &capture_->run() : nullptr; }
  // One pass of the capture (reads what is waiting, ticks the run); the timer
  // calls it, tests with a hand-moved clock call it directly.
  void pumpCapture();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building the window (main_window_ui.cpp).
  void buildMenus();
  void buildTabs();
  QWidget* buildTestMotorsTab();
  // The Files and Set up tabs are built when first shown or first needed,
  // with the start-up settings they show applied then.
  void buildTab(int tab);
  FilesTab* filesTab();
  void buildSetUpTab();

  // Start-up and the opening screen.
  void applyStartupSettings(const StartupSettings& s);
  void openingScreenSteps();
  void printerCheck();
  bool fontCheck();
  void firstRunAndPortSelection();
  void centreOnScreen();
  void sizeWindowTwips(double width, double height);

  // Tabs.
  void onTabChanged(int index);
  void prepareTab(int tab);
  void prepareTestMotorsTab();
  void prepareSetUpTab();
  void switchTab(int tab);
  void mirrorPortSetup();
  void refreshPortChoices();

  // Menus.
  void onViewVoltage();
  void onAmpPoint();
  void onMaxDataSets();
  void onTorque(int index);
  void onPostExcel();
  void onGotoSelector(int index);
  void onUserName();
  void onRefiler();
  int checkedGotoItem() const;

  // Tab 0: the test run (main_window_run.cpp).
  void onRunMotor();
  void onCancelMotorTest();
  void onFlywheel(int index);
  void onGearPitch(int index);
  Flywheel flywheelChoice() const;
  void showLive();
  void finishRun();
  void onMotorDataMenuClosed();
  // After a save: the Files tab's recall list, showing the new record.
  void showRecallList();
  void setMenusEnabled(bool enabled);
  void stopRunningTest();
  // What Exit and a close by the system share: the run stopped, the place saved.
  void leaveProgram();

  void show(const Message& m);
  WindowPlace currentPlace() const;

  MainEnvironment env_;
  ProgramState& state_;
  MainModel model_;
  PortSetup portSetup_;
  std::unique_ptr<SingleInstance> instance_;
  CaptureDriver* capture_ = nullptr;
  ProgramWindows* windows_ = nullptr;
  bool exited_ = false;
  bool exitSaved_ = false;
  bool syncingTabs_ = false;
  int usherButtonAtStart_ = 0;  // the Files tab's start choice, applied when it is built

  // The controls (their objectNames are the designed control names).
  QTabWidget* tabs_ = nullptr;
  QWidget* filesPage_ = nullptr;  // holds filesTab_ once built
  FilesTab* filesTab_ = nullptr;  // nullptr until the Files tab is built
  QWidget* setUpPage_ = nullptr;  // tab_4; portFrame_ and the rest once built
  QMenu* fileMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QAction* voltageAction_ = nullptr;
  QAction* ampPointAction_ = nullptr;
  QAction* maxDataSetsAction_ = nullptr;
  QAction* postExcelAction_ = nullptr;
  std::array<QAction*, 5> gotoActions_{};
  std::array<QAction*, 2> torqueActions_{};
  QGroupBox* pitchFrame_ = nullptr;
  std::array<QRadioButton*, 2> pitchButtons_{};
  QGroupBox* flywheelFrame_ = nullptr;
  std::array<QRadioButton*, 2> flywheelButtons_{};
  QLabel* runHint_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QGroupBox* runningFrame_ = nullptr;
  std::array<QLabel*, 4> liveValues_{};  // 1..3 used
  QProgressBar* runProgress_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QGroupBox* compareFrame_ = nullptr;
  QGroupBox* recallListFrame_ = nullptr;
  QGroupBox* portFrame_ = nullptr;                   // nullptr until the Set up tab is built
  std::array<QRadioButton*, 5> portButtons_{};       // 1..4 used
  std::array<QLineEdit*, 5> portDevices_{};          // 1..4 used
  std::array<PortDeviceBox*, 5> portDeviceBoxes_{};  // 1..4 used, each holds portDevices_
  QPushButton* setPortButton_ = nullptr;
  QPushButton* cancelPortButton_ = nullptr;
};

}  // namespace rotalyx
