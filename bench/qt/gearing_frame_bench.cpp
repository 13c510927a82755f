// The oval gearing frame written whole from its form after an Apply: every
// box, label, list, lock and colour, offscreen, beside a baseline of setting
// the same number of texts on plain line edits in the same run. Target: one
// frame of the screen (16 ms).
//
//   bench_gearing_frame_bench [runs]   (default 200)

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "gearing/gearing_sources.h"
#include "gearing/qt/oval_gearing_frame.h"
#include "gearing/track_stats.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace {

class QuietDialogs : public rotalyx::Dialogs {
 public:
  rotalyx::Answer message(const rotalyx::MessageRequest&) override { return rotalyx::Answer::Ok; }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const rotalyx::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> openFile(const rotalyx::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 200;
  using namespace rotalyx;

  testing::TempFolder folder;
  const std::string data = folder.file("allData.abc");
  for (int i = 0; i < 30; ++i) AppendDataSet(data, testing::motorRecord("Oval One", "Other motor"));
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  TrackStats t = testing::ovalOneTrack();
  t.associatedMotor = "Stock motor A";
  t.motorAmpDraw = 5140;
  const auto bytes = encodeTrackStats(t);
  std::ofstream(trackFilePath(folder.path()), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  MemorySettingsStore store;
  QuietDialogs dialogs;
  FileDataSetSource dataSets(data);
  DiskTrackFile tracks(trackFilePath(folder.path()));
  ProgramState state(store, dialogs, dataSets, tracks, folder.path(), data);
  QMainWindow window;
  auto* frame = new OvalGearingFrame(
      state, [](std::string_view s) { return 100.0 * static_cast<double>(s.size()); }, &window);
  window.setCentralWidget(frame);
  window.show();
  frame->open("Oval One", "Stock motor A", DataSetCount(data), 5.0);
  // The user retypes the laps, then presses Apply.
  emit frame->findChild<QLineEdit*>(QStringLiteral("txtOGLaps"))->textEdited(QStringLiteral("40"));
  frame->findChild<QPushButton*>(QStringLiteral("cmdOGApply"))->click();
  const std::size_t boxes = frame->model().form().texts().size();

  // Baseline: the same number of texts set on plain line edits.
  QWidget plain;
  std::vector<QLineEdit*> edits;
  for (std::size_t i = 0; i < boxes; ++i) edits.push_back(new QLineEdit(&plain));
  plain.show();
  std::vector<double> base, whole;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    for (std::size_t i = 0; i < boxes; ++i)
      edits[i]->setText(QString::number(r * 1000 + static_cast<int>(i)));
    base.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    frame->showForm();
    QCoreApplication::processEvents();  // the repaint the writes asked for
    whole.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  const double b = median(base), w = median(whole);
  std::printf("gearing frame written from its form after Apply, median of %d (offscreen)\n", runs);
  std::printf("  baseline: %zu texts on plain line edits   %8.3f ms\n", boxes, b);
  std::printf("  the whole frame from the form           %8.3f ms  (%.1f x baseline)\n", w, w / b);
  std::printf("  target <= 16 ms: %s\n", w <= 16 ? "met" : "NOT met");
  return w <= 16 ? 0 : 1;
}
