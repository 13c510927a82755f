#pragma once
// What a user would see as a broken window: text cut short (a label, a
// button, a frame title, a read-only box, a tab or menu that no longer fits),
// controls lying over one another, a control reaching out of its frame, and a
// window larger than the screen. Used by the large-screen test (scale factor
// 2) and by scripts/screenshots, which prints what it finds.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace rotalyx::testing {

inline QString describe(const QWidget* w) {
  QString name =
      w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return name;
}

inline QString withoutMnemonic(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

inline int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Qt's own parts of a control (a combo box's line edit, a scroll area's
// viewport) are judged with the control.
inline bool internalPart(const QWidget* w) {
  return w->objectName().startsWith(QLatin1String("qt_")) ||
         qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QTabBar*>(w->parentWidget());
}

inline void checkText(const QWidget* w, std::vector<std::string>& problems) {
  auto cut = [&](const QString& what) {
    problems.push_back(
        (describe(w) + QStringLiteral(": text cut (") + what + QStringLiteral(")")).toStdString());
  };
  const QFontMetrics fm = w->fontMetrics();
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
      if (label->heightForWidth(room.width()) > room.height() + 1) cut(label->text().left(40));
    } else {
      const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
      const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
      if (widestLine(fm, text) > room.width() + 1 || lines * fm.height() > room.height() + 2)
        cut(text.left(40));
    }
  } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty()) return;
    int need = fm.horizontalAdvance(text);
    QStyleOptionButton option;
    option.initFrom(button);
    if (qobject_cast<const QRadioButton*>(w)) {
      need += w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, w) +
              w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, w);
    } else if (qobject_cast<const QCheckBox*>(w)) {
      need += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) +
              w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, w);
    } else if (qobject_cast<const QPushButton*>(w)) {
      // Qt's own size for a button leaves only the frame around the text.
      need += 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
    }
    if (!button->icon().isNull()) need += button->iconSize().width() + 4;
    if (need > w->width() + 1 || fm.height() > w->height())
      cut(text + QStringLiteral(", needs %1x%2 of %3x%4")
                     .arg(need)
                     .arg(fm.height())
                     .arg(w->width())
                     .arg(w->height()));
  } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
    if (!box->title().isEmpty() && fm.horizontalAdvance(withoutMnemonic(box->title())) > w->width())
      cut(box->title());
  } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // Typed text may scroll; a box that only shows a result must show it all.
    if (edit->isReadOnly() && !internalPart(w) && fm.horizontalAdvance(edit->text()) + 8 > w->width())
      cut(edit->text());
  } else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
    const int need = tabs->sizeHint().width();  // all tabs at their full width
    if (need > w->width() + 1) cut(QStringLiteral("tabs need %1 px of %2").arg(need).arg(w->width()));
  } else if (auto* menus = qobject_cast<const QMenuBar*>(w)) {
    if (menus->sizeHint().width() > w->width()) cut(QStringLiteral("menu bar"));
  }
}

// Where a control shows something, in its parent: a label's text where its
// alignment puts it (a label may be wider than its text, and a wide box
// reaching past its frame loses nothing while the text stays inside), the
// whole control otherwise.
inline QRect shownRect(const QWidget* w) {
  auto* label = qobject_cast<const QLabel*>(w);
  if (!label || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
    return w->geometry();
  const QRect room = label->contentsRect();
  const int width = std::min(room.width(), widestLine(label->fontMetrics(), label->text()));
  int x = room.left();
  if (label->alignment() & Qt::AlignHCenter)
    x += (room.width() - width) / 2;
  else if (label->alignment() & Qt::AlignRight)
    x = room.right() - width + 1;
  return QRect(w->geometry().topLeft() + QPoint(x, room.top()), QSize(width, room.height()));
}

// Everything wrong with a shown window, one line each ("" when none).
inline std::vector<std::string> layoutProblems(QWidget* window) {
  std::vector<std::string> problems;
  QApplication::processEvents();
  if (QScreen* screen = window->screen()) {
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.width() > area.width() || frame.height() > area.height())
      problems.push_back((describe(window) + QStringLiteral(": %1x%2 does not fit the screen's %3x%4")
                                                 .arg(frame.width())
                                                 .arg(frame.height())
                                                 .arg(area.width())
                                                 .arg(area.height()))
                             .toStdString());
  }
  QList<QWidget*> all = window->findChildren<QWidget*>();
  all.prepend(window);
  for (QWidget* w : all) {
    if (!w->isVisibleTo(window) || w->isWindow() != (w == window)) continue;
    if (w != window) checkText(w, problems);
    if (internalPart(w) || qobject_cast<QComboBox*>(w)) continue;
    // Children that overlap each other or reach out of their parent.
    std::vector<QWidget*> kids;
    for (QObject* o : w->children()) {
      auto* kid = qobject_cast<QWidget*>(o);
      if (kid && !kid->isWindow() && kid->isVisibleTo(window) && !internalPart(kid)) kids.push_back(kid);
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
      if (!w->rect().adjusted(-1, -1, 1, 1).contains(shownRect(kids[i])))
        problems.push_back(
            (describe(kids[i]) + QStringLiteral(" reaches out of ") + describe(w)).toStdString());
      for (std::size_t j = i + 1; j < kids.size(); ++j) {
        const QRect both = shownRect(kids[i]).intersected(shownRect(kids[j]));
        if (both.width() > 1 && both.height() > 1)
          problems.push_back(
              (describe(kids[i]) + QStringLiteral(" overlaps ") + describe(kids[j])).toStdString());
      }
    }
  }
  return problems;
}

// Runs `open`, which brings up a modal window, and hands that window to
// `shown` as soon as it is up; then answers it (a message box with its
// default button, the first-run window with Continue) or closes it. False
// when no modal window came up.
inline bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& shown) {
  bool seen = false;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || seen) return;
    seen = true;
    timer.stop();
    shown(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal))
      box->accept();
    else if (auto* button = modal->findChild<QAbstractButton*>(QStringLiteral("cmdContinue")))
      button->click();
    else
      modal->close();
  });
  timer.start();
  open();
  return seen;
}

}  // namespace rotalyx::testing
