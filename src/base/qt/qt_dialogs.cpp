#include "base/qt/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "base/qt/qt_text.h"

namespace rotalyx {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonMap {
  QMessageBox::StandardButton button;
  Answer answer;
};

std::vector<ButtonMap> buttonsFor(MessageButtons b) {
  switch (b) {
    case MessageButtons::Ok:
      return {{QMessageBox::Ok, Answer::Ok}};
    case MessageButtons::OkCancel:
      return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::YesNo:
      return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MessageButtons::YesNoCancel:
      return {{QMessageBox::Yes, Answer::Yes},
              {QMessageBox::No, Answer::No},
              {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::RetryCancel:
      return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageButtons::AbortRetryIgnore:
      return {{QMessageBox::Abort, Answer::Abort},
              {QMessageBox::Retry, Answer::Retry},
              {QMessageBox::Ignore, Answer::Ignore}};
  }
  return {{QMessageBox::Ok, Answer::Ok}};
}

// "Transfer files (*.dyx)" entries joined the way QFileDialog expects.
QString filterText(const std::vector<std::string>& filters) {
  QStringList list;
  for (const auto& f : filters) list << q(f);
  return list.join(QStringLiteral(";;"));
}

QString startPath(const FileDialogRequest& r) {
  if (r.fileName.empty()) return q(r.folder);
  if (r.folder.empty()) return q(r.fileName);
  return QDir(q(r.folder)).filePath(q(r.fileName));
}

// A box narrower than its title has the title cut short in its title bar
// (the About box: "Quorvel SoftWare" over two short lines). Room for the
// title in a bold face, and for the title bar's buttons beside it.
constexpr int kTitleBarButtonsPixels = 140;

void makeRoomForTitle(QMessageBox& box) {
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleRoomPixels(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int titleRoomPixels(const QWidget& window) {
  QFont titleFont = window.font();
  titleFont.setBold(true);
  return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarButtonsPixels;
}

QWidget* QtDialogs::owner() const {
  if (parent_) return parent_;
  return QApplication::activeWindow();
}

Answer QtDialogs::message(const MessageRequest& request) {
  QMessageBox box(qtIcon(request.icon), q(request.title), q(messageLines(request.text)),
                  QMessageBox::NoButton, owner());
  // Messages quote names and texts from files and from the user: shown as
  // they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  const auto map = buttonsFor(request.buttons);
  for (const auto& m : map) box.addButton(m.button);
  const int def = request.defaultButton - 1;
  if (def >= 0 && def < static_cast<int>(map.size())) box.setDefaultButton(map[def].button);
  makeRoomForTitle(box);
  const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& m : map)
    if (m.button == chosen) return m.answer;
  // Closed by the window box: the last button is the "escape" answer.
  return map.size() == 1 ? map.front().answer : map.back().answer;
}

std::optional<std::string> QtDialogs::input(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(owner(), q(title), q(messageLines(prompt)), QLineEdit::Normal,
                                             q(defaultText), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
  const QString path = QFileDialog::getSaveFileName(owner(), q(request.title), startPath(request),
                                                    filterText(request.filters));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
  const QString path = QFileDialog::getOpenFileName(owner(), q(request.title), startPath(request),
                                                    filterText(request.filters));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& title, const std::string& folder) {
  const QString path = QFileDialog::getExistingDirectory(owner(), q(title), q(folder));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace rotalyx
