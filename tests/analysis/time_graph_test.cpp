#include "analysis/time_graph.h"

#include <gtest/gtest.h>

#include <limits>

#include "analysis/page_texts.h"
#include "analysis/page_views.h"
#include "page_fixtures.h"

namespace rotalyx {
namespace {

using testing::FindText;
using testing::LinesFrom;
using testing::MotorArrays;
namespace pt = page_texts;

class TimeGraphTest : public ::testing::Test {
 protected:
  TimeGraph Draw(TimeDisplay display = TimeDisplay::Normal) {
    out = DrawTimeView(s, context, arrays, display);
    return out.time;
  }
  const Page& page() const { return s.document().pages.at(0); }
  std::vector<std::string> LeftLabels(const GraphFrame& f) const {
    std::vector<std::string> texts;
    for (const auto* t : page().texts())
      if (t->font.size == 6 && t->x < f.originX) texts.push_back(t->text);
    return texts;
  }
  // Curve lines: the page's lines in a colour, less the legend swatch.
  std::vector<LineItem> Curve(Rgb colour) const {
    std::vector<LineItem> lines;
    for (const auto* l : page().lines())
      if (l->colour == colour && l->x2 > 1700) lines.push_back(*l);
    return lines;
  }

  FixedTextMetrics metrics;
  Surface s{metrics};
  PageContext context;
  TestArrays arrays = MotorArrays();
  ViewOutcome out;
};

TEST_F(TimeGraphTest, TimeAxisHasOneLabelPerSecond) {
  const TimeGraph g = Draw();
  ASSERT_TRUE(g.drawn);
  EXPECT_EQ(g.frame.originX, 2300);
  EXPECT_EQ(g.frame.rightX, 10700);
  std::vector<std::string> labels;
  for (const auto* t : page().texts())
    if (t->font == FontSpec{"verdana", 6, true} && t->y > g.frame.baselineY) labels.push_back(t->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  const TextItem* one = FindText(page(), "1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->x, 3500 - 22);  // width 66 \ 3
  EXPECT_EQ(one->y, g.frame.baselineY + 150 + 20);
}

TEST_F(TimeGraphTest, RpmRangeAndLabels) {
  struct Case {
    float maxRpm;
    double height;
    std::string top;
  };
  const Case cases[] = {{29999, 6000, "30,000"}, {30000, 7000, "35,000"}, {44999, 9000, "45,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxRpm);
    arrays.maxRpm = c.maxRpm;
    const TimeGraph g = Draw();
    EXPECT_EQ(g.frame.baselineY - g.frame.topY, c.height);
    const auto labels = LeftLabels(g.frame);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "5,000");
    EXPECT_EQ(labels.back(), c.top);
  }
  // Ticks: short at 5,000, long at 10,000; the current axis reads 10, 20 ...
  arrays.maxRpm = 20000;
  const TimeGraph g = Draw();
  std::vector<double> lengths;
  for (const auto* l : page().lines())
    if (l->y1 == l->y2 && l->x2 == g.frame.originX && l->colour == kBlack) lengths.push_back(l->x2 - l->x1);
  EXPECT_EQ(lengths, (std::vector<double>{75, 150, 75, 150, 75, 150}));
  std::vector<std::string> right;
  for (const auto* t : page().texts())
    if (t->font.size == 6 && t->x > g.frame.rightX) right.push_back(t->text);
  EXPECT_EQ(right, (std::vector<std::string>{"10", "20", "30", "40", "50", "60"}));
}

TEST_F(TimeGraphTest, AFasterMotorIsShrunkToStayAboveTheFooter) {
  arrays.maxRpm = 52000;  // asks for 11000 twips
  const TimeGraph g = Draw();
  EXPECT_EQ(g.range, 11000);
  EXPECT_EQ(g.frame.baselineY - g.frame.topY, 9000);
  EXPECT_EQ(LeftLabels(g.frame).back(), "55,000");
  for (const auto* t : page().texts()) {
    if (t->y > g.frame.baselineY && t->y < 13680) {
      EXPECT_LT(t->y + metrics.height(t->font), 13680) << t->text;
    }
  }
}

TEST_F(TimeGraphTest, AnAbsurdTopSpeedGetsTheLargestScale) {
  arrays.maxRpm = 1e30f;
  const TimeGraph g = Draw();
  ASSERT_TRUE(g.drawn);
  EXPECT_EQ(g.range, kTimeGraphLargestRange);
  EXPECT_EQ(LeftLabels(g.frame).back(), "100,000");
}

TEST_F(TimeGraphTest, TitlesAndHighSpeedLine) {
  arrays.maxRpm = 21852.4f;
  arrays.maxRpmTime = 6.96f;
  const TimeGraph g = Draw();
  const TextItem* title = FindText(page(), "Test Time (in seconds)");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->y, g.frame.baselineY + 500);
  const TextItem* high = FindText(page(), "A high of 21,852 RPM was attained in 7.0 seconds.");
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->y, title->y + metrics.height(title->font));
  EXPECT_NE(FindText(page(), "Revolutions Per Minute"), nullptr);
  EXPECT_NE(FindText(page(), "Amperes"), nullptr);
  EXPECT_NE(FindText(page(), "RPM & Amps vs. Time"), nullptr);
  EXPECT_NE(FindText(page(), "RPM "), nullptr);
  bool footer = false;
  for (const auto* l : page().lines()) footer |= l->y1 == 13680 && l->y2 == 13680;
  EXPECT_TRUE(footer);
}

TEST_F(TimeGraphTest, SmoothedCurveConditions) {
  const int n = arrays.sampleCount;
  arrays.maxRpm = 35000;  // the right axis reaches 80 A
  arrays.rpmCurve[1] = 0;
  arrays.ampsCurve[5] = 65;
  arrays.ampsCurve[6] = 64.9f;
  arrays.ampsCurve[7] = 0;
  const TimeGraph g = Draw();
  EXPECT_EQ(Curve(pt::kRpmBlue).size(), static_cast<std::size_t>(n - 1));
  const auto amps = Curve(pt::kAmpsRed);
  EXPECT_EQ(amps.size(), static_cast<std::size_t>(n - 1 - 2));  // from i = 2, less 65 A and 0
  ASSERT_FALSE(amps.empty());
  EXPECT_EQ(amps[0].x1, std::round(g.frame.ToX(arrays.curveTime[1] * 1200)));
  bool drew649 = false;
  for (const auto& l : amps) drew649 |= l.y2 == std::round(g.frame.ToY(64.9f * 100));
  EXPECT_TRUE(drew649);
  EXPECT_TRUE(Curve(pt::kRawRpmBlue).empty());
}

TEST_F(TimeGraphTest, RawSeriesFollowTheDisplayChoiceAndReplaceEachOther) {
  arrays.liveRun = true;
  for (int i = 1; i <= 61; ++i) {
    arrays.rpmTime[i] = -0.10091f + 0.1148f * static_cast<float>(i);
    arrays.ampsTime[i] = -0.02551f + 0.1148f * static_cast<float>(i);
    arrays.rpmRaw[i] = static_cast<int16_t>(i < 50 ? 2 * i : 100);
    arrays.ampsRaw[i] = static_cast<int16_t>(100 - i);
  }
  arrays.rpmRaw[3] = 0;
  arrays.ampsRaw[4] = 110;  // 65.1 A: left off
  TimeGraph g = Draw(TimeDisplay::RawOnly);
  EXPECT_TRUE(Curve(pt::kRpmBlue).empty());
  EXPECT_EQ(Curve(pt::kRawRpmBlue).size(), 61u - 2u);  // 2..61 less the 0 count
  EXPECT_EQ(Curve(pt::kRawAmpsRed).size(), 61u - 2u);  // 2..61 less 65.1 A
  const auto raw = Curve(pt::kRawRpmBlue);
  EXPECT_EQ(raw[0].y2, std::round(g.frame.ToY(4 * 47.0)));

  PlotTimeCurves(s, arrays, g, TimeDisplay::Normal);
  EXPECT_TRUE(Curve(pt::kRawRpmBlue).empty());
  EXPECT_FALSE(Curve(pt::kRpmBlue).empty());
  PlotTimeCurves(s, arrays, g, TimeDisplay::Both);
  EXPECT_FALSE(Curve(pt::kRawRpmBlue).empty());
  EXPECT_EQ(Curve(pt::kRpmBlue).size(), static_cast<std::size_t>(arrays.sampleCount));
}

TEST_F(TimeGraphTest, PageViewsRedrawOnlyTheCurvesForANewDisplayChoice) {
  for (int i = 1; i <= 61; ++i) {
    arrays.rpmTime[i] = 0.1148f * static_cast<float>(i);
    arrays.rpmRaw[i] = 50;
  }
  PageViews views(metrics);
  ASSERT_TRUE(views.show(PageView::Time, context, arrays).drawn);
  const std::size_t items = views.document().pages[0].items.size();
  views.changeTimeDisplay(TimeDisplay::Both, arrays);
  std::size_t raw = 0;
  for (const auto* l : views.document().pages[0].lines()) raw += l->colour == pt::kRawRpmBlue;
  EXPECT_EQ(raw, 60u);
  views.changeTimeDisplay(TimeDisplay::Normal, arrays);
  EXPECT_EQ(views.document().pages[0].items.size(), items);
  // Another view: a display change no longer touches the page.
  ASSERT_TRUE(views.show(PageView::Sheets, context, arrays).drawn);
  EXPECT_EQ(views.currentView(), PageView::Sheets);
  const std::size_t sheetItems = views.document().pages[0].items.size();
  views.changeTimeDisplay(TimeDisplay::Both, arrays);
  EXPECT_EQ(views.document().pages[0].items.size(), sheetItems);
}

TEST_F(TimeGraphTest, CorruptValuesStayInsideTheFrame) {
  arrays.curveTime[10] = std::numeric_limits<float>::quiet_NaN();
  arrays.rpmCurve[20] = std::numeric_limits<float>::infinity();
  arrays.ampsCurve[30] = -1e30f;
  arrays.maxRpm = std::numeric_limits<float>::quiet_NaN();
  const TimeGraph g = Draw(TimeDisplay::Both);
  ASSERT_TRUE(g.drawn);
  for (Rgb c : {pt::kRpmBlue, pt::kAmpsRed})
    for (const auto& l : Curve(c)) {
      EXPECT_GE(std::min(l.y1, l.y2), g.frame.topY);
      EXPECT_LE(std::max(l.y1, l.y2), g.frame.baselineY);
      EXPECT_LE(std::max(l.x1, l.x2), g.frame.rightX);
    }
}

}  // namespace
}  // namespace rotalyx
