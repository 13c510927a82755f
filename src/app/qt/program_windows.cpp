#include "app/qt/program_windows.h"

#include <QWidget>

#include "analysis/qt/motor_data_menu.h"
#include "state/program_state.h"

namespace rotalyx {

ProgramWindows::ProgramWindows(ProgramState& state, QWidget* owner, std::function<void()> motorDataMenuClosed)
    : QObject(owner), state_(state), owner_(owner), motorDataMenuClosed_(std::move(motorDataMenuClosed)) {}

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

void ProgramWindows::closeAll() {
  if (motorDataMenu_) motorDataMenu_->close();
}

}  // namespace rotalyx
