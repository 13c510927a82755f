// The converter window, offscreen, over real folders: start-up captions, the
// two selection modes, a pass, help and exit.
#include "converter/qt/frm_refiler.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/fake_dialogs.h"
#include "support/temp_folder.h"

namespace rotalyx::testing {
namespace {

namespace fs = std::filesystem;

class RefilerWindow : public ::testing::Test {
 protected:
  TempFolder program;
  TempFolder files;
  FakeDialogs dialogs;
  std::unique_ptr<frmRefiler> window;

  void SetUp() override {
    fs::create_directory(program.file("tools"));
    DosFileFields oval, monza;
    monza.trackName = "Monza";
    monza.seed = 2;
    writeAll(files.file("b.dyn"), DosFileBytes(oval));
    writeAll(files.file("A.DYN"), DosFileBytes(monza));
    auto transfer = TransferBytes(5);
    std::fill(transfer.begin() + 34, transfer.begin() + 66, ' ');
    std::memcpy(transfer.data() + 34, "Club", 4);
    writeAll(files.file("c.dyx"), transfer);
    writeAll(files.file("readme.txt"), {1, 2});
  }

  void open() {
    window = std::make_unique<frmRefiler>(program.file("tools"), dialogs, files.path());
    window->setDateTime([] { return std::string("12/24/2026"); }, [] { return std::string("08:00:00 AM"); });
    window->start();
  }
  template <typename T>
  T* find(const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::string text(const char* name) { return find<QLabel>(name)->text().toStdString(); }
  std::vector<std::string> items(const char* name) {
    std::vector<std::string> out;
    auto* list = find<QListWidget>(name);
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  std::string dataSets() { return program.file("allData.abc"); }
};

TEST_F(RefilerWindow, StartsWithTheCaptionsAndTheFilesOfTheFolder) {
  open();
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorvel SoftWare\u2122 Dyno Motor Test File Converter");
  EXPECT_EQ(text("Label1"), "Drive:");
  EXPECT_EQ(text("Label2"), "Folder:");
  EXPECT_EQ(text("Label3"), "Dyno Files Found");
  EXPECT_EQ(text("Label4"), "Tracks On File Now:");
  EXPECT_EQ(text("Label5"), "Motor Tests Are On File Now.");
  EXPECT_EQ(
      text("Label6"),
      "Use this program to search for DOS version test files you have saved.  Your test files will be added "
      "to the Rotalyx Machine II Data File as they are converted.  If the Rotalyx Machine II Data File does "
      "not exist a new one will be created.");
  EXPECT_EQ(find<QPushButton>("Command1")->text().toStdString(), "Create A New Data File");
  EXPECT_EQ(find<QPushButton>("Command2")->text().toStdString(), "Exit");
  EXPECT_EQ(find<QAction>("mnuSelectedFiles")->text().toStdString(), "Selected Files Only");
  EXPECT_FALSE(find<QAction>("mnuSelectedFiles")->isChecked());
  EXPECT_EQ(find<QAction>("mnuExit")->text().toStdString(), "Exit");
  EXPECT_EQ(find<QAction>("mnuHelp")->text().toStdString(), "Help");
  EXPECT_EQ(text("lblFilesInMaster"), "0");
  EXPECT_EQ(text("lblDataFile"), "Data sets file: " + dataSets());
  EXPECT_EQ(items("File1"), (std::vector<std::string>{"A.DYN", "b.dyn", "c.dyx"}));
  EXPECT_EQ(text("lblFilesFound"), "3");
  EXPECT_TRUE(items("List1").empty());
  EXPECT_FALSE(fs::exists(dataSets())) << "start-up never creates the data sets file";
  EXPECT_TRUE(dialogs.messages().empty());
  auto* drives = find<QComboBox>("Drive1");
  ASSERT_GT(drives->count(), 0);
  EXPECT_EQ(drives->itemData(0).toString(), QDir::homePath());
}

TEST_F(RefilerWindow, AnUncheckedPassAddsEveryFileAndMarksTheDosFiles) {
  open();
  find<QPushButton>("Command1")->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const MessageRequest m = dialogs.messages()[0];
  EXPECT_EQ(m.title, "Quorvel SoftWare - File Converter Message");
  EXPECT_EQ(m.text, "This DOS Dyno Program motor test file was converted on 12/24/2026 @ 08:00:00 AM");
  EXPECT_EQ(m.icon, MessageIcon::Information);
  EXPECT_EQ(DataSetCount(dataSets()), 3);
  EXPECT_EQ(text("lblFilesInMaster"), "3");
  EXPECT_EQ(items("List1"), (std::vector<std::string>{"Monza", "Oval", "Club"}));  // in the order added
  EXPECT_EQ(find<QPushButton>("Command1")->text().toStdString(), "Add To Your Existing File");
  EXPECT_EQ(readAll(files.file("A.DYN"))[32], 0xE2);

  find<QPushButton>("Command1")->click();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text,
            "One or more of the DOS Data files were found to have been added to your Rotalyx 2 Data File "
            "previously.  Those files were not added again.");
  EXPECT_EQ(text("lblFilesInMaster"), "4") << "the transfer file goes in again";
}

TEST_F(RefilerWindow, ACheckedPassAddsOnlyTheHighlightedFiles) {
  DataSetRecord named;
  named.setTrackName("Oval");
  AppendDataSet(dataSets(), named);
  open();
  auto* selectedOnly = find<QAction>("mnuSelectedFiles");
  EXPECT_TRUE(selectedOnly->isChecked()) << "the file holds named tracks";
  EXPECT_EQ(find<QPushButton>("Command1")->text().toStdString(), "Add To Your Existing File");
  EXPECT_EQ(items("List1"), std::vector<std::string>{"Oval"});
  EXPECT_EQ(text("lblFilesInMaster"), "1");

  auto* list = find<QListWidget>("File1");
  list->item(0)->setSelected(true);  // A.DYN
  list->item(2)->setSelected(true);  // c.dyx
  const auto before = readAll(files.file("A.DYN"));
  find<QPushButton>("Command1")->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The selected motor file has been added to your Rotalyx Machine II Data Sets File.");
  EXPECT_EQ(DataSetCount(dataSets()), 3);
  EXPECT_EQ(readAll(files.file("A.DYN")), before) << "a checked pass never writes";
  EXPECT_EQ(items("List1"), (std::vector<std::string>{"Oval", "Monza", "Club"}));

  // Unchecked by a click: every file, the highlight no longer matters.
  selectedOnly->trigger();
  EXPECT_FALSE(selectedOnly->isChecked());
  EXPECT_FALSE(window->form().selectedFilesOnly());
  find<QPushButton>("Command1")->click();
  EXPECT_EQ(DataSetCount(dataSets()), 6);
  selectedOnly->trigger();
  EXPECT_TRUE(selectedOnly->isChecked());
}

TEST_F(RefilerWindow, HelpShowsItsTextAndExitCloses) {
  open();
  window->show();
  find<QAction>("mnuHelp")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const MessageRequest m = dialogs.messages()[0];
  EXPECT_EQ(m.title, "Quorvel SoftWare - File Converter Help");
  EXPECT_EQ(m.buttons, MessageButtons::Ok);
  const std::string q = "\"";
  EXPECT_EQ(m.text,
            "Click the Menu item 'File' and then the 'Selected Files Only' to add or remove a check mark." +
                std::string("\r\r") +
                "With a check mark showing you may add any highlighted file you select from the " + q +
                "Dyno Files Found" + q + " list to your Data Sets file.  You can find this file in your " +
                " Rotalyx Machine II Folder with the name " + q + "allData.abc" + q +
                ".  Files that have been " + "added before may be added again using this setting." + "\r\r" +
                "Without the check mark showing the File Converter program will try to add any DOS motor "
                "test file " +
                "who's name is displayed in the  " + q + "Dyno Files Found" + q +
                " list that have not been " +
                "added already.  Files that have been added once are marked to prevent duplicates only.  You "
                "may use " +
                "the 'checked' setting above to add DOS motor test files again as you wish.");
  EXPECT_TRUE(window->isVisible());
  find<QPushButton>("Command2")->click();
  EXPECT_FALSE(window->isVisible());
  window->show();
  find<QAction>("mnuExit")->trigger();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(RefilerWindow, ChoosingAnotherFolderListsItsFiles) {
  open();
  TempFolder other;
  writeAll(other.file("z.DyN"), DosFileBytes());
  auto* tree = find<QTreeView>("Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(model, nullptr);
  tree->setCurrentIndex(model->index(QString::fromStdString(other.path().string())));
  EXPECT_EQ(items("File1"), std::vector<std::string>{"z.DyN"});
  EXPECT_EQ(text("lblFilesFound"), "1");

  // Another drive: the tree and the files start at its top.
  auto* drives = find<QComboBox>("Drive1");
  TempFolder home;
  writeAll(home.file("h.dyx"), TransferBytes(1));
  drives->addItem(QStringLiteral("test volume"), QString::fromStdString(home.path().string()));
  drives->setCurrentIndex(drives->count() - 1);
  EXPECT_EQ(window->form().folder(), home.path());
  EXPECT_EQ(model->filePath(tree->rootIndex()).toStdString(), home.path().string());
  EXPECT_EQ(items("File1"), std::vector<std::string>{"h.dyx"});
}

// A click chooses the folder under the pointer and the tree stays still: a
// late load of the tree's folders, or a row only partly in view, used to
// scroll the tree (and could put the start folder back as the current one).
TEST_F(RefilerWindow, AClickedFolderStaysUnderThePointer) {
  // The tree shows the folders on the way from the drive's top: outside the
  // temporary folder, where other tests make and remove folders all the
  // time and so move the rows about between the aim and the click.
  TempFolder tree(fs::exists("/var/tmp") ? fs::path("/var/tmp") : fs::temp_directory_path());
  for (int i = 0; i < 80; ++i) fs::create_directory(tree.file("f" + std::to_string(100 + i)));
  for (int i = 0; i < 80; ++i)
    writeAll(tree.file("f" + std::to_string(100 + i) + "/x" + std::to_string(i) + ".dyn"), DosFileBytes());
  const fs::path start = tree.path() / "f140";
  window = std::make_unique<frmRefiler>(program.file("tools"), dialogs, start);
  window->resize(900, 500);
  window->show();
  window->start();
  auto* view = find<QTreeView>("Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(view->model());
  ASSERT_NE(model, nullptr);
  auto indexOf = [&](const fs::path& p) { return model->index(QString::fromStdString(p.string())); };
  // The start folder is brought into view as the tree loads.
  const auto shown = [&] {
    const QModelIndex i = indexOf(start);
    // All 80 folders listed: the model reads a folder in batches.
    return i.isValid() && model->rowCount(indexOf(tree.path())) == 80 && view->currentIndex() == i &&
           view->viewport()->rect().contains(view->visualRect(i));
  };
  // A loaded machine (two processors, eight tests at once) reads the folders slowly.
  ASSERT_TRUE(QTest::qWaitFor(shown, 60000))
      << "folders listed " << model->rowCount(indexOf(tree.path())) << " of 80, current "
      << model->filePath(view->currentIndex()).toStdString() << ", its row at y "
      << view->visualRect(indexOf(start)).top() << " in a view " << view->viewport()->height() << " high";
  QTest::qWait(100);  // let the remaining loads settle
  // Under load the drive's other folders (a busy /tmp) may still be arriving
  // and push the rows about: each case starts with the start folder in the
  // middle, and clicks only this test's own folders.
  const QModelIndex ownFolders = indexOf(tree.path());

  struct Case {
    const char* what;
    bool partlyInView;  // the last row, cut by the bottom edge
  } cases[] = {{"a row in view, then a late load", false}, {"a row partly in view", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QModelIndex target;
    int height = 0;
    auto aim = [&] {
      view->scrollTo(indexOf(start), QAbstractItemView::PositionAtCenter);
      QApplication::processEvents();
      // A window height at which the bottom edge cuts a row, for the second case.
      for (int extra = 0; !target.isValid() && extra < 40; ++extra) {
        if (k.partlyInView) {
          window->resize(900, 500 + extra);
          QApplication::processEvents();
        }
        height = view->viewport()->height();
        for (QModelIndex i = view->indexAt(QPoint(5, 5)); i.isValid(); i = view->indexBelow(i)) {
          const QRect r = view->visualRect(i);
          if (r.top() >= height) break;
          if (i.parent() != ownFolders) continue;
          if (k.partlyInView ? (r.top() < height - 4 && r.bottom() >= height)
                             : (r.top() > height / 2 && r.bottom() < height && i != view->currentIndex())) {
            target = i;
            break;
          }
        }
      }
      return target.isValid();
    };
    // The rows may still be settling on a loaded machine: aim again until a
    // folder of this test's own stands where the case needs one.
    ASSERT_TRUE(QTest::qWaitFor(aim, 3000));
    const QPoint at(view->visualRect(target).left() + 10,
                    std::min(view->visualRect(target).center().y(), height - 2));
    const int scrolled = view->verticalScrollBar()->value();
    // A load of the tree's folders reported just before the click.
    emit model->directoryLoaded(QString::fromStdString(tree.path().string()));
    emit model->directoryLoaded(model->rootPath());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The file list fills as its folder is read; under load that takes a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return items("File1").size() == 1u; }, 5000));
    EXPECT_EQ(view->currentIndex(), target);
    EXPECT_EQ(view->indexAt(at), target) << "the clicked folder is still under the pointer";
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(window->form().folder(), fs::path(model->filePath(target).toStdString()));
    EXPECT_EQ(items("File1").size(), 1u) << model->filePath(target).toStdString();
  }
  // The keyboard still keeps the current folder in view.
  view->setFocus();
  for (int i = 0; i < 40; ++i) QTest::keyClick(view, Qt::Key_Down);
  EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
}

}  // namespace
}  // namespace rotalyx::testing
