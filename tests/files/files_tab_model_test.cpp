// The Files tab's presentation model on a real data sets file: screens and
// their controls, the lists, recall, details, edit, new copy, delete, the
// compare pick and the file errors.
#include "files/files_tab_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "base/numeric.h"
#include "files/files_fixture.h"
#include "files/files_messages.h"

namespace rotalyx {
namespace {

using C = FilesControl;
using S = FilesScreen;

class FilesTabModelTest : public ::testing::Test {
 protected:
  testing::FilesWorld w;
  FilesTabModel model{w.state, w.now};

  // Records 1..5 on two tracks; record 4 comes from an old DOS file.
  void addFive() {
    w.add("Oval", "one", "first notes");
    w.add("Ring", "two");
    w.add("Oval", "three", "line one\r\nline two");
    w.add(std::string("Oval\0junk", 9), "four");
    w.add("Ring", "five");
  }
  std::vector<int32_t> records() const {
    std::vector<int32_t> out;
    for (std::size_t r = 0; r < model.lineCount(); ++r) out.push_back(model.lineRecord(r));
    return out;
  }
  std::string lastMessage() const {
    auto m = w.dialogs.messages();
    return m.empty() ? std::string() : m.back().text;
  }
  // Replaces the data sets file by a folder of its name: every open fails.
  void breakTheFile() {
    std::filesystem::rename(w.path, w.path + ".kept");
    std::filesystem::create_directory(w.path);
  }
};

TEST_F(FilesTabModelTest, EachScreenShowsItsControlsCaptionsAndFocus) {
  addFive();
  struct Case {
    std::string name;
    std::function<void(FilesTabModel&)> reach;
    S screen;
    std::set<C> controls;
    std::string frameCaption, detailsCaption;
    C focus;
  };
  const std::set<C> recall{C::ListFrame, C::TrackFilterLabel, C::TrackFilter, C::List,   C::Recall,
                           C::Edit,      C::Delete,           C::Details,     C::Export, C::Back};
  std::set<C> details = recall;
  details.insert(C::LongText);
  for (const Case& c : std::vector<Case>{
           {"start",
            [](FilesTabModel& m) { m.prepare(); },
            S::Start,
            {C::SelectRecallFrame, C::RecallStart, C::CompareFrame, C::CompareStart},
            " Recall A Data Set ",
            "&Details",
            C::RecallStart},
           {"recall", [](FilesTabModel& m) { m.openRecall(); }, S::Recall, recall, " Recall A Data Set ",
            "&Details", C::List},
           {"details",
            [](FilesTabModel& m) {
              m.openRecall();
              m.toggleDetails();
            },
            S::Details, details, " Recall A Data Set ", "&Hide", C::LongText},
           {"edit",
            [](FilesTabModel& m) {
              m.openRecall();
              m.startEdit();
            },
            S::Edit,
            {C::ListFrame, C::EditTrackLabel, C::EditTrack, C::ShortLabel, C::ShortText, C::LongLabel,
             C::LongText, C::SaveEdit, C::MakeNew, C::CancelEdit},
            " Edit A Record ",
            "&Details",
            C::EditTrack},
           {"compare",
            [](FilesTabModel& m) { m.openCompare(); },
            S::Compare,
            {C::ListFrame, C::TrackFilterLabel, C::TrackFilter, C::MultiList, C::CompareSelected, C::Back,
             C::UsherFrame},
            " Compare Data Sets ",
            "&Details",
            C::MultiList},
       }) {
    FilesTabModel m(w.state, w.now);
    c.reach(m);
    EXPECT_EQ(m.screen(), c.screen) << c.name;
    std::set<C> got;
    for (int i = 0; i < kFilesControlCount; ++i)
      if (m.visible(static_cast<C>(i))) got.insert(static_cast<C>(i));
    EXPECT_EQ(got, c.controls) << c.name;
    EXPECT_EQ(m.caption(C::ListFrame), c.frameCaption) << c.name;
    EXPECT_EQ(m.caption(C::Details), c.detailsCaption) << c.name;
    EXPECT_EQ(m.focus(), c.focus) << c.name;
    EXPECT_EQ(m.longTextReadOnly(), c.screen != S::Edit) << c.name;
  }
  EXPECT_TRUE(w.dialogs.messages().empty());
  EXPECT_EQ(FilesTabModel::arrangementFor(799), ButtonArrangement::TwoRows);
  EXPECT_EQ(FilesTabModel::arrangementFor(800), ButtonArrangement::OneRow);
  FilesTabModel start(w.state, w.now);
  EXPECT_EQ(start.windowSize().width, 7400);
  EXPECT_EQ(start.windowSize().height, 4550);
}

TEST_F(FilesTabModelTest, ListsNewestFirstAndFiltersOnCleanedNames) {
  addFive();
  model.openRecall();
  EXPECT_EQ(model.trackFilter(), (std::vector<std::string>{"All Tracks", "Oval", "Ring"}));
  EXPECT_EQ(model.trackFilterText(), "All Tracks");
  EXPECT_EQ(records(), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(model.lineText(0), "five");  // without the padding of the field
  EXPECT_EQ(model.selectedRow(), std::optional<std::size_t>(0));

  model.chooseTrack("Oval");  // the old file's data set is under its own name
  EXPECT_EQ(records(), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(model.selectedRow(), std::optional<std::size_t>(0));
  model.chooseTrack("Ring");
  EXPECT_EQ(records(), (std::vector<int32_t>{5, 2}));
  model.chooseTrack("All Tracks");
  EXPECT_EQ(records().size(), 5u);

  model.back();
  EXPECT_EQ(model.screen(), S::Start);
  EXPECT_EQ(model.lineCount(), 0u);
  EXPECT_TRUE(model.trackFilter().empty());
}

TEST_F(FilesTabModelTest, AnEmptyFileSaysSoInBothModesAndStaysOnTheStartPage) {
  for (auto open : {&FilesTabModel::openRecall, &FilesTabModel::openCompare}) {
    (model.*open)();
    EXPECT_EQ(model.screen(), S::Start);
    ASSERT_FALSE(w.dialogs.messages().empty());
    EXPECT_EQ(w.dialogs.messages().back().text, "There are no test data in the file yet.");
    EXPECT_EQ(w.dialogs.messages().back().title, "Quorvel SoftWare");
    EXPECT_EQ(w.dialogs.messages().back().icon, MessageIcon::Information);
  }
}

TEST_F(FilesTabModelTest, EveryActionThatNeedsASelectionSaysSoAndChangesNothing) {
  addFive();
  for (auto action : {&FilesTabModel::recall, &FilesTabModel::toggleDetails, &FilesTabModel::startEdit,
                      &FilesTabModel::deleteSelected}) {
    FilesTabModel m(w.state, w.now);
    m.openRecall();
    m.selectRow(std::nullopt);
    w.dialogs.calls.clear();
    (m.*action)();
    EXPECT_EQ(m.screen(), S::Recall);
    ASSERT_EQ(w.dialogs.messages().size(), 1u);
    EXPECT_EQ(w.dialogs.messages()[0].text,
              "Highlight one of the descriptions by clicking it with your mouse.");
    EXPECT_EQ(w.dialogs.messages()[0].title, "Quorvel SoftWare - Excuse me!");
  }
  EXPECT_EQ(DataSetCount(w.path), 5);
  EXPECT_EQ(w.opener.motorDataMenuOpened, 0);
}

TEST_F(FilesTabModelTest, RecallLoadsTheRecordComputesItAndOpensTheAnalysisWindow) {
  addFive();
  model.openRecall();
  model.selectRow(2);  // record 3
  model.recall();
  EXPECT_EQ(w.opener.motorDataMenuOpened, 1);
  EXPECT_EQ(w.state.currentRecordNumber, 3);
  EXPECT_EQ(w.state.texts.currentShortDescription, "three");
  EXPECT_EQ(w.state.texts.currentTrackName, "Oval");
  EXPECT_FALSE(w.state.testArrays.liveRun);
  EXPECT_GT(w.state.testArrays.maxRpm, 0);  // the recall chain ran
  EXPECT_EQ(model.screen(), S::Recall);     // the list stays behind the window
  EXPECT_EQ(model.lineCount(), 5u);

  model.selectRow(1);  // record 4: its name is cut at the NUL
  model.pressDefault();
  EXPECT_EQ(w.opener.motorDataMenuOpened, 2);
  EXPECT_EQ(w.state.texts.currentTrackName, "Oval");
}

TEST_F(FilesTabModelTest, ARecordNoMotorMadeIsRefusedAndTheCurrentDataSetStays) {
  const int32_t good = w.add("Oval", "good");
  model.openRecall();
  model.selectRow(0);
  model.recall();
  ASSERT_EQ(w.opener.motorDataMenuOpened, 1);
  const TestArrays before = w.state.testArrays;
  for (const testing::ImpossibleRecord& c : testing::impossibleRecords()) {
    SCOPED_TRACE(c.what);
    const int32_t n = w.addRecord(c.record, c.what);
    model.back();
    model.openRecall();
    model.selectRow(0);  // the newest: the one just added
    ASSERT_EQ(model.lineRecord(0), n);
    w.dialogs.calls.clear();
    model.recall();
    const auto m = w.dialogs.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, "Quorvel SoftWare - Woops!");
    EXPECT_EQ(m[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(m[0].text.find("Record " + std::to_string(n) + " of " + w.path), std::string::npos)
        << m[0].text;
    EXPECT_NE(m[0].text.find(c.reason), std::string::npos) << m[0].text;
    EXPECT_NE(m[0].text.find("Nothing is calculated from it."), std::string::npos) << m[0].text;
    // Nothing opens, and the data set recalled before is still the current one.
    EXPECT_EQ(w.opener.motorDataMenuOpened, 1);
    EXPECT_EQ(w.state.currentRecordNumber, good);
    EXPECT_EQ(w.state.texts.currentShortDescription, "good");
    EXPECT_EQ(w.state.testArrays.maxPower, before.maxPower);
    EXPECT_EQ(w.state.testArrays.rpmCoefficients, before.rpmCoefficients);
  }
}

TEST_F(FilesTabModelTest, TheDetailsShowTheNotesAndHideInOneClick) {
  addFive();
  model.openRecall();
  model.selectRow(2);
  model.toggleDetails();
  ASSERT_EQ(model.screen(), S::Details);
  EXPECT_EQ(model.longText().substr(0, 17), "line one\nline two");
  EXPECT_TRUE(model.longTextReadOnly());
  // Pressing Hide takes the focus from the box first: that must not close
  // the details, or the click would open them again.
  model.detailsFocusLost(true);
  EXPECT_EQ(model.screen(), S::Details);
  model.toggleDetails();
  EXPECT_EQ(model.screen(), S::Recall);
  EXPECT_EQ(model.caption(C::Details), "&Details");
  // Anywhere else the focus goes, the details close.
  model.toggleDetails();
  model.detailsFocusLost(false);
  EXPECT_EQ(model.screen(), S::Recall);
}

TEST_F(FilesTabModelTest, TypingStopsAtEachFieldsLimitWithItsMessage) {
  addFive();
  model.openRecall();
  model.startEdit();
  struct Case {
    std::string name;
    std::function<TypedText(FilesTabModel&, const std::string&)> type;
    std::string typed, kept, title;
    bool focusLong;
  };
  const std::string long1058 = std::string(1000, 'x') + std::string(29, '\n');  // 1000 + 58 stored
  for (const Case& c : std::vector<Case>{
           {"track 32", [](FilesTabModel&m, const std::string&t) { return m.typeTrackName(t); },
            std::string(32, 'T'), std::string(32, 'T'), "", false},
           {"track 33", [](FilesTabModel&m, const std::string&t) { return m.typeTrackName(t); },
            std::string(33, 'T'), std::string(32, 'T'), " 32 Characters, maximum.", false},
           {"short 121", [](FilesTabModel&m, const std::string&t) { return m.typeShortDescription(t); },
            std::string(121, 's'), std::string(120, 's'), " 120 Characters, maximum.", false},
           {"short Enter", [](FilesTabModel&m, const std::string&t) { return m.typeShortDescription(t); },
            "fast motor\n", "fast motor", "", true},
           {"long full", [](FilesTabModel&m, const std::string&t) { return m.typeLongDescription(t); },
            long1058, long1058, "", false},
           {"long over", [](FilesTabModel&m, const std::string&t) { return m.typeLongDescription(t); },
            long1058 + "y", long1058, " 1058 Characters, maximum.", false},
           {"long break over", [](FilesTabModel&m, const std::string&t) { return m.typeLongDescription(t); },
            std::string(1057, 'x') + "\n", std::string(1057, 'x'), " 1058 Characters, maximum.", false},
       }) {
    w.dialogs.calls.clear();
    TypedText t = c.type(model, c.typed);
    EXPECT_EQ(t.text, c.kept) << c.name;
    EXPECT_EQ(t.focusLongDescription, c.focusLong) << c.name;
    auto messages = w.dialogs.messages();
    if (c.title.empty()) {
      EXPECT_TRUE(messages.empty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.name;
      EXPECT_EQ(messages[0].title, c.title) << c.name;
      EXPECT_EQ(messages[0].icon, MessageIcon::Critical) << c.name;
    }
  }
  EXPECT_EQ(w.dialogs.messages().back().text,
            "Your notes are greater than the record can hold.\nPlease limit to 1058 characters.");
}

TEST_F(FilesTabModelTest, SavingAnEditWritesInPlaceWithDefaultsAndCrLf) {
  addFive();
  model.openRecall();
  model.selectRow(2);               // record 3
  w.trackFile.loadTrack("Carpet");  // the track settings file's names are the choices
  model.startEdit();
  EXPECT_EQ(model.editTrackNames(), (std::vector<std::string>{"Carpet"}));
  EXPECT_EQ(model.editTrack(), "Oval");
  EXPECT_EQ(model.shortText(), "three");
  EXPECT_EQ(model.longText(), "line one\nline two");
  model.typeTrackName("  Short Track  ");
  model.typeShortDescription("");
  model.typeLongDescription("new\nnotes");
  model.saveEdit();
  EXPECT_EQ(model.screen(), S::Recall);
  EXPECT_EQ(model.selectedRow(), std::optional<std::size_t>(0));
  DataSetRecord r = ReadDataSet(w.path, 3);
  EXPECT_EQ(CleanTrackName(r.trackNameText()), "Short Track");
  EXPECT_EQ(trimSpaces(r.shortDescriptionText()), "This data was saved on 12/24/2026 at 9:41 AM");
  EXPECT_EQ(trimSpaces(r.longDescriptionText()), "new\r\nnotes");
  EXPECT_EQ(DataSetCount(w.path), 5);
  EXPECT_EQ(model.trackFilter().back(), "Short Track");

  model.selectRow(4);  // record 1
  model.startEdit();
  model.typeLongDescription("   ");
  model.saveEdit();
  EXPECT_EQ(trimSpaces(ReadDataSet(w.path, 1).longDescriptionText()),
            "No information was entered for this edited record.");
}

TEST_F(FilesTabModelTest, MakingANewRecordAppendsACopyAndKeepsTheSource) {
  w.add("Oval", "one");
  w.add("Oval", "two");
  w.add("Oval", "three", "old notes", 17);
  model.openRecall();
  model.selectRow(0);  // record 3
  model.startEdit();
  model.typeShortDescription("three, geared up");
  model.makeNewRecord();
  ASSERT_EQ(DataSetCount(w.path), 4);
  DataSetRecord copy = ReadDataSet(w.path, 4), source = ReadDataSet(w.path, 3);
  EXPECT_EQ(trimSpaces(copy.shortDescriptionText()), "three, geared up");
  EXPECT_EQ(trimSpaces(source.shortDescriptionText()), "three");
  EXPECT_EQ(copy.referenceNumber, 17);
  EXPECT_EQ(source.referenceNumber, 17);
  EXPECT_EQ(copy.ampsCurve, source.ampsCurve);
  EXPECT_EQ(records(), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(model.selectedRow(), std::optional<std::size_t>(0));  // the new copy
}

TEST_F(FilesTabModelTest, ReservedTrackNamesAreRefusedAlikeAndTheEditStays) {
  addFive();
  const std::vector<uint8_t> before = testing::readAll(w.path);
  for (const std::string name : {"All Tracks", "New Track Name", " All Tracks "}) {
    for (auto save : {&FilesTabModel::saveEdit, &FilesTabModel::makeNewRecord}) {
      FilesTabModel m(w.state, w.now);
      m.openRecall();
      m.startEdit();
      m.typeTrackName(name);
      w.dialogs.calls.clear();
      (m.*save)();
      EXPECT_EQ(m.screen(), S::Edit) << name;
      EXPECT_EQ(m.editTrack(), name);
      ASSERT_EQ(w.dialogs.messages().size(), 1u) << name;
      EXPECT_EQ(w.dialogs.messages()[0].text, "Please select a Track Name or enter a new one.");
      EXPECT_EQ(w.dialogs.messages()[0].title, "Quorvel SoftWare - Must have a useable Track Name");
    }
  }
  EXPECT_EQ(testing::readAll(w.path), before);
}

TEST_F(FilesTabModelTest, CancellingOrLeavingTheTabWritesNothing) {
  addFive();
  const std::vector<uint8_t> before = testing::readAll(w.path);
  model.openRecall();
  model.startEdit();
  model.typeShortDescription("changed");
  model.cancelEdit();
  EXPECT_EQ(model.screen(), S::Recall);
  model.startEdit();
  model.leaveTab();
  EXPECT_EQ(model.screen(), S::Start);
  EXPECT_EQ(testing::readAll(w.path), before);
}

TEST_F(FilesTabModelTest, DeleteAsksWithNoAsTheDefaultAndRenumbers) {
  addFive();
  model.openRecall();
  model.selectRow(3);  // record 2
  w.dialogs.answers.push_back(Answer::No);
  model.deleteSelected();
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  const MessageRequest ask = w.dialogs.messages()[0];
  EXPECT_EQ(ask.text, "ARE YOU SURE you want to delete this file?");
  EXPECT_EQ(ask.title, "Quorvel SoftWare - ARE YOU SURE?");
  EXPECT_EQ(ask.icon, MessageIcon::Critical);
  EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
  EXPECT_EQ(ask.defaultButton, 2);
  EXPECT_EQ(DataSetCount(w.path), 5);

  w.dialogs.answers.push_back(Answer::Yes);
  model.deleteSelected();
  EXPECT_EQ(DataSetCount(w.path), 4);
  EXPECT_EQ(records(), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(trimSpaces(ReadDataSet(w.path, 2).shortDescriptionText()), "three");
  // No line is selected afterwards: a second Delete asks for one first.
  EXPECT_EQ(model.selectedRow(), std::nullopt);
  w.dialogs.calls.clear();
  model.deleteSelected();
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  EXPECT_EQ(w.dialogs.messages()[0].text,
            "Highlight one of the descriptions by clicking it with your mouse.");
  EXPECT_EQ(DataSetCount(w.path), 4);

  model.chooseTrack("Ring");  // the filter stays on through a delete
  w.dialogs.answers.push_back(Answer::Yes);
  model.deleteSelected();  // record 4, "five"
  EXPECT_EQ(model.trackFilterText(), "Ring");
  EXPECT_EQ(model.lineCount(), 0u);
  EXPECT_EQ(DataSetCount(w.path), 3);
}

TEST_F(FilesTabModelTest, FileErrorsAreShownAndKeepTheState) {
  addFive();
  model.openRecall();
  model.startEdit();
  model.typeShortDescription("typed and kept");
  breakTheFile();
  model.saveEdit();
  EXPECT_EQ(model.screen(), S::Edit);
  EXPECT_EQ(model.shortText(), "typed and kept");
  ASSERT_FALSE(w.dialogs.messages().empty());
  EXPECT_EQ(w.dialogs.messages().back().icon, MessageIcon::Critical);
  EXPECT_EQ(w.dialogs.messages().back().title, "Quorvel SoftWare - Woops!");
  EXPECT_NE(w.dialogs.messages().back().text.find(w.path), std::string::npos);
  model.makeNewRecord();
  EXPECT_EQ(model.screen(), S::Edit);

  model.cancelEdit();
  w.dialogs.answers.push_back(Answer::Yes);
  model.deleteSelected();
  EXPECT_EQ(records(), (std::vector<int32_t>{5, 4, 3, 2, 1}));  // the list as it was
  model.recall();
  EXPECT_EQ(w.opener.motorDataMenuOpened, 0);
  model.back();
  model.openRecall();
  EXPECT_EQ(model.screen(), S::Start);
  EXPECT_EQ(w.dialogs.messages().back().title, "Quorvel SoftWare - Woops!");
}

TEST_F(FilesTabModelTest, TheComparePickSaysWhatIsWrongAndHandsOverTheUpperOnes) {
  addFive();
  model.openCompare();
  EXPECT_EQ(model.multiSelection(), (std::vector<std::size_t>{0}));

  model.setMultiSelection({4, 1, 3, 2});  // four selected, maximum 2 (nothing stored)
  model.compareSelected();
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  EXPECT_EQ(w.dialogs.messages()[0].text,
            "Please select a maximum of 2 Data Sets at one time.\n\nOnly the upper 2 of your selections from "
            "the list will be shown.");
  EXPECT_EQ(w.dialogs.messages()[0].title, "Quorvel SoftWare");
  ASSERT_EQ(w.opener.comparisons.size(), 1u);
  EXPECT_EQ(w.opener.comparisons[0], (std::vector<int32_t>{4, 3}));  // rows 1 and 2, newest first

  w.dialogs.calls.clear();
  model.setMultiSelection({});
  model.compareSelected();
  EXPECT_EQ(lastMessage(), "At least one data set must be checked.");
  EXPECT_EQ(w.dialogs.messages().back().title, "Quorvel SoftWare - Excuse me!");
  EXPECT_EQ(w.opener.comparisons.size(), 1u);

  w.store.SaveValue("Maximum Data Sets Allowed", 12);
  model.setMultiSelection({0, 4});
  model.pressDefault();
  EXPECT_EQ(w.opener.comparisons.back(), (std::vector<int32_t>{5, 1}));

  // Another program emptied the file; the filter finds nothing to pick.
  std::filesystem::resize_file(w.path, 0);
  model.chooseTrack("Oval");
  model.compareSelected();
  EXPECT_EQ(lastMessage(), "There is no data to select.");
  EXPECT_EQ(w.dialogs.messages().back().title, "Riz Are Vedod!");
  EXPECT_EQ(w.opener.comparisons.size(), 2u);

  // Until the program has its comparison window, the button does nothing.
  w.opener.comparison = false;
  EXPECT_FALSE(model.enabled(C::CompareSelected));
  model.compareSelected();
  EXPECT_EQ(w.opener.comparisons.size(), 2u);
}

TEST_F(FilesTabModelTest, ExportWritesTheSelectedRecordIntoTheTransferFolder) {
  addFive();
  model.openRecall();
  model.selectRow(1);  // record 4
  const std::string folder = w.folder.file("File_Transfer");
  // A new file is created only when the user says so.
  w.dialogs.paths.push_back(folder + "/four");
  w.dialogs.answers.push_back(Answer::No);
  model.exportSelected();
  EXPECT_FALSE(std::filesystem::exists(folder + "/four.dyx"));
  w.dialogs.calls.clear();
  w.dialogs.paths.push_back(folder + "/four");
  w.dialogs.answers.push_back(Answer::Yes);
  model.exportSelected();
  ASSERT_EQ(w.dialogs.calls.size(), 2u);
  EXPECT_EQ(w.dialogs.calls[0].defaultText, "four");
  const MessageRequest ask = w.dialogs.messages().at(0);
  EXPECT_EQ(ask.text, "four.dyx does not exist.\nDo you want to create it?");
  EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
  EXPECT_EQ(ask.defaultButton, 1);
  std::vector<uint8_t> all = testing::readAll(w.path);
  EXPECT_EQ(testing::readAll(folder + "/four.dyx"),
            std::vector<uint8_t>(all.begin() + 3 * 2048, all.begin() + 4 * 2048));
}

// An installed copy keeps its data, the transfer folder too, in the user's
// data folder: its program folder is the system's.
TEST_F(FilesTabModelTest, AnInstalledCopyExportsIntoTheUsersDataFolder) {
  addFive();
  w.state.programFolder = "/usr/lib/rotalyx-machine-ii-not-here";
  w.state.data = {w.folder.path(), false};
  model.openRecall();
  model.selectRow(0);
  const std::string folder = w.folder.file("File_Transfer");
  w.dialogs.paths.push_back(folder + "/five");
  w.dialogs.answers.push_back(Answer::Yes);  // create it
  model.exportSelected();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/five.dyx"));
  ASSERT_EQ(w.dialogs.calls.size(), 2u);
  EXPECT_EQ(w.dialogs.calls[0].kind, "saveFile");
  EXPECT_EQ(w.dialogs.calls[0].prompt, folder + "/");  // the dialog opens in it
}

TEST_F(FilesTabModelTest, TheUsherButtonIsReadAndSaved) {
  EXPECT_EQ(model.usherButton(), 0);
  model.chooseUsherButton(1);
  EXPECT_EQ(w.state.settings.usherButton(), 1);
  EXPECT_EQ(FilesTabModel(w.state, w.now).usherButton(), 1);
}

}  // namespace
}  // namespace rotalyx
