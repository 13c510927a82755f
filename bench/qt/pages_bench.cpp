// Time to draw the three views of a data set (performance graph, time graph,
// result sheets) and render each to a PDF, beside a baseline measured in the
// same run: one empty page rendered to a PDF. Target: the three views
// together in 0.5 s or less.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "../bench_figures.h"
#include "analysis/page_views.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/qt_text_metrics.h"

using namespace rotalyx;

namespace {

template <typename F>
double Seconds(int repeats, F f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  const TestArrays arrays = bench::motorRun();
  PageContext context;
  context.userName = "Bench";
  context.dateTime = "12/24/2026 - 3:00 AM";
  context.shortDescription = "Stock 27T, bench run";
  QtTextMetrics metrics;
  constexpr int kRepeats = 20;

  // Warm-up: fonts loaded and the PDF writer initialised once.
  {
    Surface s(metrics);
    DrawSheetsView(s, context, arrays);
    WritePdf(s.document(), dir.filePath("warm.pdf"));
  }

  PageDocument empty;
  empty.pages.emplace_back();
  const double baseline = Seconds(kRepeats, [&] { WritePdf(empty, dir.filePath("empty.pdf")); });

  double draw = 0;
  const double total = Seconds(kRepeats, [&] {
    for (PageView view : {PageView::Performance, PageView::Time, PageView::Sheets}) {
      const auto t0 = std::chrono::steady_clock::now();
      Surface s(metrics);
      DrawView(view, s, context, arrays);
      draw += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      WritePdf(s.document(), dir.filePath(QString("view%1.pdf").arg(static_cast<int>(view))));
    }
  });
  draw /= kRepeats;

  std::printf("pages bench: %d repeats, data set of %d points\n", kRepeats, arrays.sampleCount);
  std::printf("  baseline (empty page to PDF):        %8.2f ms\n", baseline * 1e3);
  std::printf("  three views drawn:                   %8.2f ms\n", draw * 1e3);
  std::printf("  three views drawn and written to PDF: %7.2f ms  (%.1f x baseline)\n", total * 1e3,
              total / baseline);
  std::printf("  target <= 500 ms: %s\n", total <= 0.5 ? "met" : "NOT met");
  return total <= 0.5 ? 0 : 1;
}
