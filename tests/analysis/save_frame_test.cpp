// The save frame: its track list and reference number, the typing limits, the
// refusals, the default texts and the append of the run as one new record.
#include "analysis/save_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/analysis_window_fixture.h"
#include "base/numeric.h"
#include "store/data_set_load.h"

namespace rotalyx {
namespace {

using testing::AnalysisWindowFixture;
using testing::LiveRun;
namespace mt = menu_texts;

void Keep(const std::string& path, const std::string& track, float reference) {
  DataSetRecord r;
  r.referenceNumber = reference;
  r.setTrackName(track);
  r.setShortDescription("an older motor");
  AppendDataSet(path, r);
}

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : n;
}

TEST(SaveFrame, OnAnEmptyFileTheFirstRecordGetsReferenceOne) {
  AnalysisWindowFixture f;
  SaveFrameModel frame(f.dialogs, f.dataSetsPath);
  frame.open({"", "MOTOR TEST", ""});
  EXPECT_EQ(frame.referenceText(), " 1");
  EXPECT_EQ(frame.trackText(), "New Track Name");
  EXPECT_TRUE(frame.trackNames().empty());
  EXPECT_EQ(frame.shortText(), "MOTOR TEST");
  frame.typeTrackName("Oval One");
  const SaveFrameResult r = frame.save(f.programArrays, {"12/24/2026", "8:15 AM"});
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(r.recordNumber, 1);
  EXPECT_EQ(r.referenceNumber, 1);
  EXPECT_EQ(SizeOf(f.dataSetsPath), 2048u);
  EXPECT_TRUE(f.dialogs.messages().empty());
}

TEST(SaveFrame, TrackListIsDistinctTrimmedAndTheNextReferenceFollowsTheLargest) {
  AnalysisWindowFixture f;
  Keep(f.dataSetsPath, "  Oval One  ", 12);
  Keep(f.dataSetsPath, "Oval One", 453);
  Keep(f.dataSetsPath, "", 7);
  Keep(f.dataSetsPath, "Drag Strip", 40);
  SaveFrameModel frame(f.dialogs, f.dataSetsPath);
  frame.open({"Drag Strip", "MOTOR TEST", "notes"});
  EXPECT_EQ(frame.trackNames(), (std::vector<std::string>{"Oval One", "Drag Strip"}));
  EXPECT_EQ(frame.trackText(), "Drag Strip");
  EXPECT_EQ(frame.longText(), "notes");
  EXPECT_EQ(frame.referenceText(), " 454");
  const SaveFrameResult r = frame.save(f.programArrays, {"12/24/2026", "8:15 AM"});
  EXPECT_EQ(r.recordNumber, 5);
  EXPECT_EQ(r.referenceNumber, 454);
}

TEST(SaveFrame, TypingLimitsCutWithTheirMessages) {
  AnalysisWindowFixture f;
  SaveFrameModel frame(f.dialogs, f.dataSetsPath);
  frame.open({});
  struct Limit {
    void (SaveFrameModel::*type)(const std::string&);
    const std::string& (SaveFrameModel::*text)() const;
    std::size_t limit;
    const char* title;
    const char* message;
  } limits[] = {
      {&SaveFrameModel::typeTrackName, &SaveFrameModel::trackText, 32, mt::kTrackTooLongTitle,
       mt::kTrackTooLongText},
      {&SaveFrameModel::typeShortDescription, &SaveFrameModel::shortText, 120, mt::kShortTooLongTitle,
       mt::kShortTooLongText},
      {&SaveFrameModel::typeLongDescription, &SaveFrameModel::longText, 1050, mt::kLongTooLongTitle,
       mt::kLongTooLongText},
  };
  for (const Limit& l : limits) {
    f.dialogs.calls.clear();
    (frame.*l.type)(std::string(l.limit, 'x'));
    EXPECT_EQ((frame.*l.text)().size(), l.limit);
    EXPECT_TRUE(f.dialogs.messages().empty()) << l.title;
    (frame.*l.type)(std::string(l.limit, 'x') + "y");
    EXPECT_EQ((frame.*l.text)(), std::string(l.limit, 'x'));
    ASSERT_EQ(f.dialogs.messages().size(), 1u) << l.title;
    EXPECT_EQ(f.dialogs.messages()[0].title, l.title);
    EXPECT_EQ(f.dialogs.messages()[0].text, l.message);
    EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Critical);
  }
  // Characters, not bytes: 32 accented letters fit a track name.
  f.dialogs.calls.clear();
  std::string accented;
  for (int i = 0; i < 33; ++i) accented += "\xC3\xA9";
  frame.typeTrackName(accented);
  EXPECT_EQ(frame.trackText(), accented.substr(0, 64));
}

TEST(SaveFrame, EnterInTheShortDescriptionMovesOnWithoutALineBreak) {
  AnalysisWindowFixture f;
  SaveFrameModel frame(f.dialogs, f.dataSetsPath);
  frame.open({});
  frame.typeShortDescription("STOCK 27T");
  EXPECT_FALSE(frame.takeFocusToLong());
  frame.typeShortDescription("STOCK 27T\r\n");
  EXPECT_EQ(frame.shortText(), "STOCK 27T");
  EXPECT_TRUE(frame.takeFocusToLong());
  EXPECT_FALSE(frame.takeFocusToLong());
}

TEST(SaveFrame, UnusableTrackNamesAreRefusedAndNothingIsWritten) {
  for (const char* name : {"New Track Name", "All Tracks", "  All Tracks ", "   ", ""}) {
    AnalysisWindowFixture f;
    SaveFrameModel frame(f.dialogs, f.dataSetsPath);
    frame.open({});
    frame.typeTrackName(name);
    EXPECT_FALSE(frame.save(f.programArrays, {}).saved) << name;
    EXPECT_EQ(SizeOf(f.dataSetsPath), 0u) << name;
    ASSERT_EQ(f.dialogs.messages().size(), 1u) << name;
    EXPECT_EQ(f.dialogs.messages()[0].title, "Quorvel SoftWare - Must have a useable Track Name");
    EXPECT_EQ(f.dialogs.messages()[0].text, "Please select a Track Name or enter a new one.");
    EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Information);
  }
}

TEST(SaveFrame, EmptyDescriptionsGetTheirDefaultTexts) {
  AnalysisWindowFixture f;
  SaveFrameModel frame(f.dialogs, f.dataSetsPath);
  frame.open({});
  frame.typeTrackName("  Oval One ");
  frame.typeShortDescription("   ");
  ASSERT_TRUE(frame.save(f.programArrays, {"12/24/2026", "8:15 AM"}).saved);
  const DataSetRecord r = ReadDataSet(f.dataSetsPath, 1);
  EXPECT_EQ(trimSpaces(r.trackNameText()), "Oval One");
  EXPECT_EQ(r.trackNameText().substr(0, 8), "Oval One");
  EXPECT_EQ(trimSpaces(r.shortDescriptionText()), "This data was saved on 12/24/2026 at 8:15 AM");
  EXPECT_EQ(trimSpaces(r.longDescriptionText()), "No information was entered for this test.");
  EXPECT_EQ(frame.shortText(), "This data was saved on 12/24/2026 at 8:15 AM");
}

TEST(SaveFrame, AFailedAppendShowsTheErrorAndKeepsTheTypedTexts) {
  AnalysisWindowFixture f;
  const std::string path = (f.folder.path() / "no such folder" / "allData.abc").string();
  AnalysisWindowFixture window;
  window.dataSetsPath = path;
  MotorDataMenuModel& m = window.open();
  m.openSaveFrame();
  m.saveFrame().typeTrackName("Oval One");
  m.saveFrame().typeShortDescription("STOCK 27T");
  bool closes = true;
  EXPECT_FALSE(m.saveRun(&closes).saved);
  EXPECT_FALSE(closes);
  EXPECT_EQ(m.form().page, MenuPage::SaveFrame);
  EXPECT_EQ(m.saveFrame().trackText(), "Oval One");
  EXPECT_EQ(m.saveFrame().shortText(), "STOCK 27T");
  EXPECT_EQ(window.programTexts.currentTrackName, "");  // nothing says it was saved
  ASSERT_EQ(window.dialogs.messages().size(), 1u);
  EXPECT_EQ(window.dialogs.messages()[0].title, "Quorvel SoftWare - Woops!");
  EXPECT_EQ(window.dialogs.messages()[0].text.rfind("The data set was not saved.\n", 0), 0u);
  EXPECT_NE(window.dialogs.messages()[0].text.find("allData.abc"), std::string::npos);
}

TEST(SaveFrame, TheWindowSavesItsRunAtTheFiveVoltReferenceWithItsOwnFlywheel) {
  AnalysisWindowFixture f;
  f.programArrays = LiveRun(6.5, kSteelFlywheel);
  f.settings.saveFlywheel(FlywheelType::Aluminum);  // the main window's option says otherwise
  f.programTexts = {"", "MOTOR TEST", ""};
  MotorDataMenuModel& m = f.open();
  m.setTrackVoltage({true, 6.0, 7.2});
  m.showView(PageView::Time);
  m.voltageButton(1);
  ASSERT_EQ(m.dataVoltage(), 6.0);
  const float shownAmps = m.arrays().ampsCurve[10];
  m.openSaveFrame();
  EXPECT_EQ(m.form().page, MenuPage::SaveFrame);
  EXPECT_FALSE(m.form().mnuSaveDataEnabled);
  EXPECT_EQ(m.saveFrame().trackText(), "New Track Name");
  m.saveFrame().typeTrackName("Oval One");
  m.saveFrame().typeShortDescription("STOCK 27T");
  m.saveFrame().typeLongDescription("Geared 24/81");
  bool closes = true;
  const SaveFrameResult r = m.saveRun(&closes);
  ASSERT_TRUE(r.saved);
  EXPECT_FALSE(closes);
  EXPECT_EQ(SizeOf(f.dataSetsPath), 2048u);
  const DataSetRecord rec = ReadDataSet(f.dataSetsPath, 1);
  const TestArrays reference = LiveRun(5.0, kSteelFlywheel);
  for (int i = 1; i <= 76; ++i) EXPECT_EQ(rec.ampsCurve[i], reference.ampsCurveRef[i]) << i;
  EXPECT_NE(rec.ampsCurve[10], shownAmps);
  EXPECT_EQ(rec.rpmCoefficients, reference.rpmCoefficients);
  EXPECT_EQ(rec.flywheelType, kFlywheelSteel);
  // Back at the results page, with the new descriptions and reference number.
  EXPECT_EQ(m.form().page, MenuPage::Results);
  EXPECT_TRUE(m.form().mnuSaveDataEnabled);
  EXPECT_EQ(m.shortDescription(), "STOCK 27T");
  EXPECT_EQ(m.referenceText(), "1");
  EXPECT_EQ(f.programTexts.currentTrackName, "Oval One");
  EXPECT_EQ(f.programTexts.currentLongDescription, "Geared 24/81");
  // Saving the same run again appends a second record; its frame starts from
  // the saved texts.
  m.openSaveFrame();
  EXPECT_EQ(m.saveFrame().trackText(), "Oval One");
  EXPECT_EQ(m.saveFrame().referenceText(), " 2");
  EXPECT_EQ(m.saveRun().recordNumber, 2);
  EXPECT_EQ(SizeOf(f.dataSetsPath), 4096u);
}

TEST(SaveFrame, WithAGotoViewTheSaveClosesTheWindow) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::PowerGraph);
  m.openSaveFrame();
  m.saveFrame().typeTrackName("Oval One");
  bool closes = false;
  ASSERT_TRUE(m.saveRun(&closes).saved);
  EXPECT_TRUE(closes);
  EXPECT_TRUE(m.closed());
}

}  // namespace
}  // namespace rotalyx
