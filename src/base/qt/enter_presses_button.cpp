#include "base/qt/enter_presses_button.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace rotalyx {

void EnterPressesButton::install() {
  static QPointer<EnterPressesButton> installed;
  if (installed || !qApp) return;
  installed = new EnterPressesButton(qApp);
  qApp->installEventFilter(installed);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat()) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button || !button->isEnabled() || !button->isVisible()) return false;
  // A button Qt already presses on Enter, or one in a dialog whose default
  // button Enter is meant for.
  if (button->autoDefault() || button->isDefault() || qobject_cast<QDialog*>(button->window())) return false;
  button->click();
  return true;
}

}  // namespace rotalyx
