// The analysis window's presentation model: start items and action
// sequences against the page, the views and the ways out; voltages, zoom,
// pages, printing, the clipboard; and the window's own data set.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "analysis/analysis_window_fixture.h"
#include "analysis/clipboard_text.h"
#include "analysis/page_fixtures.h"
#include "analysis/page_texts.h"
#include "base/numeric.h"
#include "store/data_set_load.h"

namespace rotalyx {
namespace {

using testing::AnalysisWindowFixture;
using testing::LiveRun;

bool SameBytes(const TestArrays& a, const TestArrays& b) {
  // Every array and scalar, compared field by field (the struct has padding).
  return a.rpmRaw == b.rpmRaw && a.ampsRaw == b.ampsRaw && a.rpmTime == b.rpmTime &&
         a.ampsTime == b.ampsTime && a.rpmSmoothed == b.rpmSmoothed &&
         a.rpmCoefficients == b.rpmCoefficients && a.curveTime == b.curveTime && a.rpmCurve == b.rpmCurve &&
         a.ampsCurve == b.ampsCurve && a.ampsCurveRef == b.ampsCurveRef && a.torqueCurve == b.torqueCurve &&
         a.powerCurve == b.powerCurve && a.efficiencyCurve == b.efficiencyCurve &&
         a.powerFactors == b.powerFactors && a.sampleCount == b.sampleCount &&
         a.flywheelFactor == b.flywheelFactor && a.maxRpm == b.maxRpm && a.maxPower == b.maxPower &&
         a.maxTorque == b.maxTorque && a.maxEfficiency == b.maxEfficiency && a.dataVoltage == b.dataVoltage &&
         a.liveRun == b.liveRun;
}

// One user action on the window.
enum class Act {
  Pic0,
  Pic1,
  Pic2,
  Pic3,
  Pic4,
  Pic5,
  Pic6,
  Close,
  Volt5,
  VoltOp,
  MenuPower,
  MenuSheets,
  MenuMotor
};

bool Do(MotorDataMenuModel& m, Act a) {
  switch (a) {
    case Act::Pic0:
    case Act::Pic1:
    case Act::Pic2:
    case Act::Pic3:
    case Act::Pic4:
    case Act::Pic5:
    case Act::Pic6:
      return m.pictureButton(static_cast<int>(a));
    case Act::Close:
      return m.leave();
    case Act::Volt5:
      m.voltageButton(0);
      return false;
    case Act::VoltOp:
      m.voltageButton(1);
      return false;
    case Act::MenuPower:
      m.showView(PageView::Performance);
      return false;
    case Act::MenuSheets:
      m.showView(PageView::Sheets);
      return false;
    case Act::MenuMotor:
      m.showView(PageView::MotorConstants);
      return false;
  }
  return false;
}

struct RouteCase {
  const char* name;
  GotoItem start;
  std::vector<Act> acts;
  MenuPage page;
  bool closed;
  PageView view;  // checked when the page is a view
  const char* caption;
  bool mnuMenuVisible;
};

class WindowStates : public ::testing::TestWithParam<RouteCase> {};

TEST_P(WindowStates, StartAndActionsGiveTheState) {
  const RouteCase& c = GetParam();
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(c.start);
  bool closed = false;
  for (Act a : c.acts) {
    ASSERT_FALSE(closed) << "an action after the window closed";
    closed = Do(m, a);
  }
  EXPECT_EQ(closed, c.closed);
  EXPECT_EQ(m.closed(), c.closed);
  if (c.closed) return;
  EXPECT_EQ(m.form().page, c.page);
  EXPECT_EQ(m.form().caption, c.caption);
  EXPECT_EQ(m.form().mnuMenuVisible, c.mnuMenuVisible);
  const bool inView = c.page == MenuPage::View;
  EXPECT_EQ(m.viewShown(), inView || c.page == MenuPage::SaveFrame);
  EXPECT_EQ(m.form().surface, inView);
  EXPECT_EQ(m.form().resultFrames, c.page == MenuPage::Results);
  EXPECT_EQ(m.form().voltageButtons, inView);
  EXPECT_EQ(m.form().closeButton, inView);
  EXPECT_EQ(m.form().mnuPrintEnabled, inView);
  EXPECT_EQ(m.form().maximised, inView);
  EXPECT_EQ(m.form().saveFrame, c.page == MenuPage::SaveFrame);
  EXPECT_EQ(m.form().mnuSaveDataEnabled, c.page != MenuPage::SaveFrame);
  EXPECT_EQ(m.form().mnuViewVisible, c.page != MenuPage::SaveFrame);
  if (inView) {
    EXPECT_EQ(m.currentView(), c.view);
  }
  // The results page and the save frame are always at 5 volts here (no track chosen).
  EXPECT_EQ(m.dataVoltage(), 5.0);
}

constexpr const char* kMenu = menu_texts::kMenuCaption;
constexpr const char* kPower = page_texts::kPerformanceCaption;
constexpr const char* kTime = page_texts::kTimeCaption;
constexpr const char* kSheets = page_texts::kSheetsCaption;
constexpr const char* kSave = menu_texts::kSaveCaption;
constexpr const char* kMotor = page_texts::kMotorConstantsCaption;
using enum Act;
using enum GotoItem;
const auto R = MenuPage::Results;
const auto V = MenuPage::View;
const auto S = MenuPage::SaveFrame;
const auto P1 = PageView::Performance;
const auto P2 = PageView::Time;
const auto P3 = PageView::Sheets;
const auto P4 = PageView::MotorConstants;

INSTANTIATE_TEST_SUITE_P(
    Table, WindowStates,
    ::testing::Values(
        RouteCase{"MenuOpensAtResults", Menu, {}, R, false, P1, kMenu, false},
        RouteCase{"MenuPic0", Menu, {Pic0}, V, false, P1, kPower, true},
        RouteCase{"MenuPic1", Menu, {Pic1}, V, false, P2, kTime, true},
        RouteCase{"MenuPic2", Menu, {Pic2}, V, false, P3, kSheets, true},
        RouteCase{"MenuPic3DoesNothing", Menu, {Pic3}, R, false, P1, kMenu, false},
        RouteCase{"MenuPic4WaitsForTheGearingFrame", Menu, {Pic4}, R, false, P1, kMenu, false},
        RouteCase{"MenuPic5SaveFrame", Menu, {Pic5}, S, false, P1, kSave, false},
        RouteCase{"MenuPic6Closes", Menu, {Pic6}, R, true, P1, kMenu, false},
        RouteCase{"MenuViewToView", Menu, {Pic0, Pic2, MenuPower}, V, false, P1, kPower, true},
        RouteCase{"MenuViewCloseBackToResults", Menu, {Pic1, Close}, R, false, P1, kMenu, false},
        RouteCase{"MenuViewCloseCloseCloses", Menu, {Pic1, Close, Close}, R, true, P1, kMenu, false},
        RouteCase{"MenuCloseCloses", Menu, {Close}, R, true, P1, kMenu, false},
        RouteCase{"MenuSaveCancelBackToResults", Menu, {Pic5, Close}, R, false, P1, kMenu, false},
        RouteCase{"MenuVoltage5Redraws", Menu, {Pic2, Volt5}, V, false, P3, kSheets, true},
        RouteCase{"MenuOperatingVoltageWithoutTrackStays", Menu, {Pic1, VoltOp}, V, false, P2, kTime, true},
        RouteCase{"MenuMotorConstants", Menu, {MenuMotor}, V, false, P4, kMotor, true},
        RouteCase{
            "MenuMotorConstantsVoltage5Redraws", Menu, {Pic0, MenuMotor, Volt5}, V, false, P4, kMotor, true},
        RouteCase{
            "MenuMotorConstantsCloseBackToResults", Menu, {MenuMotor, Close}, R, false, P1, kMenu, false},
        RouteCase{"GotoViewMotorConstantsThenCloseCloses",
                  PowerGraph,
                  {MenuMotor, Close},
                  R,
                  true,
                  P1,
                  kMenu,
                  false},
        RouteCase{"PowerGraphStartsInTheView", PowerGraph, {}, V, false, P1, kPower, false},
        RouteCase{"AmpGraphStartsInTheView", AmpGraph, {}, V, false, P2, kTime, false},
        RouteCase{"TimeBasedDataStartsInTheView", TimeBasedData, {}, V, false, P3, kSheets, false},
        RouteCase{"GearingStartStaysAtResultsForNow", OvalGearing, {}, R, false, P1, kMenu, false},
        RouteCase{"GotoViewAnyCloseCloses", PowerGraph, {Close}, R, true, P1, kMenu, false},
        RouteCase{"GotoViewToAnotherViewThenClose", AmpGraph, {MenuSheets, Close}, R, true, P1, kMenu, false},
        RouteCase{"GotoSaveFrameCancelCloses", TimeBasedData, {Pic5}, S, false, P1, kSave, false},
        RouteCase{"GotoSaveFrameThenCloseCloses", TimeBasedData, {Pic5, Close}, R, true, P1, kMenu, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AnalysisWindow, ALiveRunIsUnchangedAfterEveryViewWasOpened) {
  AnalysisWindowFixture f;
  f.programArrays = LiveRun(6.5);  // the Options voltage
  const TestArrays before = f.programArrays;
  MotorDataMenuModel& m = f.open(GotoItem::PowerGraph);
  m.setTrackVoltage({true, 6.0, 7.2});
  for (int i = 0; i < 3; ++i) {
    m.pictureButton(i);
    m.voltageButton(1);
    m.chooseTimeDisplay(TimeDisplay::Both);
    m.voltageButton(0);
  }
  m.openSaveFrame();
  m.leave();
  EXPECT_TRUE(SameBytes(f.programArrays, before));
  EXPECT_TRUE(f.programArrays.liveRun);
  EXPECT_TRUE(m.liveRun());
}

TEST(AnalysisWindow, ResultsPageAndViewsAgreeWithTheVoltageInForce) {
  AnalysisWindowFixture f;
  f.programArrays = LiveRun(6.5);  // the main window calculated at the Options voltage
  MotorDataMenuModel& m = f.open();
  const TestArrays at5 = LiveRun(5.0), at6 = LiveRun(6.0), at65 = LiveRun(6.5);
  // The window opens at the Options voltage: page, header and views alike.
  EXPECT_EQ(m.dataVoltage(), 6.5);
  EXPECT_EQ(m.results().txtGenMotorInfo, ShowResults(at65, TorqueUnit::Grams).txtGenMotorInfo);
  // The header names the voltage, not the gearing frame's unchosen battery.
  EXPECT_EQ(m.headerLine(), "Data calculated at 6.50 Volts  -  The Aluminum Flywheel was used. ");
  m.showView(PageView::Sheets);
  EXPECT_EQ(m.dataVoltage(), 6.5);
  EXPECT_TRUE(testing::HasTextStarting(m.document().pages[0], "Data calculated at 6.50 Volts"));

  m.setTrackVoltage({true, 6.0, 7.2});
  m.voltageButton(1);
  EXPECT_TRUE(m.atOperatingVoltage());
  EXPECT_EQ(m.dataVoltage(), 6.0);
  EXPECT_EQ(m.arrays().maxPower, at6.maxPower);
  EXPECT_EQ(m.arrays().ampsCurve, at6.ampsCurve);
  // A second press keeps the operating voltage.
  m.voltageButton(1);
  EXPECT_EQ(m.dataVoltage(), 6.0);
  EXPECT_TRUE(m.atOperatingVoltage());
  // Another view and the results page stay at it.
  m.showView(PageView::Time);
  EXPECT_EQ(m.dataVoltage(), 6.0);
  m.leave();
  EXPECT_EQ(m.dataVoltage(), 6.0);
  EXPECT_EQ(m.results().txtGenMotorInfo, ShowResults(at6, TorqueUnit::Grams).txtGenMotorInfo);
  // "View Data at 5 Volts" holds from then on, on the results page too.
  m.showView(PageView::Performance);
  m.voltageButton(0);
  EXPECT_EQ(m.dataVoltage(), 5.0);
  EXPECT_FALSE(m.atOperatingVoltage());
  m.leave();
  EXPECT_EQ(m.dataVoltage(), 5.0);
  EXPECT_EQ(m.results().txtGenMotorInfo, ShowResults(at5, TorqueUnit::Grams).txtGenMotorInfo);
  EXPECT_EQ(m.headerLine(), "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used. ");
}

// Every page of every view, and the results page's header, name the voltage
// in force: 5.00 V, an Options voltage, and a chosen track's operating
// voltage with its battery (named only while that voltage is in force).
TEST(AnalysisWindow, EveryPageNamesTheVoltageInForce) {
  const struct {
    double programVoltage;
    bool trackChosen;
    const char* line;
  } cases[] = {
      {5.0, false, "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used."},
      {6.0, false, "Data calculated at 6.00 Volts  -  The Aluminum Flywheel was used."},
      {6.0, true, "Data calculated for 4-cell, Ni-Cd at 6.20 Volts  -  The Aluminum Flywheel was used."},
  };
  for (const auto& c : cases) {
    AnalysisWindowFixture f;
    f.programArrays = LiveRun(c.programVoltage);
    MotorDataMenuModel& m = f.open();
    if (c.trackChosen) {
      m.setTrackVoltage({true, 6.2, 4.8});
      m.setBattery({true, true, true});
      m.showView(PageView::Performance);
      m.voltageButton(1);
      m.leave();
    }
    EXPECT_EQ(trimSpaces(m.headerLine()), c.line);
    for (PageView view :
         {PageView::Performance, PageView::Time, PageView::Sheets, PageView::MotorConstants}) {
      m.showView(view);
      ASSERT_FALSE(m.document().pages.empty());
      for (std::size_t i = 0; i < m.document().pages.size(); ++i)
        EXPECT_TRUE(testing::HasTextStarting(m.document().pages[i], c.line))
            << c.line << " view " << static_cast<int>(view) << " page " << i;
    }
    // Back at 5 volts the chosen battery is no longer named.
    m.voltageButton(0);
    EXPECT_EQ(trimSpaces(m.headerLine()),
              "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used.");
  }
}

TEST(AnalysisWindow, OperatingVoltageIsTheCalibratedOneInRangeElseThePack) {
  EXPECT_EQ(OperatingVoltage({true, 6.12, 7.2}), 6.12);
  EXPECT_EQ(OperatingVoltage({true, 3.0, 7.2}), 3.0);
  EXPECT_EQ(OperatingVoltage({true, 7.25, 4.8}), 7.25);
  EXPECT_EQ(OperatingVoltage({true, 0, 7.2}), 7.2);  // never calibrated
  EXPECT_EQ(OperatingVoltage({true, 2.99, 4.8}), 4.8);
  EXPECT_EQ(OperatingVoltage({true, 7.26, 4.8}), 4.8);
}

TEST(AnalysisWindow, OperatingVoltageBeforeATrackWasChosenSaysSo) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::AmpGraph);
  const int revision = m.documentRevision();
  m.voltageButton(1);
  ASSERT_EQ(f.dialogs.messages().size(), 1u);
  EXPECT_EQ(f.dialogs.messages()[0].text,
            "Select a set of Track Stats by viewing the Oval Gearing Window first!");
  EXPECT_EQ(f.dialogs.messages()[0].title, "Quorvel SoftWare");
  EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Information);
  EXPECT_EQ(m.documentRevision(), revision);  // nothing redrawn
  EXPECT_EQ(m.dataVoltage(), 5.0);
}

TEST(AnalysisWindow, FiveVoltsWhileAtFiveRedrawsWithoutRecalculating) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::PowerGraph);
  const int recalculations = m.recalculations(), revision = m.documentRevision();
  m.voltageButton(0);
  EXPECT_EQ(m.recalculations(), recalculations);
  EXPECT_EQ(m.documentRevision(), revision + 1);
}

TEST(AnalysisWindow, ARefusedPowerGraphFallsBackToTheResultsPage) {
  AnalysisWindowFixture f;
  // A steel flywheel at 7.25 volts takes this motor above 300 W (173 W at 5 V).
  f.programArrays = LiveRun(5.0, kSteelFlywheel, 130);
  for (GotoItem start : {GotoItem::PowerGraph, GotoItem::Menu}) {
    f.dialogs.calls.clear();
    MotorDataMenuModel& m = f.open(start);
    m.setTrackVoltage({true, 7.25, 7.2});
    m.showView(PageView::Sheets);
    m.voltageButton(1);
    ASSERT_GT(m.arrays().maxPower, 300);
    m.showView(PageView::Performance);
    EXPECT_FALSE(m.closed());
    EXPECT_EQ(m.form().page, MenuPage::Results);
    EXPECT_FALSE(m.viewShown());
    EXPECT_FALSE(m.form().surface);
    EXPECT_EQ(m.form().caption, menu_texts::kMenuCaption);
    ASSERT_EQ(f.dialogs.messages().size(), 1u);
    EXPECT_EQ(f.dialogs.messages()[0].text, page_texts::kTooMuchPowerText);
    EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Critical);
  }
  // Straight after the run, with the power graph as the go-to item: the
  // results page shows instead of the window closing unseen.
  f.dialogs.calls.clear();
  f.programArrays = LiveRun(5.0, kSteelFlywheel, 200);
  MotorDataMenuModel& m = f.open(GotoItem::PowerGraph);
  EXPECT_FALSE(m.closed());
  EXPECT_EQ(m.form().page, MenuPage::Results);
  EXPECT_EQ(f.dialogs.messages().size(), 1u);
  EXPECT_TRUE(m.leave());  // a close from there closes the window
}

TEST(AnalysisWindow, ZoomIsStoredAsTheValueShown) {
  struct ZoomCase {
    int stored, shown;
  } cases[] = {{75, 75}, {0, 75}, {-3, 75}, {1, 10}, {9, 10}, {10, 10}, {400, 400}, {401, 400}, {150, 150}};
  for (const ZoomCase& c : cases) {
    AnalysisWindowFixture f;
    f.settings.saveZoomLevel(c.stored);
    MotorDataMenuModel& m = f.open(GotoItem::TimeBasedData);
    EXPECT_EQ(m.zoom(), c.shown) << c.stored;
    m.leave();
    EXPECT_EQ(f.settings.zoomLevel(), c.shown) << c.stored;
  }
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::PowerGraph);
  m.zoomChanged(0);  // not kept
  EXPECT_EQ(m.zoom(), 75);
  m.zoomChanged(120);
  m.leave();
  EXPECT_EQ(f.settings.zoomLevel(), 120);
}

TEST(AnalysisWindow, ChangePageFlipsOnlyTwoPageSheets) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::TimeBasedData);
  ASSERT_EQ(m.arrays().sampleCount, 70);  // 70 rows: two pages
  EXPECT_TRUE(m.twoPages());
  EXPECT_TRUE(m.form().pageChange);
  EXPECT_EQ(m.document().pages.size(), 2u);
  EXPECT_EQ(m.previewPage(), 1);
  m.changePage();
  EXPECT_EQ(m.previewPage(), 2);
  m.changePage();
  EXPECT_EQ(m.previewPage(), 1);
  m.changePage();
  m.showView(PageView::Time);  // a new document starts at page 1, one page
  EXPECT_EQ(m.previewPage(), 1);
  EXPECT_FALSE(m.form().pageChange);
  m.changePage();
  EXPECT_EQ(m.previewPage(), 1);
}

TEST(AnalysisWindow, DisplayChoiceIsOfferedForALiveRunsTimeGraphOnly) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::AmpGraph);
  EXPECT_TRUE(m.form().dataDisplay);
  const std::size_t normal = m.document().pages[0].items.size();
  m.chooseTimeDisplay(TimeDisplay::Both);
  EXPECT_GT(m.document().pages[0].items.size(), normal);
  EXPECT_FALSE(testing::LinesIn(m.document().pages[0], page_texts::kRawRpmBlue).empty());
  m.showView(PageView::Performance);
  EXPECT_FALSE(m.form().dataDisplay);
}

TEST(AnalysisWindow, PrintGoesThroughTheOutputAndReportsOnlyFailures) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open();
  m.print();  // nothing to print on the results page
  EXPECT_TRUE(f.output.printed.empty());
  m.showView(PageView::Sheets);
  f.output.outcomes = {OutputOutcome{OutputResult::Done, {}, {}},
                       OutputOutcome{OutputResult::Cancelled, {}, {}},
                       OutputOutcome{OutputResult::Failed, "No room on the disk.", {}}};
  m.print();
  m.print();
  EXPECT_TRUE(f.dialogs.messages().empty());
  m.print();
  ASSERT_EQ(f.output.printed.size(), 3u);
  EXPECT_EQ(f.output.printed[0].document.pages.size(), 2u);  // every page of the view
  EXPECT_EQ(f.output.printed[0].suggestedPdfName, "Time Based Data.pdf");
  ASSERT_EQ(f.dialogs.messages().size(), 1u);
  EXPECT_EQ(f.dialogs.messages()[0].text, "The pages could not be printed.\nNo room on the disk.");
  EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Critical);
}

TEST(AnalysisWindow, SheetsPostTheTimeBasedDataWhenAskedTo) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open(GotoItem::TimeBasedData);
  EXPECT_TRUE(f.output.clipboard.empty());
  m.leave();

  f.programTexts.currentShortDescription = "MOTOR TEST";  // the close cleared it
  f.settings.saveBool(setting_names::kPostExcel, true);
  f.settings.selectTorqueUnit(TorqueUnit::Nmm);
  MotorDataMenuModel& n = f.open(GotoItem::Menu);
  n.setTrackVoltage({true, 6.0, 7.2});
  n.showView(PageView::Time);
  EXPECT_TRUE(f.output.clipboard.empty());
  n.voltageButton(1);
  n.showView(PageView::Sheets);
  ASSERT_EQ(f.output.clipboard.size(), 1u);
  EXPECT_EQ(f.output.clipboard[0], ClipboardText(LiveRun(6.0), "MOTOR TEST", TorqueUnit::Nmm));
  EXPECT_NE(f.output.clipboard[0].find("Test results for 6 volts.\r\n"), std::string::npos);

  f.output.outcomes = {OutputOutcome{OutputResult::Failed, "", {}}};
  n.voltageButton(0);
  ASSERT_EQ(f.dialogs.messages().size(), 1u);
  EXPECT_EQ(f.dialogs.messages()[0].text, menu_texts::kClipboardFailed);
}

TEST(AnalysisWindow, ARecalledDataSetIsReadFromItsRecordAndCannotBeSavedAgain) {
  AnalysisWindowFixture f;
  const TestArrays run = LiveRun(5.0);
  const SavedDataSet saved = SaveRunDataSet(f.dataSetsPath, run, {"Oval One", "STOCK 27T", "long"}, true);
  // The recall left the program's arrays at the Options voltage.
  TestArrays recalled;
  CurrentDataSetTexts texts;
  ASSERT_TRUE(LoadDataSet(f.dataSetsPath, saved.recordNumber, recalled, texts));
  recalled.dataVoltage = 6.5;
  RunRecallChain(recalled);
  f.programArrays = recalled;
  f.programTexts = texts;
  const TestArrays before = f.programArrays;
  MotorDataMenuModel& m = f.open(GotoItem::Menu, saved.recordNumber);
  EXPECT_FALSE(m.liveRun());
  EXPECT_EQ(m.referenceText(), "1");
  EXPECT_EQ(m.dataVoltage(), 6.5);
  EXPECT_EQ(m.arrays().maxPower, before.maxPower);
  EXPECT_FALSE(m.form().mnuSaveDataEnabled);
  EXPECT_FALSE(m.form().pictureButtons[5]);
  m.openSaveFrame();
  m.pictureButton(5);
  EXPECT_EQ(m.form().page, MenuPage::Results);
  m.showView(PageView::Time);
  EXPECT_FALSE(m.form().mnuSaveDataEnabled);
  EXPECT_FALSE(m.form().dataDisplay);
  // Read again from its record for every voltage: 5 V gives the run as saved.
  m.voltageButton(0);
  EXPECT_EQ(m.arrays().maxPower, run.maxPower);
  m.setTrackVoltage({true, 6.5, 7.2});
  m.voltageButton(1);
  EXPECT_EQ(m.arrays().maxPower, before.maxPower);
  EXPECT_EQ(m.arrays().ampsCurve, before.ampsCurve);
  EXPECT_TRUE(SameBytes(f.programArrays, before));
}

TEST(AnalysisWindow, ClosingTheWindowClearsTheDescriptions) {
  AnalysisWindowFixture f;
  f.programTexts = {"Oval One", "STOCK 27T", "long"};
  MotorDataMenuModel& m = f.open(GotoItem::Menu);
  m.showView(PageView::Time);
  m.leave();
  EXPECT_EQ(f.programTexts.currentShortDescription, "STOCK 27T");  // back at the results page only
  EXPECT_TRUE(m.leave());
  EXPECT_EQ(f.programTexts.currentShortDescription, "");
  EXPECT_EQ(f.programTexts.currentTrackName, "");
  EXPECT_EQ(f.programTexts.currentLongDescription, "");
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

TEST(AnalysisWindow, TheGearingFrameIsAPageOfItsOwnPrintedAsAPicture) {
  AnalysisWindowFixture f;
  MotorDataMenuModel& m = f.open();
  m.openGearingFrame();  // a window without the frame: nothing happens
  EXPECT_EQ(m.form().page, MenuPage::Results);
  m.setGearingAvailable(true);
  EXPECT_TRUE(m.form().pictureButtons[4]);
  EXPECT_TRUE(m.form().mnuOvalGearingEnabled);
  const int openings = m.gearingOpenings();
  m.pictureButton(4);
  EXPECT_EQ(m.form().page, MenuPage::GearingFrame);
  EXPECT_EQ(m.gearingOpenings(), openings + 1);
  EXPECT_EQ(m.form().caption, "The Rotalyx Machine II - Oval Gearing Calculations Window");
  EXPECT_TRUE(m.form().gearingFrame);
  EXPECT_FALSE(m.form().resultFrames);
  EXPECT_FALSE(m.form().voltageButtons);
  EXPECT_TRUE(m.form().mnuPrintEnabled);
  m.print();
  ASSERT_EQ(f.output.images.size(), 1u);
  EXPECT_EQ(f.output.images[0].suggestedPdfName, "Oval Gearing.pdf");
  EXPECT_EQ(f.output.images[0].image.width, 640);
  EXPECT_TRUE(f.output.printed.empty());
  // Its Close comes back to the results page; from there the window closes.
  EXPECT_FALSE(m.leave());
  EXPECT_EQ(m.form().page, MenuPage::Results);
  EXPECT_FALSE(m.form().gearingFrame);
  EXPECT_TRUE(m.leave());

  // The go-to item "Oval Gearing" opens straight into the frame.
  AnalysisWindowFixture g;
  g.open();
  g.model->setGearingAvailable(true);
  g.model->open(GotoItem::OvalGearing);
  EXPECT_EQ(g.model->form().page, MenuPage::GearingFrame);
  EXPECT_TRUE(g.model->leave());  // any close closes the window then
}

}  // namespace
}  // namespace rotalyx
