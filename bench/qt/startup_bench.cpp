// Start-up time of the whole main program: from starting the process until
// it has ended, run with --quit-when-idle (the start screen's hold skipped;
// it quits once its main window is shown and the event loop is idle), beside
// an empty QMainWindow program of the same Qt built in this tree
// (bench_empty_main_window), which quits the same way. The two run in pairs,
// one right after the other (which goes first alternates), so that both meet
// the same load; each pair's ratio and the median are printed.
//
// The program starts as on a later day: settings stored and a port chosen
// whose device is absent (the wake-up fails as quickly as with the dyno
// switched off), in folders of the benchmark's own (settings, the one-copy
// lock, the user's data folder).
//
//   bench_startup_bench [PAIRS]        (default 20, at least 10)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "settings/qt/qsettings_store.h"
#include "settings/settings.h"

namespace {

constexpr double kTarget = 1.5;

// Settings of a later start, in the default place under the benchmark's own
// XDG_CONFIG_HOME.
void prepareSettings(const QString& folder) {
  rotalyx::QSettingsStore store;
  rotalyx::Settings settings(store);
  settings.saveCommPort(1);
  settings.saveCommPortDevice(1, QDir(folder).filePath("no-dyno").toStdString());
  settings.saveFlywheel(rotalyx::FlywheelType::Aluminum);
  settings.saveGearPitch(true);
}

// Seconds from starting the process to its end; -1 when it failed.
double timeProcess(const QString& program, const QStringList& args) {
  QProcess child;
  child.setStandardOutputFile(QProcess::nullDevice());
  child.setStandardErrorFile(QProcess::nullDevice());  // Qt's own start-up notes
  QElapsedTimer timer;
  timer.start();
  child.start(program, args);
  if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    return -1;
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t half = v.size() / 2;
  return v.size() % 2 == 1 ? v[half] : (v[half - 1] + v[half]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc >= 2 ? std::max(10, std::atoi(argv[1])) : 20;
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  // Set before Qt reads them, and inherited by both programs.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
    const QString dir = QDir(folder.path()).filePath(QString::fromLatin1(name).toLower());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(name, dir.toLocal8Bit());
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  prepareSettings(folder.path());

  const QString program = QStringLiteral(ROTALYX_MAIN_EXE), baseline = QStringLiteral(ROTALYX_BASELINE_EXE);
  // One start of each first: the libraries in the page cache for both.
  if (timeProcess(baseline, {}) < 0 || timeProcess(program, {"--quit-when-idle"}) < 0) {
    std::fprintf(stderr, "startup_bench: %s or %s did not start and quit\n", ROTALYX_MAIN_EXE,
                 ROTALYX_BASELINE_EXE);
    return 1;
  }
  std::printf("start-up, whole process to its end, %d pairs (platform %s)\n", pairs,
              qgetenv("QT_QPA_PLATFORM").constData());
  std::vector<double> mainTimes, baseTimes, ratios;
  for (int i = 0; i < pairs; ++i) {
    const bool mainFirst = i % 2 == 1;
    double m = 0, b = 0;
    if (mainFirst) m = timeProcess(program, {"--quit-when-idle"});
    b = timeProcess(baseline, {});
    if (!mainFirst) m = timeProcess(program, {"--quit-when-idle"});
    if (b < 0 || m < 0) {
      std::fprintf(stderr, "startup_bench: a program did not start and quit\n");
      return 1;
    }
    mainTimes.push_back(m);
    baseTimes.push_back(b);
    ratios.push_back(m / b);
    std::printf("  pair %2d (%s first): TheRotalyxMachineII %7.1f ms  empty QMainWindow %7.1f ms  %5.2fx\n",
                i + 1, mainFirst ? "main" : "empty", m * 1000, b * 1000, m / b);
  }
  const double ratio = median(ratios);
  std::printf("  median: TheRotalyxMachineII %.1f ms, empty QMainWindow %.1f ms, %.1f ms more\n",
              median(mainTimes) * 1000, median(baseTimes) * 1000,
              (median(mainTimes) - median(baseTimes)) * 1000);
  std::printf("  ratio: min %.2fx, median %.2fx, max %.2fx (target median <= %.1fx): %s\n",
              *std::min_element(ratios.begin(), ratios.end()), ratio,
              *std::max_element(ratios.begin(), ratios.end()), kTarget, ratio <= kTarget ? "met" : "NOT met");
  return 0;
}
