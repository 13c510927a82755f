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
