// Start-up time: from process start to the main window shown and usable
// (the first pass of its event loop), without the 2.1 s start screen, beside
// a baseline of an empty QMainWindow shown the same way. Each figure is the
// median of several fresh processes of this program.
//
//   bench_startup_bench [runs]        (default 9)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/qt/main_window.h"
#include "app/qt/qt_font_platform.h"
#include "base/clock.h"
#include "base/qt/qt_dialogs.h"
#include "dyno/qt/qt_serial_link.h"
#include "gearing/gearing_sources.h"
#include "settings/qt/qsettings_store.h"
#include "settings/settings.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"

namespace {

// Prints "ready" once the event loop runs with the window shown, then quits.
void reportReadyWhenUsable(QApplication& app) {
  QTimer::singleShot(0, &app, [&app] {
    std::printf("ready\n");
    std::fflush(stdout);
    app.quit();
  });
}

// A later start: settings stored, a port chosen (its device is absent, so
// the wake-up fails as quickly as on a machine with the dyno switched off).
// Written by the parent before the child is timed.
void prepareFolder(const QString& folder) {
  rotalyx::QSettingsStore store(QDir(folder).filePath("settings.conf"));
  rotalyx::Settings settings(store);
  settings.saveCommPort(1);
  settings.saveCommPortDevice(1, QDir(folder).filePath("no-dyno").toStdString());
  settings.saveFlywheel(rotalyx::FlywheelType::Aluminum);
  settings.saveGearPitch(true);
}

int runMain(int argc, char** argv, const QString& folder) {
  QApplication app(argc, argv);
  rotalyx::QSettingsStore store(QDir(folder).filePath("settings.conf"));
  rotalyx::QtDialogs dialogs;
  const std::filesystem::path programFolder = folder.toStdString();
  const std::string dataSetsPath = rotalyx::DataSetsPathFor(programFolder.string());
  rotalyx::FileDataSetSource dataSets(dataSetsPath);
  rotalyx::DiskTrackFile trackFile(programFolder / rotalyx::kTrackFileName);
  rotalyx::ProgramState state(store, dialogs, dataSets, trackFile, programFolder, dataSetsPath);
  rotalyx::QtSerialLink link(rotalyx::QtSerialLink::devicesFromSettings(state.settings));
  rotalyx::SteadyClock clock;
  rotalyx::QtFontPlatform fonts(QDir(folder).filePath("fonts"));
  rotalyx::MainEnvironment env;
  env.state = &state;
  env.link = &link;
  env.clock = &clock;
  env.fonts = &fonts;
  env.lockFolder = folder;
  env.greetingSeconds = 0;  // the start screen's wait, left out for the measurement only
  rotalyx::Main window(std::move(env));
  if (!window.start()) return 1;
  reportReadyWhenUsable(app);
  return app.exec();
}

int runBaseline(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(489, 314);
  window.show();
  reportReadyWhenUsable(app);
  return app.exec();
}

// Seconds from starting the process to its "ready" line.
double timeChild(const QString& self, const QStringList& args) {
  QProcess child;
  child.setStandardErrorFile(QProcess::nullDevice());  // Qt's own start-up notes
  QElapsedTimer timer;
  timer.start();
  child.start(self, args);
  if (!child.waitForStarted(10000)) return -1;
  while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
    if (child.canReadLine() && child.readLine().trimmed() == "ready") {
      const double s = static_cast<double>(timer.nsecsElapsed()) / 1e9;
      child.waitForFinished(10000);
      return s;
    }
    child.waitForReadyRead(100);
  }
  return -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && QByteArray(argv[1]) == "--child-main")
    return runMain(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (argc >= 2 && QByteArray(argv[1]) == "--child-baseline") return runBaseline(argc, argv);

  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  std::vector<double> mainTimes, baseTimes;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir folder;
    prepareFolder(folder.path());
    const double b = timeChild(self, {"--child-baseline"});
    const double m = timeChild(self, {"--child-main", folder.path()});
    if (b < 0 || m < 0) {
      std::fprintf(stderr, "startup_bench: a child did not report ready\n");
      return 1;
    }
    baseTimes.push_back(b);
    mainTimes.push_back(m);
  }
  const double mm = median(mainTimes), mb = median(baseTimes);
  std::printf("start-up to a usable window, median of %d fresh processes (platform %s)\n", runs,
              qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData());
  std::printf("  empty QMainWindow (baseline): %8.1f ms\n", mb * 1000);
  std::printf("  TheRotalyxMachineII Main:     %8.1f ms\n", mm * 1000);
  std::printf("  ratio Main / baseline:        %8.2f\n", mm / mb);
  std::printf("  Main over baseline:           %8.1f ms\n", (mm - mb) * 1000);
  std::printf("  target <= 300 ms: %s\n", mm <= 0.3 ? "met" : "NOT met");
  return 0;
}
