#pragma once
// The drawn views as whole documents: what the analysis window, the
// command line and the benchmark call. Each starts a new document on the
// surface (PrepareSurface), draws the view and leaves it complete.

#include <optional>

#include "analysis/page_context.h"
#include "analysis/performance_graph.h"
#include "analysis/result_sheets.h"
#include "analysis/surface.h"
#include "analysis/time_graph.h"
#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "motor/motor_fit.h"

namespace rotalyx {

enum class PageView { Performance = 1, Time = 2, Sheets = 3, MotorConstants = 4 };

// What the motor model adds to the views: its fit of the loaded test (the
// Motor Constants view shows it) and whether the performance graph carries
// the model's power curve, dashed.
struct MotorPages {
  const motor::MotorFit* fit = nullptr;
  bool powerOverlay = false;
};

// Starts a new document (zero margins, page-absolute twips); false when the
// surface is still busy, and then nothing else happens.
bool PrepareSurface(Surface& surface);

struct ViewOutcome {
  bool drawn = false;
  // Result code 99: the performance graph refused (the message to show is in
  // `refusal`); the window goes back to its results menu page.
  int resultCode = 0;
  std::optional<Message> refusal;
  bool twoPages = false;  // result sheets only
  PerformanceGraph performance;
  TimeGraph time;
};

// The performance graph: the frame, the document ended, the curves over page 1
// (with the model's power curve when asked and a fit is given).
ViewOutcome DrawPerformanceView(Surface& surface, const PageContext& context, const TestArrays& arrays,
                                const MotorPages& model = {});
// The time graph with the curves of the display choice (Normal unless a live
// run's user chose otherwise).
ViewOutcome DrawTimeView(Surface& surface, const PageContext& context, const TestArrays& arrays,
                         TimeDisplay display = TimeDisplay::Normal);
ViewOutcome DrawSheetsView(Surface& surface, const PageContext& context, const TestArrays& arrays);
// The motor constants of the fit beside the measured figures, at the data
// voltage; not drawn without a fit.
ViewOutcome DrawMotorConstantsView(Surface& surface, const PageContext& context, const TestArrays& arrays,
                                   const motor::MotorFit* fit);
ViewOutcome DrawView(PageView view, Surface& surface, const PageContext& context, const TestArrays& arrays,
                     TimeDisplay display = TimeDisplay::Normal, const MotorPages& model = {});

// The analysis window's drawn views on one surface: draws a view, keeps what
// the time graph's curves need so a new display choice redraws only them, and
// remembers the current view for a redraw after a voltage change.
class PageViews {
 public:
  explicit PageViews(const TextMetrics& metrics) : surface_(metrics) {}

  ViewOutcome show(PageView view, const PageContext& context, const TestArrays& arrays,
                   TimeDisplay display = TimeDisplay::Normal, const MotorPages& model = {});
  // The display choice of the time graph changed: its curves are drawn again
  // (nothing happens unless the time graph is shown).
  void changeTimeDisplay(TimeDisplay display, const TestArrays& arrays);

  PageView currentView() const { return current_; }
  const PageDocument& document() const { return surface_.document(); }
  Surface& surface() { return surface_; }

 private:
  Surface surface_;
  PageView current_ = PageView::Performance;
  TimeGraph time_;
  bool timeShown_ = false;
};

}  // namespace rotalyx
