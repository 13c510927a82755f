#include "analysis/page_views.h"

#include "analysis/motor_constants_page.h"

namespace rotalyx {

bool PrepareSurface(Surface& s) {
  if (s.busy()) return false;
  s.StartDoc();
  return true;
}

ViewOutcome DrawPerformanceView(Surface& s, const PageContext& context, const TestArrays& arrays,
                                const MotorPages& model) {
  ViewOutcome out;
  if (!PrepareSurface(s)) return out;
  out.performance = DrawPerformanceGraph(s, context, arrays);
  if (out.performance.scale == kCannotDraw) {
    out.resultCode = static_cast<int>(kCannotDraw);
    out.refusal = out.performance.refusal;
    s.EndDoc();
    return out;
  }
  s.EndDoc();
  PlotPerformanceCurves(s, arrays, out.performance);
  if (model.powerOverlay && model.fit) {
    // The model's curve runs to the end of the RPM axis at the most.
    const double rpmLimit = RpmScaleK(arrays.maxRpm) * 10000;
    PlotModelPowerCurve(s, out.performance, motor::powerOverlay(*model.fit, arrays.dataVoltage, rpmLimit));
  }
  out.drawn = out.performance.drawn;
  return out;
}

ViewOutcome DrawTimeView(Surface& s, const PageContext& context, const TestArrays& arrays,
                         TimeDisplay display) {
  ViewOutcome out;
  if (!PrepareSurface(s)) return out;
  out.time = DrawTimeGraph(s, context, arrays, display);
  out.drawn = out.time.drawn;
  return out;
}

ViewOutcome DrawSheetsView(Surface& s, const PageContext& context, const TestArrays& arrays) {
  ViewOutcome out;
  const ResultSheets r = DrawResultSheets(s, context, arrays);
  out.drawn = r.drawn;
  out.twoPages = r.twoPages;
  return out;
}

ViewOutcome DrawMotorConstantsView(Surface& s, const PageContext& context, const TestArrays& arrays,
                                   const motor::MotorFit* fit) {
  ViewOutcome out;
  if (!fit) return out;
  out.drawn = DrawMotorConstantsPage(s, context, arrays,
                                     motor::motorConstantsLines(*fit, arrays, arrays.dataVoltage));
  return out;
}

ViewOutcome DrawView(PageView view, Surface& s, const PageContext& context, const TestArrays& arrays,
                     TimeDisplay display, const MotorPages& model) {
  switch (view) {
    case PageView::Performance:
      return DrawPerformanceView(s, context, arrays, model);
    case PageView::Time:
      return DrawTimeView(s, context, arrays, display);
    case PageView::Sheets:
      return DrawSheetsView(s, context, arrays);
    case PageView::MotorConstants:
      return DrawMotorConstantsView(s, context, arrays, model.fit);
  }
  return {};
}

ViewOutcome PageViews::show(PageView view, const PageContext& context, const TestArrays& arrays,
                            TimeDisplay display, const MotorPages& model) {
  ViewOutcome out = DrawView(view, surface_, context, arrays, display, model);
  if (out.drawn) current_ = view;
  timeShown_ = out.drawn && view == PageView::Time;
  if (timeShown_) time_ = out.time;
  return out;
}

void PageViews::changeTimeDisplay(TimeDisplay display, const TestArrays& arrays) {
  if (timeShown_) PlotTimeCurves(surface_, arrays, time_, display, 1.2);
}

}  // namespace rotalyx
