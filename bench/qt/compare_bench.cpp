// The comparison window with 12 data sets: the time to open it (load and
// recompute every set, draw the first graph, paint it offscreen, build the
// table) and the time of a redraw (Views menu, Erase Sticks, a pick, each
// painted), beside a baseline measured in the same run: one empty page of the
// picture's size painted; with the graphs' own colours and with a colour for
// each set. A mouse move must not redraw at all.
// Then what `rotalyx-data compare --table` does with 12 sets of a data sets
// file of 1,000 and of 100,000 records (check the file, load and compute the
// sets, build the table): the larger file must cost no more than 1.5 times
// the smaller, since only the chosen records are read.
// Targets: open <= 50 ms, redraw <= 16 ms (either colouring); 100k / 1k <= 1.5.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "../../tests/support/sample_motors.h"
#include "../bench_figures.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/qt_text_metrics.h"
#include "compare/compare_messages.h"
#include "compare/compare_model.h"
#include "compare/qt/compare_picture.h"
#include "compare/qt/motor_data_compare.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "settings/settings_value.h"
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

struct WindowFigures {
  double baseline = 0, open = 0, views = 0, erase = 0, pick = 0;
  int width = 0, height = 0;
  bool ok = true;
};

// The window's figures, with or without a colour for each set.
WindowFigures TimeWindow(ProgramState& state, MemorySettingsStore& store, testing::QuietDialogs& dialogs,
                         const std::vector<int32_t>& records, bool colourEach) {
  store.SaveValue(compare_text::kColourEachSettingKey, settingFromBool(colourEach));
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
    WindowFigures f;
    if (window.model().fullRedraws() != full || window.model().overlayRedraws() != overlay) {
      std::printf("a mouse move redrew the picture\n");
      f.ok = false;
      return f;
    }
    if (window.model().sets().size() != 12 || window.model().picked() != 5 || !window.model().tableShown() ||
        window.model().options().colourEach != colourEach || dialogs.messages != 0) {
      std::printf("the comparison did not open as expected\n");
      f.ok = false;
      return f;
    }
    if (r == 0) continue;  // warm-up: fonts loaded once
    baseline.push_back(base);
    open.push_back(opened);
    views.push_back(viewed);
    erase.push_back(erased);
    pick.push_back(picked);
  }
  WindowFigures f;
  f.baseline = bench::median(baseline);
  f.open = bench::median(open);
  f.views = bench::median(views);
  f.erase = bench::median(erase);
  f.pick = bench::median(pick);
  f.width = image.width();
  f.height = image.height();
  return f;
}

bool PrintWindow(const WindowFigures& f, const char* colours) {
  const double b = f.baseline, o = f.open, v = f.views, e = f.erase, p = f.pick;
  const double redraw = std::max({v, e, p});
  std::printf("compare bench: 12 data sets, %s, picture %dx%d px, median of 30\n", colours, f.width,
              f.height);
  std::printf("  baseline (empty page painted):         %7.2f ms\n", b);
  std::printf("  open (load, compute, draw, paint, table): %5.2f ms  (%.1f x baseline)\n", o, o / b);
  std::printf("  redraw: Amps/RPM Graph                 %7.2f ms  (%.1f x baseline)\n", v, v / b);
  std::printf("  redraw: Erase Sticks                   %7.2f ms  (%.1f x baseline)\n", e, e / b);
  std::printf("  redraw: a pick                         %7.2f ms  (%.1f x baseline)\n", p, p / b);
  std::printf("  mouse moves: 1000 tooltips, 0 redraws\n");
  const bool met = f.ok && o <= 50 && redraw <= 16;
  std::printf("  targets open <= 50 ms, redraw <= 16 ms: %s\n", met ? "met" : "NOT met");
  return met;
}

// A source that lists the file before it loads each record, as the
// comparison did before it read the chosen records by position.
class ListingFirst : public DataSetSource {
 public:
  explicit ListingFirst(const std::string& path) : file_(path) {}
  std::vector<DataSetListing> listDataSets() override { return file_.listDataSets(); }
  bool loadDataSet(int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts) override {
    return file_.loadDataSet(n, arrays, texts);
  }

 private:
  FileDataSetSource file_;
};

// What `compare --table` does: the file checked, the sets loaded and
// computed, the table built.
template <class Source>
double TimeCompareCommand(const std::string& path, const std::vector<int32_t>& records,
                          const TextMetrics& m) {
  std::vector<double> times;
  for (int r = 0; r < 11; ++r) {
    const auto t0 = Clock::now();
    CheckedDataSetCount(path);
    Source source(path);
    CompareModel model(m, CompareOptions{});
    model.openSets(loadCompareSets(source, records, 5.0).sets);
    const std::string table = model.buildTable();
    const double ms = Ms(t0);
    if (model.sets().size() != records.size() || table.empty()) return -1;
    if (r > 0) times.push_back(ms);
  }
  return bench::median(times);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  const std::string data = (root / "allData.abc").string();
  std::vector<int32_t> records;
  std::vector<DataSetRecord> motors;
  for (int i = 0; i < 12; ++i) {
    rotalyx::testing::DcMotor m{22000.0 + 1500 * i, 80.0 + 5 * i, 5, 0.9 + 0.05 * i};
    motors.push_back(rotalyx::testing::motorRecord(
        "Oval One", "Bench motor " + std::to_string(i + 1) + ", a long description of its wind and timing",
        m));
    AppendDataSet(data, motors.back());
    records.push_back(i + 1);
  }
  MemorySettingsStore store;
  testing::QuietDialogs dialogs;  // a message here would be a fault: counted, never shown
  FileDataSetSource source(data);
  DiskTrackFile tracks(trackFilePath(root));
  ProgramState state(store, dialogs, source, tracks, root, data);

  const bool plainMet =
      PrintWindow(TimeWindow(state, store, dialogs, records, false), "the graphs' own colours");
  const bool colourMet =
      PrintWindow(TimeWindow(state, store, dialogs, records, true), "a colour for each set");

  // Files of 1,000 and 100,000 records, the 12 motors spread through them.
  const std::vector<int32_t> sizes{1000, 100000};
  std::vector<std::string> paths;
  std::vector<std::vector<int32_t>> chosen(2);
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    paths.push_back((root / ("allData" + std::to_string(sizes[k]) + ".abc")).string());
    // Written in one stream: an append through the store waits for the disk each time.
    std::ofstream out(paths[k], std::ios::binary);
    for (int32_t n = 1; n <= sizes[k]; ++n) {
      const RecordBytes bytes = motors[static_cast<std::size_t>(n - 1) % motors.size()].toBytes();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    // Twelve sets from all over the file.
    for (int i = 0; i < 12; ++i) chosen[k].push_back(1 + i * (sizes[k] / 12));
  }
  QtTextMetrics metrics;
  const double small = TimeCompareCommand<FileDataSetSource>(paths[0], chosen[0], metrics);
  const double large = TimeCompareCommand<FileDataSetSource>(paths[1], chosen[1], metrics);
  const double listed = TimeCompareCommand<ListingFirst>(paths[1], chosen[1], metrics);
  const double ratio = large / small;
  std::printf("compare command: 12 sets, check the file, load, compute, build the table, median of 10\n");
  std::printf("  1,000 records (baseline):              %7.2f ms\n", small);
  std::printf("  100,000 records:                       %7.2f ms  (%.2f x baseline)\n", large, ratio);
  std::printf("  100,000 records, listing the file first: %5.2f ms  (%.1f x baseline; before)\n", listed,
              listed / small);
  const bool readMet = small > 0 && large > 0 && ratio <= 1.5;
  std::printf("  target 100k / 1k <= 1.5: %s\n", readMet ? "met" : "NOT met");
  return plainMet && colourMet && readMet ? 0 : 1;
}
