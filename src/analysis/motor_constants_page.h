#pragma once
// The Motor Constants view as a page of its own, and the motor model's power
// curve drawn dashed over the performance graph. Both draw on the Surface, so
// the preview, the printer and the PDF show them as they show the other pages.

#include <string>
#include <vector>

#include "analysis/page_context.h"
#include "analysis/performance_graph.h"
#include "analysis/surface.h"
#include "calc/test_arrays.h"
#include "motor/motor_view.h"

namespace rotalyx {

// Where the lines of the view start and how wide they may run (twips).
inline constexpr double kConstantsLeft = 1440;
inline constexpr double kConstantsRight = kPageWidthTwips - 720;
// The dashed pen of the model's power curve (twips).
inline constexpr double kModelPowerPen = 15;

// Draws the page as a new document: the page header, the view's title and
// identification line, then `lines` (the first one is the title itself, as
// motorConstantsLines gives it) in a font of even character widths so their
// columns line up; a line too wide for the page goes on at a space on the
// next line, indented. The footer closes the page. False when the surface is
// busy (nothing drawn).
bool DrawMotorConstantsPage(Surface& surface, const PageContext& context, const TestArrays& arrays,
                            const std::vector<std::string>& lines);

// Over page 1 of a drawn performance graph: the points as a dashed curve in
// the power's blue, clipped to the graph's frame like the measured curves,
// and its legend entry "Model " under "Power ". Nothing when the graph was
// not drawn or there are fewer than two points.
void PlotModelPowerCurve(Surface& surface, const PerformanceGraph& graph,
                         const std::vector<motor::OverlayPoint>& points);

}  // namespace rotalyx
