#include "app/main_model.h"

#include <gtest/gtest.h>

#include "app/main_caption.h"
#include "base/routing.h"

namespace rotalyx {
namespace {

TEST(MainModelTabs, TabsTwoAndThreeRefuseAndKeepThePreviousTab) {
  MainModel m;
  ASSERT_EQ(m.changeTab(4).tab, 4);
  for (int refused : {2, 3}) {
    const TabChange c = m.changeTab(refused);
    EXPECT_EQ(c.tab, 4);
    EXPECT_EQ(m.currentTab(), 4);
    EXPECT_EQ(c.preparation, TabPreparation::None);
    ASSERT_TRUE(c.message);
    EXPECT_EQ(c.message->text, "This Tab isn't doing anything yet.");
    EXPECT_EQ(c.message->title, "Quorvel SoftWare");
    EXPECT_EQ(c.message->icon, MessageIcon::Information);
  }
}

TEST(MainModelTabs, EachUsableTabHasItsPreparation) {
  MainModel m;
  const std::pair<int, TabPreparation> cases[] = {
      {1, TabPreparation::Files}, {4, TabPreparation::SetUp}, {0, TabPreparation::TestMotors}};
  for (auto [tab, prep] : cases) {
    const TabChange c = m.changeTab(tab);
    EXPECT_EQ(c.tab, tab);
    EXPECT_EQ(c.preparation, prep);
    EXPECT_TRUE(c.hideListFrames);
    EXPECT_FALSE(c.message);
  }
}

TEST(MainModelTabs, ARunningTestPinsTabZeroWithoutAMessage) {
  MainModel m;
  m.testStarted();
  for (int tab : {1, 2, 3, 4}) {
    const TabChange c = m.changeTab(tab);
    EXPECT_EQ(c.tab, 0);
    EXPECT_EQ(c.preparation, TabPreparation::None);
    EXPECT_FALSE(c.message);
  }
  m.testEnded();
  EXPECT_EQ(m.changeTab(1).tab, 1);
}

TEST(MainModelRun, RunAndCancelActOnlyOnTabZero) {
  MainModel m;
  EXPECT_TRUE(m.runAllowed());
  EXPECT_FALSE(m.cancelAllowed());
  m.changeTab(4);
  EXPECT_FALSE(m.runAllowed());
  m.showTab(0);
  m.testStarted();
  EXPECT_FALSE(m.runAllowed());
  EXPECT_TRUE(m.cancelAllowed());
  m.showTab(1);  // only the program itself can do this during a run
  EXPECT_FALSE(m.cancelAllowed());
}

// Where the opening screen leaves the racer, with and without a usable port:
// a search (first start, a stored 0, a run that found the port invalid)
// always ends on the set-up tab, whether or not it found a port; without a
// search the current tab stays and the run button has the focus only when a
// port is chosen.
TEST(MainModelStart, OpeningRoutesWithAndWithoutAPort) {
  struct Case {
    int storedPort;
    int currentTab;
    bool searched;
    int tab;
    bool focusRun;
  } cases[] = {
      {0, 0, true, 4, false},   // first start, port found or not: Set up
      {0, 4, true, 4, false},   // the search already switched to Set up
      {2, 0, true, 4, false},   // a run found port 2 invalid: searched again
      {2, 0, false, 0, true},   // a later start with a port
      {0, 0, false, 0, false},  // no port, no search: nothing to run yet
      {3, 1, false, 1, false},  // back on the Files tab
  };
  for (const Case& c : cases) {
    const OpeningRoute r = openingRoute(c.storedPort, c.currentTab, c.searched);
    EXPECT_EQ(r.tab, c.tab) << c.storedPort << " " << c.currentTab << " " << c.searched;
    EXPECT_EQ(r.focusRun, c.focusRun) << c.storedPort << " " << c.currentTab << " " << c.searched;
  }
}

TEST(MainModelStart, RunWithoutAPortSaysWhatToDoInsteadOfSearching) {
  const RunPress none = pressRun(0);
  EXPECT_FALSE(none.start);
  ASSERT_TRUE(none.message);
  EXPECT_EQ(none.message->title, "Quorvel SoftWare");
  EXPECT_EQ(none.message->icon, MessageIcon::Information);
  EXPECT_EQ(
      none.message->text,
      "No serial port has been chosen for the dyno yet.\n\nOn the Set up tab, choose the port the dyno is "
      "plugged into (or type its device beside a port) and press Set, then run the test again.");
  EXPECT_EQ(none.tab, 4);
  for (int port : {1, 4}) {
    const RunPress p = pressRun(port);
    EXPECT_TRUE(p.start);
    EXPECT_FALSE(p.message);
    EXPECT_FALSE(p.tab);
  }
}

// After "Save This Data", from each tab: only the data sets tab opens its list.
TEST(MainModelSave, TheTabAfterASaveIsTheTabItWasSavedFrom) {
  const struct {
    int tab;
    bool running;
    bool opensList;
  } cases[] = {{0, false, false}, {1, false, true}, {4, false, false}, {1, true, false}};
  for (const auto& c : cases) EXPECT_EQ(recallListAfterSave(c.tab, c.running), c.opensList) << c.tab;
}

TEST(Routing, TheRouterTakesAndClearsTheTarget) {
  Routing r;
  r.routeTarget = RouteTarget::ShowMotorDataMenu;
  EXPECT_EQ(routeTargetName(r.routeTarget), "showMotorDataMenu");
  EXPECT_EQ(r.takeRouteTarget(), RouteTarget::ShowMotorDataMenu);
  EXPECT_EQ(r.routeTarget, RouteTarget::None);
  EXPECT_EQ(routeTargetName(RouteTarget::OpeningScreen), "openingScreen");
}

TEST(MainWindowCaption, VersionAndBuildNumber) {
  EXPECT_EQ(mainWindowCaption({2, 0, 7}), "The Rotalyx Machine II - Main Menu Version 2.0 (build: 0007)");
  EXPECT_EQ(mainWindowCaption({2, 11, 1234}),
            "The Rotalyx Machine II - Main Menu Version 2.11 (build: 1234)");
}

}  // namespace
}  // namespace rotalyx
