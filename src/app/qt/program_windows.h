#pragma once
// The shell's window opener: creates each of the program's windows on demand
// over the program state and hands control back to the main window when one
// closes.

#include <QObject>
#include <QPointer>
#include <functional>

#include "analysis/qt/motor_data_menu.h"
#include "compare/qt/motor_data_compare.h"
#include "state/window_opener.h"

class QWidget;

namespace rotalyx {

struct ProgramState;

class ProgramWindows : public QObject, public WindowOpener {
  Q_OBJECT
 public:
  // `owner` parents the windows; `motorDataMenuClosed` runs when the
  // analysis window hands control back.
  // `recallListWanted` shows the main window's recall list (after a save).
  ProgramWindows(ProgramState& state, QWidget* owner, std::function<void()> motorDataMenuClosed,
                 std::function<void()> recallListWanted = {});

  void openMotorDataMenu() override;
  bool motorDataMenuOpen() const override { return !motorDataMenu_.isNull(); }
  bool comparisonAvailable() const override { return true; }
  // The comparison window, maximised, on these records; one at a time.
  void openComparison(const std::vector<int32_t>& recordNumbers) override;
  void openRecallList() override {
    if (recallListWanted_) recallListWanted_();
  }
  void closeAll() override;

  MotorDataMenu* motorDataMenu() const { return motorDataMenu_.data(); }
  MotorDataCompare* comparison() const { return comparison_.data(); }

 private:
  ProgramState& state_;
  QWidget* owner_;
  std::function<void()> motorDataMenuClosed_;
  std::function<void()> recallListWanted_;
  QPointer<MotorDataMenu> motorDataMenu_;
  QPointer<MotorDataCompare> comparison_;
};

}  // namespace rotalyx
