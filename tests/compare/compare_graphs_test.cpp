#include "compare/compare_graphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "analysis/page_texts.h"
#include "compare/compare_messages.h"
#include "compare/compare_model.h"
#include "compare_fixtures.h"

namespace rotalyx {
namespace {

using testing::Lines;
using testing::MotorSet;
using testing::ThreeSets;
namespace ct = compare_text;
namespace pt = page_texts;

struct GeometryCase {
  double w, h;
  double powerOrigin, powerRight, powerBaseline;
  double timeRight, timeBaseline;
};

TEST(CompareGeometry, FrameForThreePictureSizes) {
  const GeometryCase cases[] = {
      // The reference picture uses the fixed sizes.
      {12000, 9090, 2180, 10820, 504 + 6825, 2300 + 8400, 504 + 6000},
      // Others scale: width by 8640/13000 (power) and 1.2 x 7000/13500 (time),
      // height by 6825/9090 and 6000/7650.
      {24000, 14000, 4524, 4524 + 24000 * 8640.0 / 13000, 504 + 14000 * 6825.0 / 9090,
       2300 + 1.2 * 24000 * 7000.0 / 13500, 504 + 14000 * 6000.0 / 7650},
      {15000, 10000, 3015, 3015 + 15000 * 8640.0 / 13000, 504 + 10000 * 6825.0 / 9090,
       2300 + 1.2 * 15000 * 7000.0 / 13500, 504 + 10000 * 6000.0 / 7650},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const CompareScales p = powerGraphScales(c.w, c.h, 60, 22000);
    EXPECT_DOUBLE_EQ(p.frame.topY, 504);
    EXPECT_NEAR(p.frame.originX, c.powerOrigin, 1e-6);
    EXPECT_NEAR(p.frame.rightX, c.powerRight, 1e-6);
    EXPECT_NEAR(p.frame.baselineY, c.powerBaseline, 1e-6);
    const CompareScales t = timeGraphScales(c.w, c.h, 22000);
    EXPECT_DOUBLE_EQ(t.frame.originX, 2300);
    EXPECT_NEAR(t.frame.rightX, c.timeRight, 1e-6);
    EXPECT_NEAR(t.frame.baselineY, c.timeBaseline, 1e-6);
    // Seven seconds across the time graph.
    EXPECT_NEAR(t.seconds * 7, t.frame.rightX - t.frame.originX, 1e-6);
  }
}

TEST(CompareGeometry, FullScales) {
  struct {
    double maxPower, watts;
  } power[] = {{10, 90}, {89.9, 90}, {90, 105}, {100, 105}, {104.9, 120}, {150, 165}, {299.999, 315}};
  for (const auto& c : power) {
    const CompareScales s = powerGraphScales(12000, 9090, c.maxPower, 22000);
    EXPECT_DOUBLE_EQ(s.fullScaleWatts, c.watts) << c.maxPower;
    // The full scale in watts fills the graph's height.
    EXPECT_NEAR(s.power * c.watts, 6825, 1e-6) << c.maxPower;
    // Torque: 0.2 kgf.cm per 15 W step, efficiency 1 % per watt.
    EXPECT_NEAR(s.torque * 0.2, s.power * 15, 1e-9);
    EXPECT_NEAR(s.efficiency * 0.01, s.power, 1e-9);
  }
  struct {
    double maxRpm, fullScale;
  } rpm[] = {
      {0, 30000},     {12000, 30000},  {29999, 30000}, {30000, 35000},
      {47000, 50000}, {99999, 100000}, {1e9, 100000},  {std::numeric_limits<double>::quiet_NaN(), 30000}};
  for (const auto& c : rpm) {
    const CompareScales s = timeGraphScales(12000, 9090, c.maxRpm);
    EXPECT_DOUBLE_EQ(s.fullScaleRpm, c.fullScale) << c.maxRpm;
    EXPECT_NEAR(s.rpm * c.fullScale, 6000, 1e-6) << c.maxRpm;
    // 100 units per amp: 10 A where 5,000 RPM is.
    EXPECT_NEAR(s.timeAmps * 10, s.rpm * 5000, 1e-9);
  }
}

// Curve segments of a colour: inside the frame's width and not grid lines
// (grid lines are grey too) or legend samples.
std::vector<std::size_t> CurveItems(const PageDocument& doc, const GraphFrame& f, Rgb colour) {
  std::vector<std::size_t> out;
  const auto& items = doc.pages.at(0).items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* l = std::get_if<LineItem>(&items[i]);
    if (!l || l->colour != colour || std::min(l->x1, l->x2) < f.originX) continue;
    const bool verticalGrid = l->x1 == l->x2 && l->y1 == f.topY;
    const bool horizontalGrid = l->y1 == l->y2 && l->x1 == f.originX + 30 && l->x2 == f.rightX;
    if (!verticalGrid && !horizontalGrid) out.push_back(i);
  }
  return out;
}

class CompareDrawing : public ::testing::Test {
 protected:
  CompareDrawing() : model(metrics, CompareOptions{}) {}
  CompareDrawing(CompareOptions options) : model(metrics, options) {}
  const Page& page() const { return model.document().pages.at(0); }
  // Labels of one font size printed in a band of y, left to right as drawn.
  std::vector<std::string> TextsIn(double top, double bottom, double size) const {
    std::vector<std::string> out;
    for (const auto* t : page().texts())
      if (t->y >= top && t->y < bottom && t->font.size == size) out.push_back(t->text);
    return out;
  }
  FixedTextMetrics metrics;
  CompareModel model;
};

TEST_F(CompareDrawing, PowerGraphLabelsAndTicks) {
  // 13001 twips: the RPM step is not a whole number of twips.
  model.setPictureSize(13001, 9090);
  model.openSets({MotorSet("A", 22000, 60)});
  const GraphFrame& f = model.scales().frame;
  EXPECT_EQ(TextsIn(f.baselineY, f.baselineY + 400, 6),
            (std::vector<std::string>{"5,000", "10,000", "15,000", "20,000", "25,000"}));
  // Left labels every 15 W up to the 90 W minimum, right ones in gr/cm.
  std::vector<std::string> left, right;
  for (const auto* t : page().texts()) {
    if (t->font.size != 6 || t->y >= f.baselineY) continue;
    (t->x < f.originX ? left : right).push_back(t->text);
  }
  EXPECT_EQ(left, (std::vector<std::string>{"15", "30", "45", "60", "75", "90"}));
  EXPECT_EQ(right, (std::vector<std::string>{"0200", "0400", "0600", "0800", "1000", "1200"}));
  // Ticks under the baseline: long at 10,000 and 20,000 only.
  std::vector<double> lengths;
  for (const auto* l : Lines(model.document(), kBlack))
    if (l->y1 == f.baselineY && l->x1 == l->x2 && l->y2 > l->y1) lengths.push_back(l->y2 - l->y1);
  EXPECT_EQ(lengths, (std::vector<double>{75, 150, 75, 150, 75}));
  EXPECT_TRUE(testing::FindText(page(), ct::kPowerLeftTitle));
  EXPECT_TRUE(testing::FindText(page(), ct::kTorqueTitleGrams));
  EXPECT_TRUE(testing::FindText(page(), "Voltage: 5.00"));
  EXPECT_EQ(model.document().background, ct::kBackground);
  EXPECT_EQ(model.document().width, 13001);
}

class CompareDrawingNmm : public CompareDrawing {
 protected:
  CompareDrawingNmm() : CompareDrawing(CompareOptions{5, TorqueUnit::Nmm, 26, false, false, {}}) {}
};

TEST_F(CompareDrawingNmm, TimeGraphLabelsTicksAndTorqueUnit) {
  model.setPictureSize(24000, 14000);
  model.openSets({MotorSet("A", 32000, 60)});
  ASSERT_EQ(model.currentGraph(), CompareGraph::AmpsRpm);
  const GraphFrame& f = model.scales().frame;
  std::vector<std::string> left, right;
  std::vector<double> leftTicks;
  for (const auto* t : page().texts()) {
    if (t->font.size != 6 || t->y >= f.baselineY) continue;
    (t->x < f.originX ? left : right).push_back(t->text);
  }
  for (const auto* l : Lines(model.document(), kBlack))
    if (l->x2 == f.originX && l->y1 == l->y2 && l->x1 < l->x2) leftTicks.push_back(l->x2 - l->x1);
  EXPECT_EQ(left, (std::vector<std::string>{"5k", "10k", "15k", "20k", "25k", "30k", "35k"}));
  EXPECT_EQ(right, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70"}));
  EXPECT_EQ(leftTicks, (std::vector<double>{75, 150, 75, 150, 75, 150, 75}));
  EXPECT_EQ(TextsIn(f.baselineY, f.baselineY + 400, 6),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_TRUE(testing::FindText(page(), ct::kTimeAxisTitle));
  // The power graph follows the torque unit.
  model.showPowerGraph();
  EXPECT_TRUE(testing::FindText(page(), ct::kTorqueTitleNmm));
  EXPECT_TRUE(testing::FindText(page(), "020"));
}

TEST_F(CompareDrawing, SegmentColoursWithAndWithoutAPick) {
  model.openSets(ThreeSets());
  const GraphFrame f = model.scales().frame;
  const Rgb colours[] = {pt::kPowerBlue, pt::kAmpsRed, pt::kTorqueOrange, pt::kEffcyGreen};
  std::size_t allColour = 0;
  for (Rgb c : colours) allColour += CurveItems(model.document(), f, c).size();
  const std::size_t powerPerSet = CurveItems(model.document(), f, pt::kPowerBlue).size() / 3;
  // 70 points: 70 power segments per set, every set in colour.
  EXPECT_EQ(powerPerSet, 70u);
  EXPECT_TRUE(CurveItems(model.document(), f, ct::kGrey).empty());

  // Pick the second set on its legend row: the marker shows at once, the
  // curves change with the next redraw.
  const LegendRow row = model.legendRows().at(1);
  EXPECT_EQ(model.press(row.rect.left + 10, row.rect.top + 10, true), PressKind::Picked);
  EXPECT_EQ(model.picked(), 1);
  EXPECT_TRUE(model.sticks().empty());
  const auto markers = testing::TextsWith(page(), ct::kPickMarker);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->colour, ct::kPickRed);
  EXPECT_DOUBLE_EQ(markers[0]->y, row.markerY);
  EXPECT_EQ(CurveItems(model.document(), f, pt::kPowerBlue).size(), 3 * powerPerSet);

  ASSERT_FALSE(model.showPowerGraph());
  std::size_t colour = 0, firstColour = SIZE_MAX;
  for (Rgb c : colours) {
    const auto items = CurveItems(model.document(), f, c);
    colour += items.size();
    if (!items.empty()) firstColour = std::min(firstColour, items.front());
  }
  const auto grey = CurveItems(model.document(), f, ct::kGrey);
  // One set in colour, two in grey, and the picked one drawn last.
  EXPECT_EQ(CurveItems(model.document(), f, pt::kPowerBlue).size(), powerPerSet);
  EXPECT_EQ(colour + grey.size(), allColour);
  EXPECT_LT(colour, allColour / 2);
  ASSERT_FALSE(grey.empty());
  EXPECT_GT(firstColour, grey.back());
  EXPECT_EQ(testing::TextsWith(page(), ct::kPickMarker).size(), 1u);
}

TEST_F(CompareDrawing, LegendRowsCutNamesAndTooltips) {
  const std::string longName(120, 'W');
  model.openSets({MotorSet(longName), MotorSet("Short"), MotorSet("")});
  const auto& rows = model.legendRows();
  ASSERT_EQ(rows.size(), 3u);
  const GraphFrame& f = model.scales().frame;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each row is a rectangle of its own, left of the axis labels.
    EXPECT_LT(rows[i].rect.right, f.originX - kLongTick - 30);
    if (i > 0) {
      EXPECT_GE(rows[i].rect.top, rows[i - 1].rect.bottom);
    }
  }
  // A name too long for the room is cut at its end and says so with "…".
  const std::string ellipsis = "\u2026";
  ASSERT_GT(rows[0].shownName.size(), ellipsis.size());
  EXPECT_EQ(rows[0].shownName.substr(rows[0].shownName.size() - ellipsis.size()), ellipsis);
  const std::string kept = rows[0].shownName.substr(0, rows[0].shownName.size() - ellipsis.size());
  EXPECT_LT(kept.size(), longName.size());
  EXPECT_EQ(longName.rfind(kept, 0), 0u);
  EXPECT_EQ(rows[1].shownName, "Short");
  EXPECT_EQ(rows[2].shownName, "");
  // The tooltip keeps the whole name, after one space; elsewhere none.
  EXPECT_EQ(model.tooltipAt(rows[0].rect.left + 5, rows[0].rect.top + 5), " " + longName);
  EXPECT_EQ(model.tooltipAt(rows[2].rect.left + 5, rows[2].rect.top + 5), " ");
  EXPECT_EQ(model.tooltipAt(f.originX + 500, rows[0].rect.top + 5), "");
  // A mouse move draws nothing.
  const int full = model.fullRedraws(), overlay = model.overlayRedraws();
  for (int i = 0; i < 100; ++i) model.tooltipAt(800 + i, rows[1].rect.top + 5);
  EXPECT_EQ(model.fullRedraws(), full);
  EXPECT_EQ(model.overlayRedraws(), overlay);
  // A click in the graph at a legend row's height is a stick, not a pick.
  EXPECT_EQ(model.press(f.originX + 500, rows[1].rect.top + 5, true), PressKind::Stick);
  EXPECT_FALSE(model.picked());
}

TEST_F(CompareDrawing, SticksAreDashedAndErased) {
  model.openSets(ThreeSets());
  const GraphFrame f = model.scales().frame;
  EXPECT_EQ(model.press(f.originX + 1000, f.topY + 1000, true), PressKind::Stick);
  EXPECT_EQ(model.press(f.originX + 3000, f.baselineY - 10, true), PressKind::Stick);
  // Outside the graph: nothing.
  EXPECT_EQ(model.press(f.rightX + 100, f.topY + 1000, true), PressKind::None);
  const auto sticks = Lines(model.document(), ct::kStickGrey);
  ASSERT_EQ(sticks.size(), 2u);
  for (const auto* l : sticks) {
    EXPECT_EQ(l->style, LineStyle::Dashed);
    EXPECT_EQ(l->x1, l->x2);
    EXPECT_GT(l->y1, f.topY);
    EXPECT_LT(l->y2, f.baselineY);
  }
  EXPECT_DOUBLE_EQ(sticks[0]->x1, f.originX + 1000);
  model.eraseSticks();
  EXPECT_TRUE(Lines(model.document(), ct::kStickGrey).empty());
  model.press(f.originX + 1000, f.topY + 1000, true);
  model.showAmpsRpmGraph();
  EXPECT_TRUE(Lines(model.document(), ct::kStickGrey).empty());
  // Every other line is solid.
  for (const auto* l : model.document().pages[0].lines()) EXPECT_EQ(l->style, LineStyle::Solid);
}

TEST_F(CompareDrawing, CurvesStayInsideTheFrame) {
  // 60,000 RPM runs past the 45,000 of the widest RPM axis; a corrupt set
  // with a huge RPM and power stays bounded on the time graph.
  CompareSet fast = MotorSet("Fast", 60000, 80);
  CompareSet corrupt = MotorSet("Corrupt", 60000, 80);
  corrupt.rpm[10] = 1e30f;
  corrupt.maxRpm = 1e30f;
  model.openSets({fast, corrupt});
  auto inside = [&] {
    const GraphFrame& f = model.scales().frame;
    for (Rgb c : {pt::kPowerBlue, pt::kAmpsRed, pt::kTorqueOrange, pt::kEffcyGreen})
      for (const auto* l : Lines(model.document(), c)) {
        if (std::max(l->x1, l->x2) <= kCompareLegendX + 1000) continue;  // the legend's samples
        if (l->x1 < f.originX || std::max(l->x1, l->x2) > f.rightX) return false;
        if (std::min(l->y1, l->y2) < f.topY || std::max(l->y1, l->y2) > f.baselineY) return false;
      }
    return true;
  };
  EXPECT_TRUE(inside());
  model.showAmpsRpmGraph();
  EXPECT_TRUE(inside());
  EXPECT_DOUBLE_EQ(model.scales().fullScaleRpm, kMaxFullScaleRpm);
  EXPECT_LT(model.document().pages[0].items.size(), 5000u);
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

using testing::MotorSet;
namespace ct2 = compare_text;
namespace pt2 = page_texts;

TEST(SetLooks, ColoursAndStrokesPerSetWithAndWithoutAPick) {
  const CurveLook solid{pt2::kPowerBlue, Stroke::Solid};
  struct Case {
    int set;
    bool colourEach, inColour;
    SetLook look;
  } cases[] = {
      // Without a colour each: the graphs' own colours, all solid, whatever the set.
      {0,
       false,
       true,
       {solid, {pt2::kAmpsRed}, {pt2::kTorqueOrange}, {pt2::kEffcyGreen}, {pt2::kRpmBlue}, {pt2::kAmpsRed}}},
      {7,
       false,
       true,
       {solid, {pt2::kAmpsRed}, {pt2::kTorqueOrange}, {pt2::kEffcyGreen}, {pt2::kRpmBlue}, {pt2::kAmpsRed}}},
      // With it: the set's colour, the curves told apart by their strokes.
      {0,
       true,
       true,
       {{kSetPalette[0], Stroke::Solid},
        {kSetPalette[0], Stroke::Dashed},
        {kSetPalette[0], Stroke::DashDot},
        {kSetPalette[0], Stroke::Dotted},
        {kSetPalette[0], Stroke::Solid},
        {kSetPalette[0], Stroke::Dashed}}},
      {11,
       true,
       true,
       {{kSetPalette[11], Stroke::Solid},
        {kSetPalette[11], Stroke::Dashed},
        {kSetPalette[11], Stroke::DashDot},
        {kSetPalette[11], Stroke::Dotted},
        {kSetPalette[11], Stroke::Solid},
        {kSetPalette[11], Stroke::Dashed}}},
      // Not the picked set: grey, keeping the strokes.
      {3,
       true,
       false,
       {{ct2::kGrey, Stroke::Solid},
        {ct2::kGrey, Stroke::Dashed},
        {ct2::kGrey, Stroke::DashDot},
        {ct2::kGrey, Stroke::Dotted},
        {ct2::kGrey, Stroke::Solid},
        {ct2::kGrey, Stroke::Dashed}}},
      {3, false, false, {{ct2::kGrey}, {ct2::kGrey}, {ct2::kGrey}, {ct2::kGrey}, {ct2::kGrey}, {ct2::kGrey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const SetLook l = setLook(c.set, c.colourEach, c.inColour);
    EXPECT_EQ(l.power, c.look.power);
    EXPECT_EQ(l.amps, c.look.amps);
    EXPECT_EQ(l.torque, c.look.torque);
    EXPECT_EQ(l.efficiency, c.look.efficiency);
    EXPECT_EQ(l.rpm, c.look.rpm);
    EXPECT_EQ(l.timeAmps, c.look.timeAmps);
  }
}

// CIELAB of an sRGB colour as seen with a colour-vision deficiency (the
// simulation matrices of Machado, Oliveira and Fernandes, severity 1).
struct Lab {
  double l, a, b;
};
Lab Seen(Rgb c, const double (&m)[3][3]) {
  auto lin = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double in[3] = {lin(c.r), lin(c.g), lin(c.b)};
  double rgb[3];
  for (int i = 0; i < 3; ++i)
    rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(SetPalette, TwelveColoursApartForTheCommonDeficienciesAndOnWhite) {
  const double normal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double protan[3][3] = {
      {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
  const double deutan[3][3] = {
      {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  const double tritan[3][3] = {
      {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
  std::vector<Rgb> colours(kSetPalette.begin(), kSetPalette.end());
  colours.push_back(ct2::kGrey);  // the sets a pick leaves
  for (const auto* m : {&normal, &protan, &deutan, &tritan}) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const Lab a = Seen(colours[i], *m);
      // Each set's colour shows on a white page and on the picture's grey.
      for (Rgb page : {kWhite, ct2::kBackground}) {
        if (i >= kSetPalette.size()) break;
        const Lab p = Seen(page, *m);
        EXPECT_GT(std::hypot(a.l - p.l, a.a - p.a, a.b - p.b), 20) << i;
      }
      for (std::size_t j = i + 1; j < colours.size(); ++j) {
        const Lab b = Seen(colours[j], *m);
        // Colour differences (CIE76) of 12 and more: plainly two colours.
        EXPECT_GT(std::hypot(a.l - b.l, a.a - b.a, a.b - b.b), 12) << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(setColour(12), setColour(0));
}

class ColouredDrawing : public ::testing::Test {
 protected:
  ColouredDrawing() : model(metrics, Options()) {}
  static CompareOptions Options() {
    CompareOptions o;
    o.colourEach = true;
    return o;
  }
  FixedTextMetrics metrics;
  CompareModel model;
};

TEST_F(ColouredDrawing, EachSetInItsColourAndThePickedOneAloneWithAPick) {
  model.openSets(testing::ThreeSets());
  const Page& page = model.document().pages.at(0);
  std::vector<std::size_t> counts;
  for (int i = 0; i < 3; ++i) {
    counts.push_back(testing::LinesIn(page, setColour(i)).size());
    EXPECT_GT(counts.back(), 100u) << i;  // four curves, some in dashes and dots
  }
  // None of the graphs' own colours is left on the curves.
  for (Rgb own : {pt2::kPowerBlue, pt2::kAmpsRed, pt2::kEffcyGreen, pt2::kTorqueOrange})
    EXPECT_TRUE(testing::LinesIn(page, own).empty());
  // The legend: each name beside a sample of its colour, and the curves'
  // strokes in black.
  const auto& rows = model.legendRows();
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    bool sample = false;
    for (const auto* l : testing::LinesIn(page, setColour(i)))
      sample |= l->y1 == l->y2 && l->y1 > rows[i].rect.top && l->y1 < rows[i].rect.bottom && l->width > 0;
    EXPECT_TRUE(sample) << i;
  }
  // A pick: the picked set in its colour, the others grey.
  ASSERT_EQ(model.press(rows[1].rect.left + 10, rows[1].rect.top + 10, true), PressKind::Picked);
  model.showPowerGraph();
  const Page& picked = model.document().pages.at(0);
  EXPECT_EQ(testing::LinesIn(picked, setColour(1)).size(), counts[1]);
  for (int i : {0, 2}) {
    // Only the legend's sample keeps the colour of a set not picked.
    EXPECT_EQ(testing::LinesIn(picked, setColour(i)).size(), 1u) << i;
  }
  // Dashed, dotted and dash-dot curves: runs of pieces shorter than a step.
  model.showAmpsRpmGraph();
  std::size_t shortPieces = 0;
  for (const auto* l : testing::LinesIn(model.document().pages.at(0), setColour(1)))
    if (std::hypot(l->x2 - l->x1, l->y2 - l->y1) <= 151) ++shortPieces;
  EXPECT_GT(shortPieces, 50u);
}

TEST_F(ColouredDrawing, OffKeepsTheGraphsOwnLook) {
  CompareModel plain(metrics, CompareOptions{});
  plain.openSets(testing::ThreeSets());
  model.openSets(testing::ThreeSets());
  model.setColourEach(false);
  // Item for item the same picture.
  const auto& a = plain.document().pages.at(0).items;
  const auto& b = model.document().pages.at(0).items;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto* la = std::get_if<LineItem>(&a[i]);
    const auto* lb = std::get_if<LineItem>(&b[i]);
    ASSERT_EQ(la == nullptr, lb == nullptr) << i;
    if (la) {
      EXPECT_EQ(la->colour, lb->colour) << i;
      EXPECT_EQ(la->x1, lb->x1) << i;
      EXPECT_EQ(la->y2, lb->y2) << i;
    }
  }
}

struct LegendCase {
  const char* what;
  double width, height;  // the picture, twips
  CompareGraph graph;
  bool whole;  // the 30-character name shows whole
  bool right;  // in the free area right of the graph
};

TEST(CompareLegend, RoomForNamesAtTwoWindowSizes) {
  // The picture of the maximised window at 1366 x 768 (15 twips a pixel), and
  // of a 1024 x 720 window.
  const LegendCase cases[] = {
      {"1366 x 768, power graph", 1366 * 15, 660 * 15, CompareGraph::Power, true, false},
      {"1366 x 768, time graph", 1366 * 15, 660 * 15, CompareGraph::AmpsRpm, true, true},
      {"1024 x 720, power graph", 1024 * 15, 620 * 15, CompareGraph::Power, false, false},
      {"1024 x 720, time graph", 1024 * 15, 620 * 15, CompareGraph::AmpsRpm, true, true},
  };
  const std::string thirty = "Stock 6000 Kv, run 3 (warm) #1";
  ASSERT_EQ(thirty.size(), 30u);
  for (bool colourEach : {false, true}) {
    for (const LegendCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (colourEach ? ", colours" : ""));
      FixedTextMetrics metrics;
      CompareOptions o;
      o.colourEach = colourEach;
      o.powerFirst = c.graph == CompareGraph::Power;
      CompareModel model(metrics, o);
      model.setPictureSize(c.width, c.height);
      model.openSets({MotorSet(thirty, 22000, 60, 1), MotorSet("Short", 24000, 65, 2)});
      const auto& rows = model.legendRows();
      ASSERT_EQ(rows.size(), 2u);
      const GraphFrame& f = model.scales().frame;
      EXPECT_EQ(rows[0].right, c.right);
      EXPECT_EQ(rows[0].shownName == thirty, c.whole) << rows[0].shownName;
      if (!c.whole) {
        EXPECT_EQ(rows[0].shownName.substr(rows[0].shownName.size() - 3), "\u2026");
        EXPECT_EQ(thirty.rfind(rows[0].shownName.substr(0, rows[0].shownName.size() - 3), 0), 0u);
      }
      EXPECT_EQ(rows[1].shownName, "Short");
      for (const LegendRow& row : rows) {
        // Clear of the graph and inside the picture.
        if (row.right)
          EXPECT_GT(row.rect.left, f.rightX + kLongTick);
        else
          EXPECT_LT(row.rect.right, f.originX - kLongTick - 30);
        EXPECT_LE(row.rect.right, c.width);
        // The tooltip keeps the whole name.
        EXPECT_EQ(model.tooltipAt(row.rect.left + 5, row.rect.top + 5)[0], ' ');
      }
      EXPECT_EQ(model.tooltipAt(rows[0].rect.right - 5, rows[0].rect.top + 5), " " + thirty);
      // The printed name is the shown one.
      EXPECT_TRUE(testing::FindText(model.document().pages.at(0), rows[0].shownName));
    }
  }
}

}  // namespace
}  // namespace rotalyx
