// Time from a picture button's click in the analysis window to its view
// painted (offscreen), and from "View Data At Operating Voltage" to the view
// recalculated at that voltage and painted, beside a baseline measured in the
// same run: the same view painted again without a switch. Target: 50 ms or
// less for a switch, the recalculation included.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../bench_figures.h"
#include "analysis/qt/motor_data_menu.h"
#include "analysis/qt/page_preview.h"
#include "base/dialogs.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_set_source.h"
#include "store/data_sets_file.h"
#include "support/quiet_dialogs.h"

using namespace rotalyx;

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes on window sizes would bury the figures.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  QTemporaryDir dir;
  MemorySettingsStore store;
  testing::QuietDialogs dialogs;
  const std::string dataSetsPath = dir.filePath(kDataSetsFileName).toStdString();
  FileDataSetSource dataSets(dataSetsPath);
  DiskTrackFile tracks(dir.filePath("trackStats.411").toStdString());
  ProgramState state(store, dialogs, dataSets, tracks, dir.path().toStdString(), dataSetsPath);
  state.testArrays = bench::motorRun();
  state.texts.currentShortDescription = "Stock 27T, bench run";

  MotorDataMenu window(state);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.showCurrentResults();
  window.show();
  window.model().setTrackVoltage({true, 6.3, 7.2});
  auto button = [&](const char* name) { return window.findChild<QPushButton*>(QLatin1String(name)); };
  QWidget* canvas = window.preview()->widget();
  app.processEvents();

  // Each round, from the results page at 5 volts: a picture button's click to
  // its view painted, then "View Data At Operating Voltage" to the view
  // recalculated and painted again; untimed, back to 5 volts and the page.
  constexpr int kRounds = 30;
  const char* views[3] = {"cmdMtrInfo_0", "cmdMtrInfo_1", "cmdMtrInfo_2"};
  std::vector<double> switches[3], operating[3], repaints[3];
  const int recalculationsBefore = window.model().recalculations();
  for (int round = 0; round < kRounds; ++round) {
    for (int v = 0; v < 3; ++v) {
      auto t0 = std::chrono::steady_clock::now();
      button(views[v])->click();
      (void)canvas->grab();  // paints the page
      switches[v].push_back(Milliseconds(t0));
      t0 = std::chrono::steady_clock::now();
      button("cmdDataVoltage_1")->click();  // recalculated at the operating voltage and drawn
      (void)canvas->grab();
      operating[v].push_back(Milliseconds(t0));
      t0 = std::chrono::steady_clock::now();
      (void)canvas->grab();
      repaints[v].push_back(Milliseconds(t0));
      button("cmdDataVoltage_0")->click();
      button("cmdCloseButton")->click();
      app.processEvents();
    }
  }
  const int recalculations = window.model().recalculations() - recalculationsBefore;

  const char* names[3] = {"performance graph", "time graph", "result sheets"};
  double worst = 0;
  std::printf("view switch bench: %d rounds, %d recalculations, data set of %d points, zoom %d%%\n", kRounds,
              recalculations, window.model().arrays().sampleCount, window.preview()->zoom());
  for (int v = 0; v < 3; ++v) {
    const double s = bench::median(switches[v]), o = bench::median(operating[v]),
                 r = bench::median(repaints[v]);
    worst = std::max({worst, s, o, s + o});
    std::printf(
        "  %-18s click to painted %6.2f ms, at the operating voltage %6.2f ms more   baseline repaint "
        "%5.2f ms   (%.1f x baseline for both)\n",
        names[v], s, o, r, (s + o) / r);
  }
  std::printf("  target <= 50 ms a switch, recalculation included: %s (slowest %.2f ms)\n",
              worst <= 50 ? "met" : "NOT met", worst);
  return worst <= 50 ? 0 : 1;
}
