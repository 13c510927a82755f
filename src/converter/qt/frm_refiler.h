#pragma once
// The file converter's window: a drive list (the mounted volumes and the home
// folder), a folders-only tree, the ".dyn"/".dyx" files of the chosen folder
// (several may be highlighted), the tracks and the count of the data sets
// file, and the button that runs the pass. It mirrors RefilerForm.

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/dialogs.h"
#include "converter/refiler_form.h"

class QAction;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace rotalyx {

class frmRefiler : public QMainWindow {
  Q_OBJECT
 public:
  // converterFolder: the folder of the converter program (the data sets file
  // is found from it); startFolder: the folder the lists show first.
  frmRefiler(const std::filesystem::path& converterFolder, Dialogs& dialogs,
             const std::filesystem::path& startFolder, QWidget* parent = nullptr);
  ~frmRefiler() override;

  // Start-up: reads the data sets file, fills the lists, centres the window.
  void start();
  // The date and time the pass writes; the clock unless a test sets them.
  void setDateTime(std::function<std::string()> date, std::function<std::string()> time);

  const RefilerForm& form() const { return *form_; }
  // The drive list's entries point at these folders.
  static std::vector<std::pair<QString, QString>> driveEntries();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUi();
  void showForm();
  void fillFileList();
  void onDriveChanged(int index);
  void onFolderChanged(const QString& folder);
  void onConvert();
  void onSelectedFiles();
  void onHelp();
  void showMessage(const Message& m);

  std::filesystem::path converterFolder_;
  Dialogs& dialogs_;
  std::filesystem::path startFolder_;
  std::unique_ptr<RefilerForm> form_;
  std::function<std::string()> date_, time_;

  QComboBox* Drive1_ = nullptr;
  QTreeView* Dir1_ = nullptr;
  QFileSystemModel* dirModel_ = nullptr;
  QListWidget* File1_ = nullptr;
  QLabel* lblFilesFound_ = nullptr;
  QListWidget* List1_ = nullptr;
  QLabel* lblFilesInMaster_ = nullptr;
  QLabel* lblDataFile_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QAction* mnuSelectedFiles_ = nullptr;
  // The folder the program chose and still brings into view as the tree
  // loads; empty once the user has clicked, scrolled or typed in the tree.
  QString revealFolder_;
  bool pointerDown_ = false;  // a mouse button is down in the tree
};

}  // namespace rotalyx
