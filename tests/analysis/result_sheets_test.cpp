#include "analysis/result_sheets.h"

#include <gtest/gtest.h>

#include "analysis/clipboard_text.h"
#include "analysis/page_texts.h"
#include "analysis/page_views.h"
#include "analysis/sheet_cells.h"
#include "page_fixtures.h"

namespace rotalyx {
namespace {

using testing::FindText;
using testing::MotorArrays;
namespace pt = page_texts;

// A small data set with known values: row 2 has no torque, row 3 no power,
// current or efficiency.
TestArrays KnownArrays() {
  TestArrays a;
  a.sampleCount = 3;
  a.dataVoltage = 5;
  const float time[] = {0, 0.1f, 0.2f, 0.3f};
  const float rpm[] = {0, 1234.9f, 5678.2f, 9999.99f};
  const float torque[] = {0, 0.35f, 0, 0.0123f};
  const float power[] = {0, 12.345f, 7.5f, -1};
  const float amps[] = {0, 30.25f, 20.04f, 0};
  const float eff[] = {0, 0.6234f, 0.5f, 0};
  for (int i = 0; i <= 3; ++i) {
    a.curveTime[i] = time[i];
    a.rpmCurve[i] = rpm[i];
    a.torqueCurve[i] = torque[i];
    a.powerCurve[i] = power[i];
    a.ampsCurve[i] = amps[i];
    a.efficiencyCurve[i] = eff[i];
  }
  a.maxPower = 123.456f;
  a.rpmAtMaxPower = 15234.7f;
  a.maxRpm = 25000.6f;
  a.maxRpmTime = 3.45f;
  a.maxTorque = 0.35f;
  a.maxEfficiency = 0.6234f;
  a.rpmAtMaxEfficiency = 18000.2f;
  a.powerFactors = {0, 101.25f, 140.5f, 150.75f};
  return a;
}

TEST(SheetCells, FormatsAndEmptyCellsForBothTorqueUnits) {
  const TestArrays a = KnownArrays();
  using Row = std::array<std::string, 6>;
  EXPECT_EQ(TableRowCells(a, 1, TorqueUnit::Grams), (Row{".10", "1234", "350", "12.35", "30.3", "62.3%"}));
  EXPECT_EQ(TableRowCells(a, 1, TorqueUnit::Nmm), (Row{".10", "1234", "34.30", "12.35", "30.3", "62.3%"}));
  EXPECT_EQ(TableRowCells(a, 2, TorqueUnit::Grams), (Row{".20", "5678", " ", "7.50", "20.0", "50.0%"}));
  EXPECT_EQ(TableRowCells(a, 3, TorqueUnit::Grams), (Row{".30", "9999", "12", " ", " ", " "}));
  EXPECT_EQ(TableRowCells(a, 3, TorqueUnit::Nmm)[2], "1.21");
  using Summary = std::array<std::string, 4>;
  EXPECT_EQ(SummaryValues(a, TorqueUnit::Grams),
            (Summary{"123.46 @ 15234", "25000 @ 3.5", "350 gm/cm", "62.3% @ 18000"}));
  EXPECT_EQ(SummaryValues(a, TorqueUnit::Nmm)[2], "34.30 Nmm");
}

TEST(ClipboardText, LineByLine) {
  TestArrays a = KnownArrays();
  a.dataVoltage = 7.2;
  const std::string text = ClipboardText(a, "Stock motor", TorqueUnit::Grams);
  const std::string expected =
      "ID: Stock motor\r\n"
      "Test results for 7.2 volts.\r\n"
      "\r\n"
      "M Power @ RPM\tM RPM @ Seconds\tM Torque\tM Eff. @ RPM\r\n"
      "123.46 @ 15234\t25000 @ 3.5\t350 gm/cm\t62.3% @ 18000\r\n"
      "\r\n"
      "Time\tRpm\tTorque\tWatts\tAmps\tEfficiency\r\n"
      ".10\t1234\t350\t12.35\t30.3\t62.3%\r\n"
      ".20\t5678\t \t7.50\t20.0\t50.0%\r\n"
      ".30\t9999\t12\t \t \t \r\n";
  EXPECT_EQ(text, expected);
  a.dataVoltage = 5;
  EXPECT_NE(ClipboardText(a, "", TorqueUnit::Nmm).find("ID: \r\nTest results for 5 volts.\r\n"),
            std::string::npos);
  EXPECT_NE(ClipboardText(a, "", TorqueUnit::Nmm).find("\r\n.10\t1234\t34.30\t"), std::string::npos);
}

class ResultSheetsTest : public ::testing::Test {
 protected:
  ResultSheets Draw() { return DrawResultSheets(s, context, arrays); }
  const Page& page(int i = 0) const { return s.document().pages.at(i); }
  // The texts of the table row whose first cell is `row`, left to right.
  std::vector<const TextItem*> RowTexts(const Page& p, const std::string& row) const {
    const TextItem* first = nullptr;
    for (const auto* t : p.texts())
      if (t->text == row && t->font == FontSpec{"verdana", 10, false}) first = t;
    std::vector<const TextItem*> out;
    if (!first) return out;
    for (const auto* t : p.texts())
      if (t->y == first->y && t->font == first->font) out.push_back(t);
    return out;
  }
  FixedTextMetrics metrics;
  Surface s{metrics};
  PageContext context;
  TestArrays arrays = KnownArrays();
};

TEST_F(ResultSheetsTest, SummaryPowerFactorsAndTimingAdvice) {
  ASSERT_TRUE(Draw().drawn);
  EXPECT_FALSE(s.inDocument());  // the document is complete
  const TextItem* heading = FindText(page(), "Max. Power @ RPM");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->x, 1440);
  EXPECT_TRUE(heading->font.bold);
  const TextItem* value = FindText(page(), "123.46 @ 15234");
  ASSERT_NE(value, nullptr);
  const double w = metrics.width("Max. Power @ RPM", heading->font);
  EXPECT_DOUBLE_EQ(value->x, 1440 + w - 0.8 * w);
  EXPECT_GT(value->y, heading->y);
  EXPECT_FALSE(value->font.bold);
  const TextItem* torque = FindText(page(), "Max. Torque");
  ASSERT_NE(torque, nullptr);
  EXPECT_DOUBLE_EQ(torque->x, 4.6 * 1440);
  EXPECT_NE(FindText(page(), "350 gm/cm"), nullptr);
  EXPECT_NE(FindText(page(), "LOW Range Power Factor: 101.3"), nullptr);
  EXPECT_NE(FindText(page(), "MID Range Power Factor: 140.5"), nullptr);
  EXPECT_NE(FindText(page(), "HIGH Range Power Factor: 150.8"), nullptr);
  // Output 12, then 19.5 -> 20 W; input 151 + 100 = 251 W at 5 V; shown / 10.
  EXPECT_NE(FindText(page(), "Input Power Factor: 25"), nullptr);
  EXPECT_NE(FindText(page(), "Output Power Factor: 2"), nullptr);
  EXPECT_NE(FindText(page(), "Average Efficiency: 8%"), nullptr);
  // 8 % against half the 62.3 % peak: turn it up, in 0, 0, 200.
  const TextItem* advice = FindText(page(), "Turn up the timing a little.");
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->colour, (Rgb{0, 0, 200}));
}

TEST_F(ResultSheetsTest, TableCellsAreRightAlignedUnderTheirHeadings) {
  Draw();
  std::vector<const TextItem*> headings;
  for (const char* h : pt::kTableHeadings) {
    headings.push_back(FindText(page(), h));
    ASSERT_NE(headings.back(), nullptr) << h;
  }
  EXPECT_DOUBLE_EQ(headings[0]->x, 1008);
  for (std::size_t c = 1; c < headings.size(); ++c)
    EXPECT_DOUBLE_EQ(headings[c]->x,
                     headings[c - 1]->x + metrics.width(headings[c - 1]->text, headings[c - 1]->font) + 662);
  const auto row = RowTexts(page(), "2");
  ASSERT_EQ(row.size(), 7u);
  const std::vector<std::string> texts = {"2", ".20", "5678", " ", "7.50", "20.0", "50.0%"};
  for (std::size_t c = 0; c < 7; ++c) {
    EXPECT_EQ(row[c]->text, texts[c]);
    const double rightEdge = headings[c]->x + metrics.width(headings[c]->text, headings[c]->font);
    EXPECT_DOUBLE_EQ(row[c]->x + metrics.width(row[c]->text, row[c]->font), rightEdge - 250) << c;
  }
  context.torqueUnit = TorqueUnit::Nmm;
  Draw();
  EXPECT_EQ(RowTexts(page(), "1")[3]->text, "34.30");
  EXPECT_NE(FindText(page(), "34.30 Nmm"), nullptr);
}

TEST_F(ResultSheetsTest, ThirtySixRowsFitOnePageWithoutPageLines) {
  arrays = MotorArrays(36);
  const ResultSheets r = Draw();
  EXPECT_FALSE(r.twoPages);
  EXPECT_EQ(s.pageCount(), 1);
  EXPECT_EQ(RowTexts(page(), "36").size(), 7u);
  EXPECT_FALSE(testing::HasTextStarting(page(), "Page #"));
  EXPECT_EQ(FindText(page(), pt::kFooterNotice), nullptr);
}

TEST_F(ResultSheetsTest, ThirtySevenRowsAndMoreBreakAfterRow36) {
  for (int n : {37, 70}) {
    SCOPED_TRACE(n);
    arrays = MotorArrays(n);
    const ResultSheets r = Draw();
    EXPECT_TRUE(r.twoPages);
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(RowTexts(page(0), "36").size(), 7u);
    EXPECT_TRUE(RowTexts(page(0), "37").empty());
    EXPECT_EQ(RowTexts(page(1), "37").size(), 7u);
    EXPECT_EQ(RowTexts(page(1), std::to_string(n)).size(), 7u);
    EXPECT_NE(FindText(page(0), "Page #1 of 2"), nullptr);
    EXPECT_NE(FindText(page(1), "Page # 2 of 2"), nullptr);
    for (int p = 0; p < 2; ++p) {
      EXPECT_NE(FindText(page(p), pt::kPageTitle), nullptr);
      EXPECT_NE(FindText(page(p), "INPUT"), nullptr);
      const TextItem* notice = FindText(page(p), pt::kFooterNotice);
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->colour, pt::kNoticeColour);
      EXPECT_LT(notice->y + metrics.height(notice->font), s.pageHeight());
    }
    EXPECT_EQ(FindText(page(1), "Max. Power @ RPM"), nullptr);
  }
}

TEST_F(ResultSheetsTest, BusySurfaceDrawsNothing) {
  s.setBusy(true);
  EXPECT_FALSE(Draw().drawn);
  EXPECT_TRUE(s.document().pages.empty());
}

}  // namespace
}  // namespace rotalyx
