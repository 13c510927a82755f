#pragma once
// What the two graphs share: the frame geometry, the value-to-page mapping,
// axes, ticks with their labels and grid lines, legend, titles and footer.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/surface.h"
#include "base/colour.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Curve points 0..n, n the point count kept inside the arrays.
inline int CurvePoints(const TestArrays& a) { return std::clamp<int>(a.sampleCount, 0, kArraySize - 1); }

inline constexpr double kLongTick = 150;
inline constexpr double kShortTick = 75;

struct GraphFrame {
  double originX = 0;    // x of the left axis
  double baselineY = 0;  // y of the horizontal axis
  double topY = 0;       // y of the top of the graph
  double rightX = 0;     // x of the right axis

  // A length along each axis to page coordinates (not yet rounded).
  double ToX(double x) const { return x + originX + 30; }
  double ToY(double y) const { return baselineY - y; }
};

// Three axis lines 30 twips wide, then pen width 0.
void DrawAxes(Surface& s, const GraphFrame& f);

// Horizontal axis tick hanging below the baseline at x with its label
// (centred with x - width/divisor computed by the caller as labelX).
void DrawBottomTick(Surface& s, const GraphFrame& f, double x, double length);
void PrintBottomLabel(Surface& s, const GraphFrame& f, double labelX, double tickLength,
                      const std::string& label);
// Left axis tick at y and its label right-aligned 30 twips left of the tick.
void DrawLeftTick(Surface& s, const GraphFrame& f, double y, double length, const std::string& label);
// Right axis tick (150 twips) at y and its label 30 twips right of it.
void DrawRightTick(Surface& s, const GraphFrame& f, double y, const std::string& label);
// Grey grid lines; the pen is black again afterwards.
void DrawVerticalGrid(Surface& s, const GraphFrame& f, double x);
void DrawHorizontalGrid(Surface& s, const GraphFrame& f, double y);

struct LegendEntry {
  std::string name;  // with its trailing space
  Rgb colour;
};
void DrawLegend(Surface& s, const GraphFrame& f, const std::vector<LegendEntry>& entries);

// Left and right axis titles above the axes, the horizontal one under the
// axis (no carriage return after it).
void DrawAxisTitles(Surface& s, const GraphFrame& f, const std::string& left, const std::string& right,
                    const std::string& bottom);
// Graph title and identification line above the graph.
void DrawGraphTitle(Surface& s, const GraphFrame& f, const std::string& title,
                    const std::string& shortDescription);
// Rule at footerY and the notice centred under it.
void DrawFooter(Surface& s, double footerY);

// Liang-Barsky clipping of a segment to the rectangle; false when nothing of
// it lies inside.
bool ClipToRect(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                double bottom);

// One curve segment with the pen as set: the points are rounded to whole
// twips and the segment is clipped to the graph frame. Segments with a value
// that is not a finite number are left out.
void DrawCurveSegment(Surface& s, const GraphFrame& f, double x0, double y0, double x1, double y1);

}  // namespace rotalyx
