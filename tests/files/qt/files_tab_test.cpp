// The Files tab as the user meets it, offscreen, on a real data sets file:
// clicks, keys and typing on the controls found by their names, the file
// read back afterwards, and the messages the scripted dialogs recorded.
#include "files/qt/files_tab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "base/numeric.h"
#include "files/files_fixture.h"

namespace rotalyx {
namespace {

class FilesTabTest : public ::testing::Test {
 protected:
  testing::FilesWorld w;
  std::unique_ptr<FilesTab> tab;

  void SetUp() override {
    w.add("Oval", "one", "first notes");
    w.add("Ring", "two");
    w.add("Oval", "three", "line one\r\nline two");
    w.add(std::string("Oval\0junk", 9), "four");
    w.add("Ring", "five");
    tab = std::make_unique<FilesTab>(w.state, nullptr, &w.now);
    tab->resize(720, 520);
    tab->show();
    tab->prepare();
  }
  template <class T>
  T* find(const char* name) const {
    T* found = tab->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  QListView* list() const { return find<QListView>("lstShortDescription"); }
  void selectRow(int row) {
    QListView* l = list();
    const QModelIndex index = l->model()->index(row, 0);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(index).center());
  }
  std::vector<int32_t> shownRecords(QListView* l) const {
    std::vector<int32_t> out;
    for (int r = 0; r < l->model()->rowCount(); ++r)
      out.push_back(l->model()->index(r, 0).data(Qt::UserRole + 1).toInt());
    return out;
  }
  std::string lastMessage() const {
    auto m = w.dialogs.messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(FilesTabTest, TheStartPageOpensTheRecallListNewestFirst) {
  EXPECT_TRUE(find<QPushButton>("cmdFileRecall")->isVisible());
  EXPECT_TRUE(find<QPushButton>("cmdCompareSavedFiles")->isVisible());
  EXPECT_FALSE(find<QGroupBox>("frmFileRecall")->isVisible());
  click("cmdFileRecall");
  EXPECT_FALSE(find<QPushButton>("cmdFileRecall")->isVisible());
  EXPECT_TRUE(list()->isVisible());
  EXPECT_TRUE(list()->uniformItemSizes());
  EXPECT_EQ(shownRecords(list()), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(list()->model()->index(0, 0).data().toString(), QStringLiteral("five"));
  EXPECT_EQ(list()->currentIndex().row(), 0);
  EXPECT_EQ(find<QGroupBox>("frmFileRecall")->title(), QStringLiteral(" Recall A Data Set "));

  QComboBox* filter = find<QComboBox>("cmbTrackNames");
  ASSERT_EQ(filter->count(), 3);
  EXPECT_EQ(filter->currentText(), QStringLiteral("All Tracks"));
  filter->setFocus();
  filter->setCurrentIndex(1);
  emit filter->activated(1);  // "Oval", with the old file's data set under it
  EXPECT_EQ(shownRecords(list()), (std::vector<int32_t>{4, 3, 1}));
  // The list has the focus and its first line, ready for Enter or the arrows.
  EXPECT_EQ(tab->focusWidget(), list());
  EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 1);

  click("cmdBack");
  EXPECT_TRUE(find<QPushButton>("cmdFileRecall")->isVisible());
  EXPECT_EQ(list()->model()->rowCount(), 0);
}

TEST_F(FilesTabTest, RecallOpensTheAnalysisWindowOnTheChosenRecord) {
  click("cmdFileRecall");
  selectRow(2);  // record 3
  click("cmdGetDataSet");
  EXPECT_EQ(w.opener.motorDataMenuOpened, 1);
  EXPECT_EQ(w.state.currentRecordNumber, 3);
  EXPECT_EQ(w.state.texts.currentShortDescription, "three");

  QListView* l = list();
  const QPoint last = l->visualRect(l->model()->index(4, 0)).center();
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, last);
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, last);
  EXPECT_EQ(w.opener.motorDataMenuOpened, 2);
  EXPECT_EQ(w.state.currentRecordNumber, 1);
}

TEST_F(FilesTabTest, ARecordNoMotorMadeIsRefusedWithItsMessageAndNothingOpens) {
  const auto impossible = testing::impossibleRecords();
  for (const testing::ImpossibleRecord& c : impossible) w.addRecord(c.record, c.what);
  click("cmdFileRecall");
  // Rows 0..3 are the impossible ones, newest first; Open and a double click alike.
  for (int row = 0; row < static_cast<int>(impossible.size()); ++row) {
    const testing::ImpossibleRecord& c = impossible[impossible.size() - 1 - static_cast<std::size_t>(row)];
    SCOPED_TRACE(c.what);
    w.dialogs.calls.clear();
    selectRow(row);
    if (row % 2 == 0) {
      click("cmdGetDataSet");
    } else {
      QListView* l = list();
      QTest::mouseDClick(l->viewport(), Qt::LeftButton, {},
                         l->visualRect(l->model()->index(row, 0)).center());
    }
    const auto m = w.dialogs.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, "Quorvel SoftWare - Woops!");
    EXPECT_EQ(m[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(m[0].text.find(c.reason), std::string::npos) << m[0].text;
    EXPECT_EQ(w.opener.motorDataMenuOpened, 0);
    EXPECT_EQ(w.state.currentRecordNumber, 0);
    // The list stays as it was, on the refused row, for another choice.
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->currentIndex().row(), row);
  }
  selectRow(4);  // record 5, a sound one, still opens
  click("cmdGetDataSet");
  EXPECT_EQ(w.opener.motorDataMenuOpened, 1);
  EXPECT_EQ(w.state.currentRecordNumber, 5);
}

TEST_F(FilesTabTest, DetailsShowReadOnlyAndOneClickOnHideHidesThem) {
  click("cmdFileRecall");
  selectRow(2);
  click("cmdShowDetails");
  auto* details = find<QPlainTextEdit>("txtLongDescription");
  EXPECT_TRUE(details->isVisible());
  EXPECT_TRUE(details->isReadOnly());
  EXPECT_EQ(details->toPlainText().trimmed(), QStringLiteral("line one\nline two"));
  EXPECT_EQ(find<QPushButton>("cmdShowDetails")->text(), QStringLiteral("&Hide"));
  details->setFocus();
  QApplication::processEvents();
  click("cmdShowDetails");
  EXPECT_FALSE(details->isVisible());
  EXPECT_EQ(find<QPushButton>("cmdShowDetails")->text(), QStringLiteral("&Details"));
}

TEST_F(FilesTabTest, EditSavesInPlaceAndMakeNewAppendsACopy) {
  click("cmdFileRecall");
  selectRow(2);  // record 3
  click("cmdEditFile");
  EXPECT_EQ(find<QGroupBox>("frmFileRecall")->title(), QStringLiteral(" Edit A Record "));
  EXPECT_FALSE(list()->isVisible());
  auto* track = find<QComboBox>("cmbTrackNamesForSave");
  auto* shortText = find<QPlainTextEdit>("txtShortDescription");
  auto* longText = find<QPlainTextEdit>("txtLongDescription");
  EXPECT_TRUE(longText->isVisible());
  EXPECT_FALSE(longText->isReadOnly());
  EXPECT_EQ(track->currentText(), QStringLiteral("Oval"));
  EXPECT_EQ(shortText->toPlainText(), QStringLiteral("three"));

  // A 33rd character in the track name is refused with its message.
  track->lineEdit()->selectAll();
  QTest::keyClicks(track->lineEdit(), QString(33, QLatin1Char('T')));
  EXPECT_EQ(track->currentText(), QString(32, QLatin1Char('T')));
  EXPECT_EQ(w.dialogs.messages().back().title, " 32 Characters, maximum.");
  track->lineEdit()->selectAll();
  QTest::keyClicks(track->lineEdit(), QStringLiteral("Ring"));

  shortText->setFocus();
  shortText->moveCursor(QTextCursor::End);
  QTest::keyClicks(shortText, QStringLiteral(" geared"));
  QTest::keyClick(shortText, Qt::Key_Return);  // Enter moves on to the notes
  EXPECT_EQ(shortText->toPlainText(), QStringLiteral("three geared"));
  EXPECT_EQ(tab->focusWidget(), longText);
  longText->moveCursor(QTextCursor::End);
  QTest::keyClick(longText, Qt::Key_Return);
  QTest::keyClicks(longText, QStringLiteral("line three"));
  click("cmdSaveEditedRecord");

  EXPECT_TRUE(list()->isVisible());
  DataSetRecord r = ReadDataSet(w.path, 3);
  EXPECT_EQ(CleanTrackName(r.trackNameText()), "Ring");
  EXPECT_EQ(trimSpaces(r.shortDescriptionText()), "three geared");
  EXPECT_EQ(trimSpaces(r.longDescriptionText()), "line one\r\nline two\r\nline three");

  selectRow(0);  // record 5
  click("cmdEditFile");
  shortText->selectAll();
  QTest::keyClick(shortText, Qt::Key_Delete);
  click("cmdMakeNewRecord");
  ASSERT_EQ(DataSetCount(w.path), 6);
  EXPECT_EQ(trimSpaces(ReadDataSet(w.path, 6).shortDescriptionText()),
            "This data was saved on 12/24/2026 at 9:41 AM");
  EXPECT_EQ(trimSpaces(ReadDataSet(w.path, 5).shortDescriptionText()), "five");
  EXPECT_EQ(shownRecords(list()).front(), 6);
}

TEST_F(FilesTabTest, DeleteAsksFirstFromTheButtonAndTheDeleteKey) {
  click("cmdFileRecall");
  selectRow(3);  // record 2
  w.dialogs.answers.push_back(Answer::No);
  click("cmdDeleteFile");
  EXPECT_EQ(lastMessage(), "ARE YOU SURE you want to delete this file?");
  EXPECT_EQ(DataSetCount(w.path), 5);
  EXPECT_EQ(shownRecords(list()).size(), 5u);

  w.dialogs.answers.push_back(Answer::Yes);
  click("cmdDeleteFile");
  EXPECT_EQ(DataSetCount(w.path), 4);
  EXPECT_EQ(shownRecords(list()), (std::vector<int32_t>{4, 3, 2, 1}));
  // No line is selected after a delete: Delete again asks for one, deletes nothing.
  EXPECT_TRUE(list()->selectionModel()->selectedRows().isEmpty());
  w.dialogs.calls.clear();
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_EQ(lastMessage(), "Highlight one of the descriptions by clicking it with your mouse.");
  EXPECT_EQ(DataSetCount(w.path), 4);

  selectRow(0);  // record 4, "five" now
  w.dialogs.calls.clear();
  w.dialogs.answers.push_back(Answer::No);
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  EXPECT_EQ(w.dialogs.messages()[0].title, "Quorvel SoftWare - ARE YOU SURE?");
  EXPECT_EQ(DataSetCount(w.path), 4);
  w.dialogs.answers.push_back(Answer::Yes);
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_EQ(DataSetCount(w.path), 3);
  EXPECT_EQ(trimSpaces(ReadDataSet(w.path, 3).shortDescriptionText()), "four");
}

TEST_F(FilesTabTest, TheComparePickIsOffUntilTheComparisonExistsThenSaysWhatIsWrong) {
  w.opener.comparison = false;
  click("cmdCompareSavedFiles");
  auto* multi = find<QListView>("lstMultiShortDescription");
  auto* compare = find<QPushButton>("cmdGetMultiDataSets");
  EXPECT_TRUE(multi->isVisible());
  EXPECT_TRUE(find<QGroupBox>("usherFrame")->isVisible());
  EXPECT_FALSE(compare->isEnabled());
  click("cmdBack");

  w.opener.comparison = true;
  click("cmdCompareSavedFiles");
  EXPECT_TRUE(compare->isEnabled());
  for (int row : {1, 2, 3}) {  // row 0 is selected on opening; these add three more
    QTest::mouseClick(multi->viewport(), Qt::LeftButton, {},
                      multi->visualRect(multi->model()->index(row, 0)).center());
  }
  click("cmdGetMultiDataSets");
  EXPECT_EQ(
      lastMessage(),
      "Please select a maximum of 2 Data Sets at one time.\n\nOnly the upper 2 of your selections from the "
      "list will be shown.");
  ASSERT_EQ(w.opener.comparisons.size(), 1u);
  EXPECT_EQ(w.opener.comparisons[0], (std::vector<int32_t>{5, 4}));

  multi->clearSelection();
  click("cmdGetMultiDataSets");
  EXPECT_EQ(lastMessage(), "At least one data set must be checked.");
  EXPECT_EQ(w.opener.comparisons.size(), 1u);
}

TEST_F(FilesTabTest, ExportAsksBeforeReplacingAFileTheDialogDidNotConfirm) {
  const std::string folder = w.folder.file("File_Transfer");
  std::filesystem::create_directory(folder);
  testing::writeAll(folder + "/three v1.2.dyx", {7});
  click("cmdFileRecall");
  selectRow(2);  // record 3
  w.dialogs.paths.push_back(folder + "/three v1.2");
  w.dialogs.answers.push_back(Answer::No);
  click("cmdSingleTestSave");
  EXPECT_EQ(w.dialogs.calls.front().defaultText, "three");
  EXPECT_EQ(lastMessage(), "three v1.2.dyx already exists.\nDo you want to replace it?");
  EXPECT_EQ(testing::readAll(folder + "/three v1.2.dyx"), std::vector<uint8_t>{7});

  w.dialogs.paths.push_back(folder + "/three v1.2");
  w.dialogs.answers.push_back(Answer::Yes);
  click("cmdSingleTestSave");
  std::vector<uint8_t> all = testing::readAll(w.path);
  EXPECT_EQ(testing::readAll(folder + "/three v1.2.dyx"),
            std::vector<uint8_t>(all.begin() + 2 * 2048, all.begin() + 3 * 2048));

  // A new file: asked before it is created, and not created on No.
  w.dialogs.paths.push_back(folder + "/fresh");
  w.dialogs.answers.push_back(Answer::No);
  click("cmdSingleTestSave");
  EXPECT_EQ(lastMessage(), "fresh.dyx does not exist.\nDo you want to create it?");
  EXPECT_FALSE(std::filesystem::exists(folder + "/fresh.dyx"));
  w.dialogs.paths.push_back(folder + "/fresh");
  w.dialogs.answers.push_back(Answer::Yes);
  click("cmdSingleTestSave");
  EXPECT_EQ(testing::readAll(folder + "/fresh.dyx").size(), 2048u);
}

TEST_F(FilesTabTest, AnEmptyFileSaysSoAndTheTabStaysOnItsStartPage) {
  std::filesystem::remove(w.path);
  click("cmdFileRecall");
  EXPECT_EQ(lastMessage(), "There are no test data in the file yet.");
  EXPECT_TRUE(find<QPushButton>("cmdFileRecall")->isVisible());
  EXPECT_FALSE(list()->isVisible());
}

}  // namespace
}  // namespace rotalyx
