#pragma once
// The real Dialogs: QMessageBox, QInputDialog and QFileDialog, modal to the
// window that is active when the call is made (or to the given parent).

#include <QPointer>
#include <QWidget>

#include "base/dialogs.h"

class QWidget;

namespace rotalyx {

// The width a window needs to show its whole title in its title bar, with
// the title bar's buttons beside it.
int titleRoomPixels(const QWidget& window);

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  Answer message(const MessageRequest& request) override;
  std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                   const std::string& defaultText) override;
  std::optional<std::string> saveFile(const FileDialogRequest& request) override;
  std::optional<std::string> openFile(const FileDialogRequest& request) override;
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;

 private:
  QWidget* owner() const;
  QPointer<QWidget> parent_;
};

}  // namespace rotalyx
