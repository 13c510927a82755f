// The Files tab opening its recall list on a data sets file of 100,000
// records, the whole way a click takes it (the file read, the list model
// reset, the list laid out and painted), beside a plain read of the same
// file measured in the same run. Each run is the best of five opens, taking
// turns with the plain reads.
//
//   bench_files_tab_bench [RECORDS] [RUNS]      (default 100000, 5)
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../data_sets_bench_file.h"
#include "base/dialogs.h"
#include "files/date_time.h"
#include "files/qt/files_tab.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/quiet_dialogs.h"

namespace fs = std::filesystem;
using namespace rotalyx;

namespace {

using bench::buildFile;
using bench::plainRead;

template <typename F>
double best(F&& f) {
  double t = 1e100;
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    t = std::min(t, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says so each time a window's size hints change.
  static QtMessageHandler previous = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")) && previous) previous(type, context, text);
  });
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  std::string pattern = (fs::temp_directory_path() / "rotalyx-files-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  const std::string path = DataSetsPathFor(folder.string());
  buildFile(path, records);

  MemorySettingsStore store;
  testing::QuietDialogs dialogs;
  FileDataSetSource dataSets(path);
  DiskTrackFile trackFile(folder / kTrackFileName);
  ProgramState state(store, dialogs, dataSets, trackFile, folder, path);
  FixedDateTimeTexts now("1/1/2027", "12:00 PM");
  FilesTab tab(state, nullptr, &now);
  tab.resize(720, 520);
  tab.show();
  tab.prepare();
  QApplication::processEvents();
  auto* open = tab.findChild<QPushButton*>(QStringLiteral("cmdFileRecall"));
  auto* back = tab.findChild<QPushButton*>(QStringLiteral("cmdBack"));
  plainRead(path);  // both sides read from the page cache
  open->click();    // the first paint of the list loads its fonts; not measured
  QApplication::processEvents();

  std::printf("data sets file: %d records, %.1f MB (page cache warm)\n", records,
              static_cast<double>(records) * 2048 / 1e6);
  std::printf("Files tab: click to a painted recall list, beside a plain read of the file\n");
  volatile uint64_t sink = 0;
  double worst = 0;
  for (int run = 1; run <= runs; ++run) {
    // The two sides take turns, five times each; each keeps its best.
    double read = 1e100, list = 1e100;
    for (int i = 0; i < 5; ++i) {
      read = std::min(read, best([&] { sink = sink + plainRead(path); }));
      back->click();
      QApplication::processEvents();
      auto t0 = std::chrono::steady_clock::now();
      open->click();
      tab.repaint();  // painted, as the user sees it
      list = std::min(list, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      QApplication::processEvents();
    }
    const double ratio = list / read;
    worst = std::max(worst, ratio);
    std::printf("  run %d: %8.4f s  plain read %8.4f s  %5.2fx  %s\n", run, list, read, ratio,
                ratio <= 2 ? "ok" : "OVER");
  }
  std::printf("  worst %.2fx (target 2x in every run): %s\n", worst, worst <= 2 ? "ok" : "OVER");
  fs::remove_all(folder);
  return 0;
}
