#pragma once
// The two comparison graphs drawn on the window's picture: power, current,
// efficiency and torque against RPM, or RPM and current against time, one
// set of curves per compared data set, with the legend that names them.
// Everything is in twips of the picture, whose size the window gives.

#include <array>
#include <string>
#include <vector>

#include "analysis/graph_frame.h"
#include "analysis/surface.h"
#include "calc/units.h"
#include "compare/compare_sets.h"

namespace rotalyx {

enum class CompareGraph { Power, AmpsRpm };

// A picture exactly this wide uses the fixed sizes; any other is scaled.
inline constexpr double kReferencePictureWidth = 12000;
inline constexpr double kCompareGraphTop = 504;
// The smallest full scales, so a small motor still fills the graph.
inline constexpr double kMinFullScaleWatts = 90;
inline constexpr double kMinFullScaleRpm = 30000;
// The largest RPM full scale of the time graph (a corrupt record's RPM would
// otherwise ask for millions of labels).
inline constexpr double kMaxFullScaleRpm = 100000;
inline constexpr double kCompareLegendX = 700;

struct CompareScales {
  GraphFrame frame;
  double S = 1;  // twips per scale unit
  // Power graph: twips per unit of each curve; full scale in watts; twips
  // per RPM along the bottom.
  double power = 0, amps = 0, efficiency = 0, torque = 0, rpmX = 0;
  double fullScaleWatts = 0;
  double k = 0;  // full scale of the RPM axis in 10,000 RPM
  // Time graph: twips per RPM up, per amp up, per second along.
  double rpm = 0, timeAmps = 0, seconds = 0;
  double fullScaleRpm = 0;
};

// Geometry and scales for a picture of w x h twips and the overall maxima.
CompareScales powerGraphScales(double w, double h, double overallMaxPower, double overallMaxRpm);
CompareScales timeGraphScales(double w, double h, double overallMaxRpm);

// "Colour Each Data Set": one colour for each compared set, in selection
// order. Twelve colours that stay apart for the common colour-vision
// deficiencies (red-weak, green-weak, blue-weak) and show on a white page:
// none is near another, nor the grey of the sets a pick leaves.
inline constexpr std::array<Rgb, kMaxComparedSets> kSetPalette{{
    {0, 114, 178},    // blue
    {213, 94, 0},     // vermilion
    {0, 158, 115},    // bluish green
    {204, 121, 167},  // reddish purple
    {230, 159, 0},    // orange
    {51, 34, 136},    // indigo
    {136, 34, 85},    // wine
    {86, 180, 233},   // sky blue
    {17, 119, 51},    // green
    {153, 153, 51},   // olive
    {0, 0, 0},        // black
    {102, 51, 0},     // brown
}};
// The colour of the set at 0-based position i.
Rgb setColour(int i);

// How a curve is stroked: with one colour for each set, the curves of a set
// are told apart by their strokes.
enum class Stroke { Solid, Dashed, Dotted, DashDot };
struct CurveLook {
  Rgb colour;
  Stroke stroke = Stroke::Solid;
  friend bool operator==(const CurveLook&, const CurveLook&) = default;
};
// Each curve of one set: in the power graph power, current, torque and
// efficiency; in the time graph RPM and current.
struct SetLook {
  CurveLook power, amps, torque, efficiency, rpm, timeAmps;
};
// The set at position i: without colours each, the graphs' own colours, all
// solid; with them, the set's colour in the strokes (power and RPM solid,
// current dashed, torque dash-dot, efficiency dotted). Grey when `inColour`
// is false (another set is picked).
SetLook setLook(int i, bool colourEach, bool inColour);

// A rectangle of the picture (legend rows, for the mouse).
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct LegendRow {
  std::string shownName;  // the name, cut with "..." to the legend's room
  Rect rect;
  double markerX = 0, markerY = 0;  // where the pick marker is printed
  bool right = false;               // in the free area right of the graph
};

// The text cut at its end, with "\u2026" after it, to fit `room` in the
// surface's current font; whole when it fits.
std::string cutWithEllipsis(const Surface& s, const std::string& text, double room);

struct CompareFrameInput {
  double pictureWidth = 0, pictureHeight = 0;
  double voltage = 5;
  TorqueUnit torqueUnit = TorqueUnit::Grams;
  double overallMaxPower = 0, overallMaxRpm = 0;
  bool colourEach = false;  // "Colour Each Data Set"
};

// Draws the frame (notice, axes, ticks, labels, grid, axis titles, legend)
// onto the surface's current document; returns the scales and the legend's
// rows, one per set.
CompareScales DrawComparePowerFrame(Surface& s, const CompareFrameInput& in,
                                    const std::vector<CompareSet>& sets, std::vector<LegendRow>& rows);
CompareScales DrawCompareTimeFrame(Surface& s, const CompareFrameInput& in,
                                   const std::vector<CompareSet>& sets, std::vector<LegendRow>& rows);

// A length along each axis to picture coordinates: x from the left axis, y
// up from the baseline, a y above the graph's height drawn on its top line.
double CToX(const GraphFrame& f, double x);
double CToY(const GraphFrame& f, double y);

// The curves of one set as `look` has them.
void PlotComparePower(Surface& s, const CompareScales& sc, const CompareSet& set, const SetLook& look,
                      TorqueUnit unit);
void PlotCompareTime(Surface& s, const CompareScales& sc, const CompareSet& set, const SetLook& look);

// A dashed marker line at x from just below the graph top to just above the
// baseline.
void DrawStick(Surface& s, const GraphFrame& f, double x);

}  // namespace rotalyx
