#include "app/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "analysis/qt/printing.h"
#include "app/font_check.h"
#include "app/main_caption.h"
#include "app/options_menu.h"
#include "app/qt/greeting.h"
#include "app/qt/new_install_info.h"
#include "app/qt/program_windows.h"
#include "app/qt/single_instance.h"
#include "app/shell_messages.h"
#include "base/clock.h"
#include "base/dialogs.h"
#include "base/qt/enter_presses_button.h"
#include "base/qt/qt_dialogs.h"
#include "base/twips.h"
#include "dyno/qt/port_device_box.h"
#include "dyno/qt/qt_serial_link.h"
#include "dyno/qt/system_ports.h"
#include "dyno/serial_link.h"
#include "files/qt/files_tab.h"
#include "gearing/track_save.h"
#include "store/data_sets_file.h"

namespace rotalyx {
namespace {

bool defaultPrinterInstalled() {
#ifdef Q_OS_WIN
  const PrintingFunctions* printing = printingModule(nullptr);
  return printing && printing->hasPrinter();
#else
  // The sheets lay out on Qt's own PDF printer, which every installation has.
  return true;
#endif
}

// The main window's font, Verdana 9 or what stands in for it.
QFont windowFont(const FontPlatform& fonts) {
  return QFont(QString::fromStdString(displayFamily(fonts, "Verdana")), 9);
}

bool defaultStartProgram(const QString& program, const QString& folder) {
  return QProcess::startDetached(program, {}, folder);
}

// The error number shown for a failure nobody foresaw ("Invalid procedure
// call" in the numbers the program reports).
constexpr int kUnexpectedErrorNumber = 5;

}  // namespace

Main::Main(MainEnvironment env, QWidget* parent)
    : QMainWindow(parent),
      env_(std::move(env)),
      state_(*env_.state),
      portSetup_(*env_.link, state_.settings) {
  if (!env_.printerInstalled) env_.printerInstalled = defaultPrinterInstalled;
  if (!env_.startProgram) env_.startProgram = defaultStartProgram;
  if (!env_.listPorts) env_.listPorts = systemSerialPorts;
  if (!env_.chain.reset || !env_.chain.calculate) env_.chain = liveRunChain();
  setObjectName(QStringLiteral("Main"));
  // Enter presses the focused button in this window and every one it opens.
  EnterPressesButton::install();
  setWindowTitle(QString::fromStdString(mainWindowCaption()));
  setFont(windowFont(*env_.fonts));
  buildMenus();
  buildTabs();
  capture_ = new CaptureDriver(*env_.link, state_.testArrays, *env_.clock, env_.chain, this);
  connect(capture_, &CaptureDriver::liveChanged, this, &Main::showLive);
  connect(capture_, &CaptureDriver::finished, this, &Main::finishRun);
  windows_ = new ProgramWindows(
      state_, this, [this] { onMotorDataMenuClosed(); }, [this] { showRecallList(); });
  state_.opener = windows_;
}

Main::~Main() = default;

MotorDataMenu* Main::motorDataMenu() const { return windows_->motorDataMenu(); }

void Main::show(const Message& m) { state_.dialogs.inform(m.icon, m.title, m.text); }

WindowPlace Main::currentPlace() const {
  const QPoint p = pos();
  return WindowPlace{static_cast<int32_t>(pixelsToTwips(p.y(), logicalDpiY())),
                     static_cast<int32_t>(pixelsToTwips(p.x(), logicalDpiX()))};
}

void Main::sizeWindowTwips(double width, double height) {
  // Wider where the fonts need it: the content, and the caption with its version.
  resize(std::max({twipsToPixels(width, logicalDpiX()), minimumSizeHint().width(), titleRoomPixels(*this)}),
         std::max(twipsToPixels(height, logicalDpiY()), minimumSizeHint().height()));
}

void Main::centreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// ---------------------------------------------------------------- start-up

bool Main::start() {
  // One copy per user.
  instance_ = std::make_unique<SingleInstance>(env_.lockFolder);
  if (!instance_->acquire()) {
    state_.dialogs.inform(MessageIcon::Information, std::string(shell::kMakerTitle),
                          std::string(shell::kAlreadyRunning));
    exited_ = true;
    return false;
  }
  // First-start values, or the settings read and repaired.
  applyStartupSettings(state_.settings.startUp(currentPlace()));
  // Results are shown at 5.00 V at every start.
  model_.setDataVoltage(5.0);
  state_.testArrays.dataVoltage = model_.dataVoltage();
  // The start screen, while the track settings file is brought up to date.
  {
    Greeting greeting(this, env_.fonts);
    greeting.showFor(env_.greetingSeconds, *env_.clock, [this] {
      try {
        convertTrackFile(state_.data.folder);
      } catch (const std::exception&) {
        // A track file that cannot be converted is reported where it is read.
      }
    });
  }
  // The pitch frame stays hidden; the opening screen follows.
  pitchFrame_->hide();
  openingScreen();
  return !exited_;
}

void Main::applyStartupSettings(const StartupSettings& s) {
  if (s.windowPlaceStored)
    move(twipsToPixels(s.windowPlace.left, logicalDpiX()), twipsToPixels(s.windowPlace.top, logicalDpiY()));
  if (s.needPortSetup)
    state_.routing.nextAction = NextAction::SetPort;
  else
    ApplyStoredPort(*env_.link, state_.settings);
  pitchButtons_[s.gearPitch == 64 ? 0 : 1]->setChecked(true);
  const int fly = s.flywheel == FlywheelType::Aluminum ? 0 : 1;
  flywheelButtons_[fly]->setChecked(true);
  state_.testArrays.flywheelFactor = flywheelFactorFor(fly == 0 ? Flywheel::Aluminum : Flywheel::Steel);
  usherButtonAtStart_ = s.usherButton == 0 ? 0 : 1;
  if (filesTab_) filesTab_->usherButton(usherButtonAtStart_)->setChecked(true);
  for (int i = 0; i < 5; ++i) gotoActions_[i]->setChecked(i == s.gotoWindow);
  maxDataSetsAction_->setText(QString::fromStdString(maxDataSetsMenuCaption(s.maxDataSets)));
  postExcelAction_->setChecked(s.postExcel);
  torqueActions_[0]->setChecked(s.torque == TorqueUnit::Grams);
  torqueActions_[1]->setChecked(s.torque == TorqueUnit::Nmm);
}

void Main::openingScreen() {
  try {
    openingScreenSteps();
  } catch (const std::exception&) {
    const std::string number = std::to_string(kUnexpectedErrorNumber);
    state_.dialogs.inform(
        MessageIcon::Critical, std::string(shell::kUnexpectedErrorTitle) + number,
        std::string(shell::kUnexpectedErrorText) + number + std::string(shell::kUnexpectedErrorRequest));
    exitProgram();
  }
}

void Main::openingScreenSteps() {
  // The menus show the values in force.
  voltageAction_->setText(QString::fromStdString(voltageMenuCaption(model_.dataVoltage())));
  ampPointAction_->setText(QString::fromStdString(ampPointMenuCaption(state_.settings.ampPoint())));
  runProgress_->setValue(0);
  // Centred, with the version in the caption.
  centreOnScreen();
  setWindowTitle(QString::fromStdString(mainWindowCaption()));
  // Printer and fonts.
  printerCheck();
  if (!fontCheck()) return;
  // A new installation chooses its port first.
  const bool searched = state_.routing.nextAction == NextAction::SetPort;
  if (searched) {
    firstRunAndPortSelection();
    if (exited_) return;
  }
  // Wake the dyno up.
  WakeDyno(*env_.link);
  // Prepare the current tab (the search has just prepared the set-up tab,
  // with the port it found selected, or none when it found none).
  const OpeningRoute route = openingRoute(state_.settings.commPort(), model_.currentTab(), searched);
  if (!searched) prepareTab(route.tab);
  // Show the tabs; with a port chosen the run button has the focus.
  tabs_->setEnabled(true);
  QMainWindow::show();
  if (route.focusRun) runButton_->setFocus();
}

void Main::printerCheck() {
  if (!env_.printerInstalled())
    state_.dialogs.inform(MessageIcon::Critical, std::string(shell::kPrinterTitle),
                          std::string(shell::kPrinterText));
}

bool Main::fontCheck() {
  const FontCheckResult r = checkFonts(*env_.fonts, state_.programFolder);
  // A font installed just now is used from here on.
  if (!r.installed.empty()) setFont(windowFont(*env_.fonts));
  for (const auto& m : r.messages) show(m);
  if (r.exitProgram) {
    exitProgram();
    return false;
  }
  return true;
}

void Main::firstRunAndPortSelection() {
  {
    NewInstallInfo info(this);
    info.move(pos());
    info.exec();
  }
  // Continue makes the main window and its tabs visible.
  QMainWindow::show();
  tabs_->setEnabled(true);
  const PortSetup::Search search = portSetup_.FindSerialPort(true);
  refreshPortChoices();
  mirrorPortSetup();
  // The search lays the set-up tab out at its own height, before any message
  // about it, so the window behind the message is whole.
  tabs_->setMinimumHeight(0);
  sizeWindowTwips(7335, 4000);
  // With no usable port the program goes on, on the set-up tab with nothing
  // chosen: saved runs, the menus and a typed device all still work.
  if (search.message) show(*search.message);
  state_.routing.nextAction = NextAction::None;
}

// ------------------------------------------------------------------ router

void Main::theRouter() {
  switch (state_.routing.takeRouteTarget()) {
    case RouteTarget::OpeningScreen:
      openingScreen();
      break;
    case RouteTarget::ShowMotorDataMenu:
      runningFrame_->hide();
      flywheelFrame_->show();
      runButton_->setEnabled(true);
      runProgress_->setValue(0);
      tabs_->setEnabled(true);
      windows_->openMotorDataMenu();
      break;
    case RouteTarget::None:
      break;
  }
}

// -------------------------------------------------------------------- tabs

void Main::onTabChanged(int index) {
  if (syncingTabs_) return;
  const TabChange change = model_.changeTab(index);
  if (change.tab != index) {
    syncingTabs_ = true;
    tabs_->setCurrentIndex(change.tab);
    syncingTabs_ = false;
  }
  if (change.message) show(*change.message);
  if (change.hideListFrames && filesTab_) filesTab_->leaveTab();  // hides the list frames, cancels an edit
  if (change.preparation != TabPreparation::None) prepareTab(change.tab);
}

void Main::switchTab(int tab) {
  if (tabs_->currentIndex() == tab) {
    prepareTab(tab);
    return;
  }
  tabs_->setCurrentIndex(tab);  // runs the tab change as a click would
}

void Main::prepareTab(int tab) {
  switch (tab) {
    case 0:
      // Each visit to the run tab starts with the port closed and the
      // flywheel choice applied.
      if (env_.link->isOpen()) env_.link->close();
      state_.testArrays.flywheelFactor = flywheelFactorFor(flywheelChoice());
      prepareTestMotorsTab();
      runButton_->setFocus();
      break;
    case 1:
      filesTab()->prepare();
      break;
    case 4:
      prepareSetUpTab();
      break;
    default:
      // Tabs 2 and 3 hold nothing.
      break;
  }
}

void Main::prepareTestMotorsTab() {
  // Frames of the other tabs, where those are built.
  if (filesTab_) {
    recallListFrame_->hide();
    compareFrame_->hide();
  }
  if (portFrame_) portFrame_->hide();
  flywheelFrame_->show();
  runningFrame_->hide();
  runHint_->show();
  runButton_->show();
  runButton_->setEnabled(true);
  sizeWindowTwips(7335, 4710);
  QMainWindow::show();
}

void Main::prepareSetUpTab() {
  portSetup_.prepare();
  refreshPortChoices();
  mirrorPortSetup();
  sizeWindowTwips(7335, 3900);
}

void Main::refreshPortChoices() {
  buildSetUpTab();
  // Listed afresh each time the tab shows: an adapter may just have been plugged in.
  const std::vector<SystemPort> system = env_.listPorts();
  std::vector<SystemPort> chosen;
  for (int port = 1; port <= kCommPortCount; ++port)
    chosen.push_back(describeDevice(portDevices_[port]->text().trimmed().toStdString(), system));
  const std::vector<PortChoice> choices = portChoices(system, chosen);
  for (int port = 1; port <= kCommPortCount; ++port) portDeviceBoxes_[port]->setChoices(choices);
}

void Main::mirrorPortSetup() {
  buildSetUpTab();
  portFrame_->setTitle(QString::fromStdString(portSetup_.caption()));
  const int selected = portSetup_.selectedOption();
  for (int port = 1; port <= kCommPortCount; ++port) {
    portButtons_[port]->setChecked(port == selected);
    const QString device = QString::fromStdString(portSetup_.device(port));
    if (portDevices_[port]->text().trimmed() != device) portDevices_[port]->setText(device);
  }
  cancelPortButton_->setEnabled(portSetup_.cancelEnabled());
  portFrame_->setVisible(portSetup_.frameVisible());
  const auto tab = portSetup_.takeTabRequest();
  if (!tab) return;
  if (*tab == PortSetup::kSetUpTab) {
    // The search has laid the frame out and chosen its port: showing the tab
    // must not prepare it again over that choice.
    syncingTabs_ = true;
    tabs_->setCurrentIndex(*tab);
    syncingTabs_ = false;
    model_.showTab(*tab);
    return;
  }
  switchTab(*tab);
}

// ------------------------------------------------------------------- menus

void Main::onViewVoltage() {
  const VoltageChange c = changeDataVoltage(state_.settings, state_.dialogs, model_.dataVoltage());
  if (!c.answered) return;
  model_.setDataVoltage(c.voltage);
  state_.testArrays.dataVoltage = c.voltage;
  voltageAction_->setText(QString::fromStdString(c.caption));
  if (c.enableRecordButtons) {
    // The data set list's buttons, when that tab has them.
    for (const char* name : {"cmdMakeNewRecord", "cmdSaveEditedRecord"})
      if (auto* b = findChild<QPushButton*>(QLatin1String(name))) b->setEnabled(true);
  }
}

void Main::onAmpPoint() {
  const MenuChange c = changeAmpPoint(state_.settings, state_.dialogs);
  if (!c.caption.empty()) ampPointAction_->setText(QString::fromStdString(c.caption));
}

void Main::onMaxDataSets() {
  const MenuChange c = changeMaxDataSets(state_.settings, state_.dialogs);
  if (!c.caption.empty()) maxDataSetsAction_->setText(QString::fromStdString(c.caption));
}

void Main::onTorque(int index) {
  const TorqueUnit unit = state_.settings.selectTorqueUnit(index == 0 ? TorqueUnit::Grams : TorqueUnit::Nmm);
  torqueActions_[0]->setChecked(unit == TorqueUnit::Grams);
  torqueActions_[1]->setChecked(unit == TorqueUnit::Nmm);
}

void Main::onPostExcel() {
  // The action has already toggled its mark: the state before the click is the opposite.
  const bool before = !postExcelAction_->isChecked();
  postExcelAction_->setChecked(state_.settings.togglePostExcel(before));
}

void Main::onGotoSelector(int index) {
  for (int i = 0; i < 5; ++i) gotoActions_[i]->setChecked(i == index);
}

int Main::checkedGotoItem() const {
  for (int i = 0; i < 5; ++i)
    if (gotoActions_[i]->isChecked()) return i;
  return 0;
}

void Main::onUserName() {
  const auto name = state_.dialogs.input(std::string(shell::kUserNameTitle),
                                         std::string(shell::kUserNamePrompt), state_.settings.userName());
  if (!name) return;
  state_.settings.saveUserName(*name);
}

void Main::onRefiler() {
  // tools/Refiler (Refiler.exe on Windows) in the program folder.
#ifdef Q_OS_WIN
  const std::string program = "Refiler.exe";
#else
  const std::string program = "Refiler";
#endif
  const auto tools = findToolsFolder(state_.programFolder);
  const auto file = tools ? findFileNoCase(*tools, program) : std::nullopt;
  const std::filesystem::path expected = state_.programFolder / "tools" / program;
  if (!file || !QFileInfo(QString::fromStdString(file->string())).isExecutable()) {
    state_.dialogs.inform(MessageIcon::Exclamation, std::string(shell::kMakerTitle),
                          std::string(shell::kRefilerMissingText) + expected.string());
    return;
  }
  // It starts in the data folder, where the transfer folder is.
  if (!env_.startProgram(QString::fromStdString(file->string()),
                         QString::fromStdString(state_.data.folder.string())))
    state_.dialogs.inform(MessageIcon::Exclamation, std::string(shell::kMakerTitle),
                          std::string(shell::kRefilerNotStarted) + file->string());
}

// -------------------------------------------------------------------- exit

void Main::stopRunningTest() {
  // Leaving during a run: the dyno still gets its stop bytes.
  if (capture_->running()) QApplication::restoreOverrideCursor();
  capture_->abandon();
  model_.testEnded();
}

void Main::leaveProgram() {
  stopRunningTest();
  if (!exitSaved_) {
    exitSaved_ = true;
    state_.settings.saveOnExit(currentPlace(), checkedGotoItem());
  }
  exited_ = true;
  windows_->closeAll();
}

void Main::exitProgram() {
  leaveProgram();
  if (env_.link->isOpen()) env_.link->close();
  close();
}

void Main::closeEvent(QCloseEvent* event) {
  // Closed by the window box or the system: saved exactly as Exit saves.
  leaveProgram();
  event->accept();
}

}  // namespace rotalyx
