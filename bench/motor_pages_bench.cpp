// What the motor model adds to the analysis window's views, against the
// performance graph drawn without it in the same run: the fit of a live run
// (done once, when the Motor Constants view or the dashed curve is first
// asked for), the Motor Constants page, and the graph with the model's
// power curve. Target: the first Motor Constants view, fit included, within
// the 50 ms a view switch may take.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "analysis/dc_motor_run.h"
#include "analysis/page_views.h"
#include "analysis/text_metrics.h"
#include "motor/motor_view.h"

using namespace rotalyx;

namespace {

template <class F>
double MedianMs(int rounds, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 50;
  const TestArrays run = testing::DcMotorRun();
  FixedTextMetrics metrics;
  Surface surface(metrics);
  const PageContext context{"Bench", "12/24/2026 - 8:15:00 AM", "Stock 27T", TorqueUnit::Grams, {}};
  const motor::FitOptions options{run.flywheelFactor};
  motor::MotorFit fit = motor::fitLoadedTest(run, options);
  if (!fit.ok) {
    std::printf("motor pages bench: the bench run was refused: %s\n", fit.refusal.c_str());
    return 1;
  }

  const double baseline = MedianMs(kRounds, [&] { DrawPerformanceView(surface, context, run); });
  const double fitting = MedianMs(kRounds, [&] { fit = motor::fitLoadedTest(run, options); });
  const double constants = MedianMs(kRounds, [&] { DrawMotorConstantsView(surface, context, run, &fit); });
  const double overlay = MedianMs(kRounds, [&] {
    DrawPerformanceView(surface, context, run, MotorPages{&fit, true});
  });
  const double firstView = fitting + constants;

  std::printf("motor pages bench: %d rounds, a live run, %d curve points\n", kRounds, run.sampleCount);
  std::printf("  baseline: performance graph drawn   %8.3f ms\n", baseline);
  std::printf("  fit of the live run's pairs         %8.3f ms  (%.1f x baseline)\n", fitting,
              fitting / baseline);
  std::printf("  Motor Constants page drawn          %8.3f ms  (%.1f x baseline)\n", constants,
              constants / baseline);
  std::printf("  graph with the model power curve    %8.3f ms  (%.1f x baseline)\n", overlay,
              overlay / baseline);
  std::printf("  target: first Motor Constants view (fit and page) <= 50 ms: %s (%.3f ms)\n",
              firstView <= 50 ? "met" : "NOT met", firstView);
  return firstView <= 50 ? 0 : 1;
}
