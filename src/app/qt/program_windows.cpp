#include "app/qt/program_windows.h"

#include <QWidget>

#include "analysis/qt/motor_data_menu.h"
#include "state/program_state.h"

namespace rotalyx {

ProgramWindows::ProgramWindows(ProgramState& state, QWidget* owner, std::function<void()> motorDataMenuClosed,
                               std::function<void()> recallListWanted)
    : QObject(owner),
      state_(state),
      owner_(owner),
      motorDataMenuClosed_(std::move(motorDataMenuClosed)),
      recallListWanted_(std::move(recallListWanted)) {}

void ProgramWindows::openMotorDataMenu() {
  if (!motorDataMenu_) {
    motorDataMenu_ = new MotorDataMenu(state_, owner_);
    connect(motorDataMenu_, &MotorDataMenu::closedBack, this, [this] {
      motorDataMenu_ = nullptr;
      if (motorDataMenuClosed_) motorDataMenuClosed_();
    });
  }
  motorDataMenu_->showCurrentResults();
  motorDataMenu_->show();
  motorDataMenu_->raise();
  motorDataMenu_->activateWindow();
}

void ProgramWindows::openComparison(const std::vector<int32_t>& recordNumbers) {
  if (comparison_) comparison_->close();
  comparison_ = new MotorDataCompare(state_, owner_);
  connect(comparison_, &MotorDataCompare::closedBack, this, [this] {
    comparison_ = nullptr;
    // Back to the main window, where the data set list takes the focus.
    if (owner_) owner_->activateWindow();
  });
  comparison_->showMaximized();
  comparison_->showMultiData(recordNumbers);
  if (comparison_) {
    comparison_->raise();
    comparison_->activateWindow();
  }
}

void ProgramWindows::closeAll() {
  if (motorDataMenu_) motorDataMenu_->close();
  if (comparison_) comparison_->close();
}

}  // namespace rotalyx
