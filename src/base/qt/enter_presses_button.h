#pragma once
// Return and Enter press the focused push button, in every window of the
// program, as on the desktop the program comes from (Qt itself does so only
// in dialogs). A dialog keeps its own rules: there a focused button that is
// not an auto-default one leaves Enter to the dialog's default button.

#include <QObject>

namespace rotalyx {

class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;
  // Installs the one filter on the application (again: nothing happens).
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rotalyx
