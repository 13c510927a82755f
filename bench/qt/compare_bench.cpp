// The comparison window with 12 data sets: the time to open it (load and
// recompute every set, draw the first graph, paint it offscreen, build the
// table) and the time of a redraw (Views menu, Erase Sticks, a pick, each
// painted), beside a baseline measured in the same run: one empty page of the
// picture's size painted. A mouse move must not redraw at all.
// Targets: open <= 50 ms, redraw <= 16 ms.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../../tests/support/sample_motors.h"
#include "../bench_figures.h"
#include "analysis/qt/page_renderer.h"
#include "compare/qt/compare_picture.h"
#include "compare/qt/motor_data_compare.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/quiet_dialogs.h"

using namespace rotalyx;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The picture painted as the window paints it, into an image of its size.
void Paint(ComparePicture* picture, QImage& image) {
  QPainter painter(&image);
  picture->render(&painter);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  const std::string data = (root / "allData.abc").string();
  std::vector<int32_t> records;
  for (int i = 0; i < 12; ++i) {
    rotalyx::testing::DcMotor m{22000.0 + 1500 * i, 80.0 + 5 * i, 5, 0.9 + 0.05 * i};
    AppendDataSet(
        data, rotalyx::testing::motorRecord(
                  "Oval One",
                  "Bench motor " + std::to_string(i + 1) + ", a long description of its wind and timing", m));
    records.push_back(i + 1);
  }
  MemorySettingsStore store;
  testing::QuietDialogs dialogs;  // a message here would be a fault: counted, never shown
  FileDataSetSource source(data);
  DiskTrackFile tracks(trackFilePath(root));
  ProgramState state(store, dialogs, source, tracks, root, data);
  constexpr int kRepeats = 30;

  std::vector<double> open, views, erase, pick, baseline;
  QImage image;
  for (int r = 0; r < kRepeats + 1; ++r) {
    MotorDataCompare window(state);
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();
    ComparePicture* picture = window.picture();
    image = QImage(picture->size(), QImage::Format_RGB32);

    // Baseline: one empty page of the picture's size painted.
    PageDocument empty;
    empty.width = window.model().pictureWidth();
    empty.height = window.model().pictureHeight();
    empty.pages.emplace_back();
    auto t0 = Clock::now();
    {
      QPainter painter(&image);
      RenderPage(painter, empty, 0, QRectF(0, 0, image.width(), image.height()));
    }
    const double base = Ms(t0);

    t0 = Clock::now();
    window.showMultiData(records);
    Paint(picture, image);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(400, 300), picture->mapToGlobal(QPointF(400, 300)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &right);
    const double opened = Ms(t0);

    t0 = Clock::now();
    window.showAmpsRpmGraph();
    Paint(picture, image);
    const double viewed = Ms(t0);

    t0 = Clock::now();
    window.eraseSticks();
    Paint(picture, image);
    const double erased = Ms(t0);

    const LegendRow row = window.model().legendRows().at(5);
    const double tpp = picture->twipsPerPixel();
    const QPointF at((row.rect.left + 20) / tpp, (row.rect.top + 20) / tpp);
    t0 = Clock::now();
    QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    Paint(picture, image);
    const double picked = Ms(t0);

    // Mouse moves over the legend and the graph: no redraw at all.
    const int full = window.model().fullRedraws(), overlay = window.model().overlayRedraws();
    for (int i = 0; i < 1000; ++i) window.model().tooltipAt(100.0 + i * 20, row.rect.top + 20);
    if (window.model().fullRedraws() != full || window.model().overlayRedraws() != overlay) {
      std::printf("a mouse move redrew the picture\n");
      return 1;
    }
    if (window.model().sets().size() != 12 || window.model().picked() != 5 || !window.model().tableShown() ||
        dialogs.messages != 0) {
      std::printf("the comparison did not open as expected\n");
      return 1;
    }
    if (r == 0) continue;  // warm-up: fonts loaded once
    baseline.push_back(base);
    open.push_back(opened);
    views.push_back(viewed);
    erase.push_back(erased);
    pick.push_back(picked);
  }
  const double b = bench::median(baseline), o = bench::median(open), v = bench::median(views),
               e = bench::median(erase), p = bench::median(pick);
  const double redraw = std::max({v, e, p});
  std::printf("compare bench: 12 data sets, picture %dx%d px, median of %d\n", image.width(), image.height(),
              kRepeats);
  std::printf("  baseline (empty page painted):         %7.2f ms\n", b);
  std::printf("  open (load, compute, draw, paint, table): %5.2f ms  (%.1f x baseline)\n", o, o / b);
  std::printf("  redraw: Amps/RPM Graph                 %7.2f ms  (%.1f x baseline)\n", v, v / b);
  std::printf("  redraw: Erase Sticks                   %7.2f ms  (%.1f x baseline)\n", e, e / b);
  std::printf("  redraw: a pick                         %7.2f ms  (%.1f x baseline)\n", p, p / b);
  std::printf("  mouse moves: 1000 tooltips, 0 redraws\n");
  const bool met = o <= 50 && redraw <= 16;
  std::printf("  targets open <= 50 ms, redraw <= 16 ms: %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
