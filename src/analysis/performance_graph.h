#pragma once
// The performance graph: power, current, efficiency (left axis) and torque
// (right axis) against RPM. DrawPerformanceGraph draws the page as a new
// document's page 1; after the document is ended PlotPerformanceCurves draws
// the four curves over it.

#include <optional>

#include "analysis/graph_frame.h"
#include "analysis/page_context.h"
#include "analysis/surface.h"
#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// The scale value of a graph that cannot be drawn.
inline constexpr double kCannotDraw = 99;
// The highest maximum power the graph shows.
inline constexpr double kMaxGraphPower = 299.999;
// The graph's height in twips.
inline constexpr double kPerformanceGraphHeight = 9750;

// Full scale of the RPM axis in units of 10,000 RPM for a test's top speed.
double RpmScaleK(double maxRpm);

struct VerticalRange {
  double range = 0;  // twips the power range asks for at 50 twips per watt (4500 at the least)
  double S = 1;      // scale of every vertical factor: the range drawn into 9750 twips
};
// Below 90 W the range is 4500; else the power rounded up to the next
// multiple of 15 W (by whole-number division), at 50 twips per watt.
VerticalRange PerformanceVerticalRange(double maxPower);

struct PerformanceGraph {
  bool drawn = false;
  // Twips per 10,000 RPM; kCannotDraw when the maximum power is too high.
  double scale = 0;
  std::optional<Message> refusal;
  GraphFrame frame;
  double S = 1;
  double powerFactor = 0, ampsFactor = 0, efficiencyFactor = 0, torqueFactor = 0;  // twips per unit
  TorqueUnit torqueUnit = TorqueUnit::Grams;
};

// Refuses (scale 99, the message to show, nothing drawn) when the maximum
// power is above 299.999 W; draws nothing when the surface is busy.
PerformanceGraph DrawPerformanceGraph(Surface& surface, const PageContext& context, const TestArrays& arrays);

// The curves over page 1 in the order torque, efficiency, current, power.
void PlotPerformanceCurves(Surface& surface, const TestArrays& arrays, const PerformanceGraph& graph);

}  // namespace rotalyx
