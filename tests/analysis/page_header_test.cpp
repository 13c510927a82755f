#include "analysis/page_header.h"

#include <gtest/gtest.h>

#include "analysis/page_texts.h"
#include "page_fixtures.h"
#include "settings/settings.h"

namespace rotalyx {
namespace {

using testing::FindText;
namespace pt = page_texts;

class PageHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.userName = "Pat Doe";
    context.dateTime = "12/24/2026 - 03:00:00 AM";
    s.StartDoc();
  }
  FixedTextMetrics metrics;
  Surface s{metrics};
  PageContext context;
  TestArrays arrays;
};

TEST_F(PageHeaderTest, PrintsTitleInfoLinesDealerAndRule) {
  const double r = PrintPageHeader(s, context, arrays);
  const Page& p = s.document().pages[0];
  const FontSpec title{"comic sans ms", 16, true}, info{"comic sans ms", 10, false};

  const TextItem* t = FindText(p, pt::kPageTitle);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->y, 500);
  const double titleWidth = metrics.width(pt::kPageTitle, title);  // 42 x 176 = 7392
  EXPECT_EQ(t->x, 2424);                                           // (12240 - 7392) \ 2
  EXPECT_DOUBLE_EQ(titleWidth, 7392);
  EXPECT_EQ(t->colour, (Rgb{240, 0, 0}));

  const double infoY = 500 + metrics.height(title) + 100;
  const TextItem* forLine = FindText(p, "For: Pat Doe");
  ASSERT_NE(forLine, nullptr);
  EXPECT_EQ(forLine->x, 1440);
  EXPECT_DOUBLE_EQ(forLine->y, infoY);
  const TextItem* date = FindText(p, "Date - Time: 12/24/2026 - 03:00:00 AM");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 1440);
  EXPECT_DOUBLE_EQ(date->y, infoY + metrics.height(info));

  const TextItem* dealer = FindText(p, "Corvane Racing Motors");
  ASSERT_NE(dealer, nullptr);
  EXPECT_EQ(dealer->x, 7920);
  EXPECT_DOUBLE_EQ(dealer->y, infoY);
  EXPECT_EQ(dealer->colour, kWhite);
  const TextItem* phone = FindText(p, pt::kDealerPhoneLine);
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->colour, kWhite);
  EXPECT_DOUBLE_EQ(phone->y, infoY + 2 * metrics.height(info));

  // The rule ends 720 twips beyond the (invisible) dealer name.
  EXPECT_DOUBLE_EQ(r, 7920 + metrics.width("Corvane Racing Motors", info));
  ASSERT_EQ(p.lines().size(), 1u);
  const LineItem* rule = p.lines()[0];
  EXPECT_EQ(rule->x1, 720);
  EXPECT_DOUBLE_EQ(rule->x2, r + 720);
  EXPECT_DOUBLE_EQ(rule->y1, infoY + 2 * metrics.height(info));
  EXPECT_EQ(rule->y1, rule->y2);

  const TextItem* header = FindText(p, "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used.");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->x, 1440);
  EXPECT_EQ(header->colour, kBlack);
  EXPECT_EQ(s.currentY(), header->y);  // the graphs measure from here
}

TEST_F(PageHeaderTest, EmptyUserNameAndBatteryPartAwayFromFiveVolts) {
  context.userName = "";
  context.battery = BatteryChoice{false, false, true};
  arrays.dataVoltage = 7.2;
  arrays.flywheelFactor = kSteelFlywheel;
  PrintPageHeader(s, context, arrays);
  const Page& p = s.document().pages[0];
  EXPECT_NE(FindText(p, "For: "), nullptr);
  EXPECT_NE(FindText(p, "Data calculated for 6-cell, Ni-MH at 7.20 Volts  -  The Steel Flywheel was used."),
            nullptr);
}

TEST(PageContextFrom, UserNameAndTorqueUnitComeFromTheSettings) {
  MemorySettingsStore store;
  Settings settings(store);
  PageContext c = PageContextFrom(settings, "run 1", BatteryChoice{false, true}, "now");
  EXPECT_EQ(c.userName, "");  // empty until the user gives one
  EXPECT_EQ(c.torqueUnit, TorqueUnit::Grams);
  EXPECT_EQ(c.shortDescription, "run 1");
  EXPECT_FALSE(c.battery.fourCells);
  settings.saveUserName("Pat Doe");
  settings.selectTorqueUnit(TorqueUnit::Nmm);
  c = PageContextFrom(settings, "run 1", {}, "now");
  EXPECT_EQ(c.userName, "Pat Doe");
  EXPECT_EQ(c.torqueUnit, TorqueUnit::Nmm);
}

TEST_F(PageHeaderTest, IdLineIsCutToTheGraphWidth) {
  s.setFont("verdana", 8, false);  // 80 twips a character: 108 fit in 8640
  EXPECT_EQ(FitIdLine(s, ""), "ID: ");
  const std::string fits = "Stock 27 turn, 0.4 mm gap, new brushes";
  EXPECT_EQ(FitIdLine(s, fits), "ID: " + fits);
  std::string words;
  while (words.size() < 150) words += "motor test ";
  const std::string cut = FitIdLine(s, words);
  EXPECT_LE(metrics.width(cut, s.font()), 8640);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(cut.substr(cut.size() - 8), " test...");  // cut back to a word
}

}  // namespace
}  // namespace rotalyx
