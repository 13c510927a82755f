#include "analysis/performance_graph.h"

#include <gtest/gtest.h>

#include <limits>

#include "analysis/page_texts.h"
#include "analysis/page_views.h"
#include "page_fixtures.h"

namespace rotalyx {
namespace {

using testing::FindText;
using testing::LinesFrom;
using testing::LinesIn;
using testing::MotorArrays;
namespace pt = page_texts;

class PerformanceGraphTest : public ::testing::Test {
 protected:
  PerformanceGraph Draw() {
    s.StartDoc();
    PerformanceGraph g = DrawPerformanceGraph(s, context, arrays);
    s.EndDoc();
    return g;
  }
  // Draws the frame, then the curves; returns where the curves begin.
  std::size_t DrawWithCurves(PerformanceGraph& g) {
    g = Draw();
    const std::size_t before = page().items.size();
    PlotPerformanceCurves(s, arrays, g);
    return before;
  }
  const Page& page() const { return s.document().pages.at(0); }
  // Labels printed on a row below the baseline, left to right.
  std::vector<std::string> BottomLabels(const GraphFrame& f) const {
    std::vector<std::string> out;
    for (const auto* t : page().texts())
      if (t->y > f.baselineY && t->y < f.baselineY + 300 && t->font.size == 6) out.push_back(t->text);
    return out;
  }
  std::vector<const TextItem*> SideLabels(double xFrom, double xTo) const {
    std::vector<const TextItem*> out;
    for (const auto* t : page().texts())
      if (t->font.size == 6 && t->x >= xFrom && t->x < xTo) out.push_back(t);
    return out;
  }

  FixedTextMetrics metrics;
  Surface s{metrics};
  PageContext context;
  TestArrays arrays = MotorArrays();
};

TEST_F(PerformanceGraphTest, FrameGeometryAndAxes) {
  const PerformanceGraph g = Draw();
  ASSERT_TRUE(g.drawn);
  EXPECT_EQ(g.frame.originX, 2300);
  EXPECT_EQ(g.frame.rightX, 10940);
  const TextItem* header =
      FindText(page(), "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used.");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(g.frame.topY, header->y + 1872);
  EXPECT_EQ(g.frame.baselineY, g.frame.topY + 9750);
  int axes = 0;
  for (const auto* l : page().lines())
    if (l->width == 30) ++axes;
  EXPECT_EQ(axes, 3);
  EXPECT_EQ(g.frame.ToX(0), 2330);
  EXPECT_EQ(g.frame.ToY(100), g.frame.baselineY - 100);
}

TEST_F(PerformanceGraphTest, RpmAxisLabelsTicksAndGrid) {
  struct Case {
    float maxRpm;
    double k;
    std::vector<std::string> labels;
    int verticalGrid;  // none on the right axis itself
  };
  const Case cases[] = {
      {24999, 2.5, {"5,000", "10,000", "15,000", "20,000", "25,000"}, 4},
      {25000, 3.0, {"5,000", "10,000", "15,000", "20,000", "25,000", "30,000"}, 5},
      {39000, 4.0, {"5,000", "10,000", "15,000", "20,000", "25,000", "30,000", "35,000", "40,000"}, 7},
      {39001,
       4.5,
       {"5,000", "10,000", "15,000", "20,000", "25,000", "30,000", "35,000", "40,000", "45,000"},
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxRpm);
    arrays.maxRpm = c.maxRpm;
    EXPECT_EQ(RpmScaleK(c.maxRpm), c.k);
    const PerformanceGraph g = Draw();
    EXPECT_DOUBLE_EQ(g.scale, 8640 / c.k);
    EXPECT_EQ(BottomLabels(g.frame), c.labels);
    const double step = c.k == 2.5 ? 1728 : c.k == 3.0 ? 1440 : c.k == 4.0 ? 1080 : 960;
    int ticks = 0, grid = 0;
    for (const auto* l : page().lines()) {
      if (l->x1 == l->x2 && l->y1 == g.frame.baselineY && l->width == 0 && l->colour == kBlack) {
        ++ticks;
        const int j = static_cast<int>((l->x1 - g.frame.originX) / step + 0.5);
        EXPECT_EQ(l->y2 - l->y1, j % 2 == 0 ? 150 : 75) << "tick " << j;
      }
      if (l->x1 == l->x2 && l->colour == pt::kGridGrey) {
        ++grid;
        EXPECT_EQ(l->y1, g.frame.topY);
        EXPECT_EQ(l->y2, g.frame.baselineY - 30);
      }
    }
    EXPECT_EQ(ticks, static_cast<int>(c.labels.size()));
    EXPECT_EQ(grid, c.verticalGrid);
  }
  // The first label is centred on the first tick; the origin has neither.
  arrays.maxRpm = 22000;
  const PerformanceGraph g = Draw();
  const TextItem* first = FindText(page(), "5,000");
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->x + metrics.width("5,000", first->font) / 2, 2300 + 1728);
  EXPECT_DOUBLE_EQ(first->y, g.frame.baselineY + 75 + 20);
}

TEST_F(PerformanceGraphTest, LeftAndRightAxisLabelsForBothTorqueUnits) {
  arrays.maxPower = 60;  // range 4500 stretched: 6 steps of 1625 twips
  PerformanceGraph g = Draw();
  auto left = SideLabels(0, g.frame.originX);
  std::vector<std::string> leftTexts;
  for (const auto* t : left) leftTexts.push_back(t->text);
  EXPECT_EQ(leftTexts, (std::vector<std::string>{"15", "30", "45", "60", "75", "90"}));
  const FontSpec label{"verdana", 6, true};
  // Right-aligned 30 twips left of the 150-twip tick, centred on the tick y.
  EXPECT_DOUBLE_EQ(left[0]->x + metrics.width("15", label), 2300 - 150 - 30);
  EXPECT_DOUBLE_EQ(left[0]->y, g.frame.baselineY - 1625 - 72);  // text height 144 \ 2
  auto right = SideLabels(g.frame.rightX, s.pageWidth());
  ASSERT_EQ(right.size(), 6u);
  EXPECT_EQ(right[0]->text, "0200");
  EXPECT_EQ(right[5]->text, "1200");
  EXPECT_EQ(right[0]->x, g.frame.rightX + 180);
  EXPECT_NE(FindText(page(), "Torque (grams/cm)"), nullptr);
  EXPECT_EQ(LinesIn(page(), pt::kGridGrey).size(), 4u + 6u);  // none on the right axis

  context.torqueUnit = TorqueUnit::Nmm;
  g = Draw();
  right = SideLabels(g.frame.rightX, s.pageWidth());
  ASSERT_EQ(right.size(), 6u);
  EXPECT_EQ(right[0]->text, "020");
  EXPECT_EQ(right[5]->text, "120");
  EXPECT_NE(FindText(page(), "Torque (Nmm)"), nullptr);
}

TEST_F(PerformanceGraphTest, VerticalRangeAndScale) {
  struct Case {
    double power, range;
  };
  const Case cases[] = {{0, 4500}, {89.9, 4500}, {90, 5250}, {179.9, 9750}, {194.9, 10500}, {299.999, 15750}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    const VerticalRange v = PerformanceVerticalRange(c.power);
    EXPECT_EQ(v.range, c.range);
    EXPECT_DOUBLE_EQ(v.S, 9750 / c.range);
  }
  arrays.maxPower = 299.999f;
  const PerformanceGraph g = Draw();
  ASSERT_TRUE(g.drawn);
  // Drawn at 21 steps of 15 W within the graph height, above the footer.
  EXPECT_EQ(g.frame.baselineY - g.frame.topY, 9750);
  EXPECT_LT(g.frame.baselineY + 500, 14200);
  EXPECT_NE(FindText(page(), "315"), nullptr);
  EXPECT_EQ(FindText(page(), "330"), nullptr);
}

TEST_F(PerformanceGraphTest, TooMuchPowerIsRefusedWithCode99) {
  arrays.maxPower = 300;
  Surface fresh{metrics};
  const ViewOutcome out = DrawPerformanceView(fresh, context, arrays);
  EXPECT_FALSE(out.drawn);
  EXPECT_EQ(out.resultCode, 99);
  EXPECT_EQ(out.performance.scale, 99);
  ASSERT_TRUE(out.refusal.has_value());
  EXPECT_EQ(out.refusal->title, "Quorvel SoftWare - The Rotalyx Machine II");
  EXPECT_EQ(out.refusal->text, "Please select a lower Data Display Voltage.\nCan not display this graph.");
  EXPECT_EQ(out.refusal->icon, MessageIcon::Critical);
  EXPECT_TRUE(fresh.document().pages.at(0).items.empty());
}

TEST_F(PerformanceGraphTest, LegendTitlesAndFooter) {
  const PerformanceGraph g = Draw();
  const TextItem* legend = FindText(page(), "Legend");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->x, 700);
  EXPECT_EQ(legend->y, g.frame.topY + 2000);
  const char* names[] = {"Amps ", "Effcy ", "Torque ", "Power "};
  const Rgb colours[] = {pt::kAmpsRed, pt::kEffcyGreen, pt::kTorqueOrange, pt::kPowerBlue};
  double y = legend->y + 300;
  for (int i = 0; i < 4; ++i) {
    const TextItem* t = FindText(page(), names[i]);
    ASSERT_NE(t, nullptr) << names[i];
    EXPECT_EQ(t->y, y);
    y += 200;
    auto swatch = LinesIn(page(), colours[i]);
    ASSERT_EQ(swatch.size(), 1u);
    EXPECT_DOUBLE_EQ(swatch[0]->x1, 700 + metrics.width(names[i], t->font));
    EXPECT_EQ(swatch[0]->x2, 1700);
  }
  const TextItem* title = FindText(page(), "Power, Amps, Efficiency & Torque vs. RPM");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->y, g.frame.topY - 1500);
  EXPECT_EQ(title->colour, pt::kGraphTitleBlue);
  const TextItem* id = FindText(page(), "ID: ");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->y, g.frame.topY - 1000);
  const TextItem* rpm = FindText(page(), "RPM");
  ASSERT_NE(rpm, nullptr);
  EXPECT_EQ(rpm->y, g.frame.baselineY + 500);
  bool footerRule = false;
  for (const auto* l : page().lines()) footerRule |= l->y1 == 14200 && l->y2 == 14200;
  EXPECT_TRUE(footerRule);
  const TextItem* notice = FindText(page(), pt::kFooterNotice);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->colour, pt::kNoticeColour);
  EXPECT_GT(notice->y, 14200);
}

TEST_F(PerformanceGraphTest, CurveSegmentConditions) {
  const int n = arrays.sampleCount;
  arrays.torqueCurve[1] = 0;
  arrays.torqueCurve[2] = -0.01f;
  arrays.powerCurve[10] = 0;
  PerformanceGraph g;
  const std::size_t from = DrawWithCurves(g);
  // Torque only towards points with torque above 0: 3..n-1.
  const auto torque = LinesFrom(page(), from, pt::kTorqueOrange);
  EXPECT_EQ(torque.size(), static_cast<std::size_t>(n - 3));
  const double xf = g.scale / 10000;
  ASSERT_FALSE(torque.empty());
  EXPECT_EQ(torque[0].x2, std::round(g.frame.ToX(arrays.rpmCurve[3] * xf)));
  EXPECT_EQ(torque[0].y2, std::round(g.frame.ToY(arrays.torqueCurve[3] * g.torqueFactor)));
  // Efficiency and power always; current from i = 2 where the power is above 0.
  EXPECT_EQ(LinesFrom(page(), from, pt::kEffcyGreen).size(), static_cast<std::size_t>(n));
  EXPECT_EQ(LinesFrom(page(), from, pt::kPowerBlue).size(), static_cast<std::size_t>(n));
  EXPECT_EQ(LinesFrom(page(), from, pt::kAmpsRed).size(),
            static_cast<std::size_t>(n - 3));  // 2..n-1 less i = 10
  const auto power = LinesFrom(page(), from, pt::kPowerBlue);
  EXPECT_EQ(power[0].x1, 2330);  // point 0 is the origin
  EXPECT_EQ(power[0].y1, g.frame.baselineY);
}

TEST_F(PerformanceGraphTest, NewtonMillimetreTorqueCurveIsScaledBy098) {
  context.torqueUnit = TorqueUnit::Nmm;
  PerformanceGraph g;
  const std::size_t from = DrawWithCurves(g);
  const auto torque = LinesFrom(page(), from, pt::kTorqueOrange);
  ASSERT_FALSE(torque.empty());
  EXPECT_EQ(torque[1].y2, std::round(g.frame.ToY(arrays.torqueCurve[2] * 0.98 * g.torqueFactor)));
}

TEST_F(PerformanceGraphTest, CorruptValuesDrawNothingForThosePointsAndStayInTheFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  arrays.rpmCurve[20] = nan;
  arrays.powerCurve[30] = inf;
  arrays.ampsCurve[40] = 1e30f;
  arrays.maxRpm = nan;
  arrays.sampleCount = 500;  // beyond the arrays: stops at the last point
  PerformanceGraph g;
  const std::size_t from = DrawWithCurves(g);
  ASSERT_TRUE(g.drawn);
  const auto& items = page().items;
  std::size_t curves = 0;
  for (std::size_t i = from; i < items.size(); ++i) {
    const auto* l = std::get_if<LineItem>(&items[i]);
    ASSERT_NE(l, nullptr);
    ++curves;
    for (double x : {l->x1, l->x2}) {
      EXPECT_GE(x, g.frame.originX);
      EXPECT_LE(x, g.frame.rightX);
    }
    for (double y : {l->y1, l->y2}) {
      EXPECT_GE(y, g.frame.topY);
      EXPECT_LE(y, g.frame.baselineY);
    }
  }
  EXPECT_GT(curves, 100u);
}

TEST_F(PerformanceGraphTest, BusySurfaceDrawsNothing) {
  s.StartDoc();
  s.setBusy(true);
  const PerformanceGraph g = DrawPerformanceGraph(s, context, arrays);
  EXPECT_FALSE(g.drawn);
  EXPECT_TRUE(page().items.empty());
  Surface busy{metrics};
  busy.setBusy(true);
  EXPECT_FALSE(DrawPerformanceView(busy, context, arrays).drawn);
  EXPECT_TRUE(busy.document().pages.empty());
}

}  // namespace
}  // namespace rotalyx
