// Time to write the whole oval gearing form into its frame after Apply (every
// box, list, lock, colour and button) and painting it, beside a baseline
// measured in the same run: the frame painted again without a write. Target:
// 16 ms or less (one screen frame).
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "../bench_figures.h"
#include "base/dialogs.h"
#include "gearing/gearing_sources.h"
#include "gearing/qt/oval_gearing_frame.h"
#include "gearing/track_stats.h"
#include "settings/settings.h"
#include "store/data_sets_file.h"
#include "support/quiet_dialogs.h"
#include "support/sample_motors.h"

using namespace rotalyx;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string data = dir.filePath(kDataSetsFileName).toStdString();
  // A data sets file of 200 motors on 20 tracks: the lists the frame refills.
  for (int i = 0; i < 200; ++i)
    AppendDataSet(data, testing::motorRecord("Oval " + std::to_string(i % 20), "Motor " + std::to_string(i),
                                             {28000.0 + 50 * i, 100, 5, 1.1}));
  TrackStats t = testing::ovalOneTrack();
  t.trackName = "Oval 0";
  t.associatedMotor = "Motor 0";
  t.motorAmpDraw = 5140;
  t.batteryCode = 10;
  const auto bytes = encodeTrackStats(t);
  std::ofstream(dir.filePath("trackStats.411").toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  MemorySettingsStore store;
  Settings settings(store);
  testing::QuietDialogs dialogs;
  FileDataSetSource sources(data);
  DiskTrackFile tracks(dir.filePath("trackStats.411").toStdString());
  OvalGearingFrame frame(sources, tracks, settings, dialogs,
                         [](std::string_view text) { return 100.0 * static_cast<double>(text.size()); });
  frame.show();
  TestArrays arrays;
  frame.open(arrays, "Oval 0", "Motor 0", 200);
  frame.model().apply();

  constexpr int kRounds = 50;
  std::vector<double> writes, baseline;
  for (int i = 0; i < kRounds; ++i) {
    // A changed form each round: Apply again on another lap count, then write it.
    frame.model().editTrackEntry(TrackEntry::Laps, std::to_string(38 + i % 5));
    frame.model().apply();
    auto t0 = std::chrono::steady_clock::now();
    frame.refresh();
    (void)frame.grab();  // painted
    writes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    t0 = std::chrono::steady_clock::now();
    (void)frame.grab();
    baseline.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double w = bench::median(writes), b = bench::median(baseline);
  std::printf("gearing frame bench: %d rounds, %zu motors listed\n", kRounds,
              frame.model().form().shortDescs.size());
  std::printf("  whole form written and painted after Apply %7.2f ms\n", w);
  std::printf("  baseline (the frame painted again)         %7.2f ms   (%.1f x baseline)\n", b, w / b);
  std::printf("  target <= 16 ms: %s\n", w <= 16 ? "met" : "NOT met");
  return w <= 16 ? 0 : 1;
}
