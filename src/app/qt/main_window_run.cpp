// Tab 0: the flywheel and gear pitch buttons and a test run from the run
// button to the results page.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "app/options_menu.h"
#include "app/qt/main_window.h"
#include "base/clock.h"
#include "base/dialogs.h"
#include "calc/results.h"
#include "dyno/dyno_messages.h"
#include "files/qt/files_tab.h"

namespace rotalyx {

Flywheel Main::flywheelChoice() const {
  if (flywheelButtons_[0]->isChecked()) return Flywheel::Aluminum;
  if (flywheelButtons_[1]->isChecked()) return Flywheel::Steel;
  return Flywheel::None;
}

void Main::onFlywheel(int index) {
  state_.settings.saveFlywheel(index == 0 ? FlywheelType::Aluminum : FlywheelType::Steel);
  state_.testArrays.flywheelFactor = flywheelFactorFor(index == 0 ? Flywheel::Aluminum : Flywheel::Steel);
}

void Main::onGearPitch(int index) { state_.settings.saveGearPitch(index == 0); }

void Main::setMenusEnabled(bool enabled) {
  fileMenu_->menuAction()->setEnabled(enabled);
  optionsMenu_->menuAction()->setEnabled(enabled);
}

void Main::onRunMotor() {
  if (!model_.runAllowed()) return;
  const RunPress press = pressRun(state_.settings.commPort());
  if (!press.start) {
    if (press.message) show(*press.message);
    if (press.tab) switchTab(*press.tab);
    return;
  }
  flywheelFrame_->hide();
  runButton_->hide();
  runHint_->hide();
  setMenusEnabled(false);
  runningFrame_->setTitle(QString::fromUtf8(dyno::kTestRunningCaption.data(),
                                            static_cast<qsizetype>(dyno::kTestRunningCaption.size())));
  for (int i = 1; i <= 3; ++i) liveValues_[i]->clear();
  runProgress_->setValue(0);
  runningFrame_->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  state_.texts = CurrentDataSetTexts{};
  state_.texts.currentShortDescription = std::string(dyno::kMotorTestDescription);
  model_.testStarted();
  state_.testArrays.dataVoltage = model_.dataVoltage();
  // A run that cannot start (invalid port settings) finishes inside start().
  capture_->start(flywheelChoice());
  if (capture_->run().aluminumSelected()) flywheelButtons_[0]->setChecked(true);
  if (!capture_->running()) return;
  runProgress_->show();
  cancelButton_->show();
  cancelButton_->setEnabled(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Main::onCancelMotorTest() {
  if (!model_.cancelAllowed()) return;
  capture_->cancel();
}

void Main::pumpCapture() { capture_->pump(); }

void Main::showLive() {
  const LiveValues& live = capture_->run().live();
  liveValues_[1]->setText(QString::fromStdString(live.count));
  liveValues_[2]->setText(QString::fromStdString(live.rpm));
  liveValues_[3]->setText(QString::fromStdString(live.amps));
  runProgress_->setMaximum(static_cast<int>(std::lround(live.progressMaximum * 10)));
  runProgress_->setValue(static_cast<int>(live.progress * 10));
}

void Main::finishRun() {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  cancelButton_->hide();
  cancelButton_->setEnabled(false);
  setMenusEnabled(true);
  model_.testEnded();

  // Take what the run left behind before a message box lets anything else happen.
  const TestRun& run = capture_->run();
  const std::vector<Message> messages = run.messages();
  const RunOutcome outcome = run.outcome();
  const NextAction next = run.nextAction();
  const RouteTarget route = run.routeTarget();
  for (const Message& m : messages) show(m);
  if (outcome != RunOutcome::Calculated) runningFrame_->hide();
  if (next == NextAction::SetPort) state_.routing.nextAction = NextAction::SetPort;
  state_.routing.routeTarget = route;

  // ShowResults fills the analysis window's results page as it opens.
  if (outcome == RunOutcome::Calculated) state_.routing.routeTarget = RouteTarget::ShowMotorDataMenu;
  theRouter();
}

void Main::showRecallList() {
  if (!recallListAfterSave(model_.currentTab(), model_.testRunning())) return;
  filesTab()->showRecallList();
}

void Main::onMotorDataMenuClosed() {
  // The analysis window hands control back: its texts go, the main window's
  // controls come back as the current tab has them.
  state_.texts = CurrentDataSetTexts{};
  if (exited_) return;
  state_.testArrays.dataVoltage = model_.dataVoltage();
  voltageAction_->setText(QString::fromStdString(voltageMenuCaption(model_.dataVoltage())));
  prepareTab(model_.currentTab());
}

}  // namespace rotalyx
