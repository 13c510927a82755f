#pragma once
// The time graph: RPM (left axis) and current (right axis) against the test
// time, with the raw samples of a live run on request.

#include "analysis/graph_frame.h"
#include "analysis/page_context.h"
#include "analysis/surface.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// The three display choices, in the order of their buttons.
enum class TimeDisplay { Normal = 0, RawOnly = 1, Both = 2 };

// The RPM axis keeps 0.2 twips per RPM up to this height; a faster motor's
// graph is drawn into it with every vertical scale shrunk alike, so the
// titles under the graph stay above the footer.
inline constexpr double kTimeGraphMaxHeight = 9000;

// The largest range drawn (100,000 RPM): a corrupt record's absurd top speed
// gets this scale, so the labels stay countable and the curves are clipped.
inline constexpr double kTimeGraphLargestRange = 20000;

struct TimeGraph {
  bool drawn = false;
  GraphFrame frame;
  double range = 0;  // twips the top speed asks for (6000 at the least)
  double V = 1;      // vertical shrink factor (1 unless the range is above kTimeGraphMaxHeight)
};

// Vertical range for a top speed: 6000 below 30,000 RPM, else the speed
// rounded up to the next 5,000 RPM at 0.2 twips per RPM (at most
// kTimeGraphLargestRange).
double TimeVerticalRange(double maxRpm);

// Draws the page as a new document's page 1 and then the curves of the
// display choice (PlotTimeCurves with the factor 1.2).
TimeGraph DrawTimeGraph(Surface& surface, const PageContext& context, const TestArrays& arrays,
                        TimeDisplay display);

// Ends the document and draws the curves of the display choice over page 1,
// in place of curves drawn there before.
void PlotTimeCurves(Surface& surface, const TestArrays& arrays, const TimeGraph& graph, TimeDisplay display,
                    double timeFactor = 1.2);

}  // namespace rotalyx
