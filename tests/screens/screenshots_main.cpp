// rotalyx-screenshots: makes the user guide's pictures. It starts the real
// main window, wired as the program wires it (settings in a file of its own,
// the real serial link, clock, dialogs and fonts), against the simulated dyno,
// and walks a new user's way through it: first start, the port set-up, a
// test, the results. Each step saves a picture and prints what the layout
// check finds wrong in it. scripts/screenshots runs it under Xvfb.
//
// To add a picture, add a step to the list in main(): a name, and what to
// do before the picture is taken.
//
// usage: rotalyx-screenshots --out DIR --device DYNO [--locked-device DEV] [--only NAME] [--sample-port]
//   --sample-port  lists a USB serial adapter beside the computer's own ports,
//                  to see how a described port looks where none is plugged in
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/qt/motor_data_menu.h"
#include "analysis/qt/qt_output.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_font_platform.h"
#include "base/clock.h"
#include "base/data_location.h"
#include "base/qt/qt_dialogs.h"
#ifdef ROTALYX_WITH_CONVERTER
#include "converter/qt/frm_refiler.h"
#endif
#include "dyno/qt/qt_serial_link.h"
#include "dyno/qt/system_ports.h"
#include "gearing/gearing_sources.h"
#include "settings/qt/qsettings_store.h"
#include "state/program_state.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/qt/layout_check.h"

namespace {

using namespace rotalyx;

struct Options {
  QString out;
  QString device;
  QString lockedDevice;
  QString only;
  bool samplePort = false;
};

int problemsFound = 0;
QString outFolder;
QString onlyName;

bool wanted(const QString& name) { return onlyName.isEmpty() || onlyName == name; }

void report(QWidget* window, const QString& name) {
  for (const std::string& p : testing::layoutProblems(window)) {
    std::printf("screenshots: %s: %s\n", qPrintable(name), p.c_str());
    ++problemsFound;
  }
}

// The window's picture; with `area`, that part of the screen (a list that
// has dropped down lies outside its window).
void save(QWidget* window, const QString& name, QRect area = {}) {
  if (!wanted(name)) return;
  if (!area.isValid()) {  // raising the window would close a list that is down
    window->raise();
    window->activateWindow();
  }
  QTest::qWait(300);
  QPixmap picture;
  if (area.isValid() && window->screen())
    picture = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  if (picture.isNull()) picture = window->grab();
  const QString file = QDir(outFolder).filePath(name + QStringLiteral(".png"));
  if (!picture.save(file)) {
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
    ++problemsFound;
    return;
  }
  std::printf("screenshots: %s\n", qPrintable(file));
  report(window, name);
}

// Saves the modal window that `open` brings up, then answers it.
void saveModal(const QString& name, const std::function<void()>& open) {
  if (!testing::whileModal(open, [&](QWidget* modal) { save(modal, name); }))
    std::fprintf(stderr, "screenshots: %s did not come up\n", qPrintable(name));
}

template <class T>
T* control(QWidget* window, const char* name) {
  T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
  if (!found) std::fprintf(stderr, "screenshots: no control %s\n", name);
  return found;
}

// Back on the Test Motors tab, where the run button is.
void tabs0(QWidget& window) {
  if (auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab"))) tabs->setCurrentIndex(0);
  QTest::qWait(200);
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    auto next = [&](QString& v) {
      if (i + 1 >= argc) return false;
      v = QString::fromLocal8Bit(argv[++i]);
      return true;
    };
    if ((a == QLatin1String("--out") && next(o.out)) || (a == QLatin1String("--device") && next(o.device)) ||
        (a == QLatin1String("--locked-device") && next(o.lockedDevice)) ||
        (a == QLatin1String("--only") && next(o.only)))
      continue;
    if (a == QLatin1String("--sample-port")) {
      o.samplePort = true;
      continue;
    }
    return false;
  }
  return !o.out.isEmpty() && !o.device.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: rotalyx-screenshots --out DIR --device DYNO [--locked-device DEV] [--only NAME] "
                 "[--sample-port]\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TheRotalyxMachineII"));
  outFolder = options.out;
  onlyName = options.only;
  QDir().mkpath(outFolder);

  // A program folder and settings of the run's own, as a new user has them:
  // only the devices of the ports are known, no port is chosen yet.
  // In the home folder, where the converter's folder list starts; the same
  // name each time, so the pictures only change when the windows do.
  const QString folderPath = QDir::home().filePath(QStringLiteral("The Rotalyx Machine II"));
  if (QFileInfo::exists(folderPath)) {
    std::fprintf(stderr, "screenshots: %s is in the way\n", qPrintable(folderPath));
    return 1;
  }
  if (!QDir().mkpath(folderPath)) return 1;
  struct Remove {
    QString path;
    ~Remove() { QDir(path).removeRecursively(); }
  } removeAtEnd{folderPath};
  const auto filePath = [&](const QString& name) { return QDir(folderPath).filePath(name); };
  const std::filesystem::path programFolder = folderPath.toStdString();
  QSettingsStore store(filePath(QStringLiteral("settings.conf")));
  store.SaveValue("Comm Port 1 Device", options.device.toStdString());
  if (!options.lockedDevice.isEmpty())
    store.SaveValue("Comm Port 2 Device", options.lockedDevice.toStdString());

  QtDialogs dialogs;
  const DataLocation data{programFolder, true};
  const std::string dataSetsPath = DataSetsPathFor(data.folder.string());
  FileDataSetSource dataSets(dataSetsPath);
  DiskTrackFile trackFile(data.folder / kTrackFileName);
  ProgramState state(store, dialogs, dataSets, trackFile, programFolder, dataSetsPath);
  QtOutput output(dialogs);
  state.output = &output;
  QtSerialLink link(QtSerialLink::devicesFromSettings(state.settings));
  SteadyClock clock;
  QtFontPlatform fonts(filePath(QStringLiteral("fonts")));
  MainEnvironment env;
  env.state = &state;
  env.link = &link;
  env.clock = &clock;
  env.fonts = &fonts;
  env.lockFolder = folderPath;
  if (options.samplePort)
    env.listPorts = [] {
      std::vector<SystemPort> ports = systemSerialPorts();
      ports.push_back({"/dev/ttyUSB7", "CP2102 USB to UART Bridge Controller", "Silicon Labs", false});
      return ports;
    };
  Main window(std::move(env));

  // The start screen shows for 2.1 seconds at the start; the first-run window
  // follows.
  QTimer greeting;
  greeting.setSingleShot(true);
  QObject::connect(&greeting, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("Greeting") && w->isVisible()) save(w, QStringLiteral("greeting"));
  });
  greeting.start(1000);
  bool started = false;
  saveModal(QStringLiteral("first-run"), [&] { started = window.start(); });
  if (!started) {
    std::fprintf(stderr, "screenshots: the program ended at its start\n");
    return 1;
  }

  // The automatic port selection has chosen the simulated dyno.
  save(&window, QStringLiteral("set-up"));
  if (auto* box = control<QComboBox>(&window, "cboCommDevice_1")) {
    box->showPopup();
    QTest::qWait(300);
    QRect area = window.frameGeometry();
    if (QWidget* list = box->view()->window()) area = area.united(list->frameGeometry());
    save(&window, QStringLiteral("set-up-ports"), area.adjusted(-8, -8, 8, 8));
    box->hidePopup();
  }
  if (!options.lockedDevice.isEmpty()) {
    if (auto* option = control<QRadioButton>(&window, "optComm_2")) option->click();
    saveModal(QStringLiteral("set-up-no-right"),
              [&] { control<QPushButton>(&window, "btnSetComm")->click(); });
    if (auto* option = control<QRadioButton>(&window, "optComm_1")) option->click();
  }
  control<QPushButton>(&window, "btnSetComm")->click();
  QTest::qWait(200);
  // The simulated dyno turns the aluminum flywheel.
  if (auto* aluminum = control<QRadioButton>(&window, "optFlywheel_0")) aluminum->click();
  save(&window, QStringLiteral("test-motors"));

  // A test: the live counts, then the results.
  control<QPushButton>(&window, "cmdRunMotor")->click();
  QTest::qWait(3500);
  save(&window, QStringLiteral("test-running"));
  (void)QTest::qWaitFor(
      [&] { return window.motorDataMenu() != nullptr && window.motorDataMenu()->isVisible(); }, 15000);
  MotorDataMenu* results = window.motorDataMenu();
  if (!results) {
    std::fprintf(stderr, "screenshots: the test gave no results window\n");
    return 1;
  }
  save(results, QStringLiteral("results"));
  if (auto* about = results->findChild<QAction*>(QStringLiteral("mnuAbout")))
    saveModal(QStringLiteral("about"), [&] { about->trigger(); });
  // The results window's save frame keeps the run; where it is missing (or
  // keeps nothing) the run is kept as it would, so there are two to compare.
  const auto keep = [&](QWidget* menu, const char* description) {
    const int32_t before = DataSetCount(dataSetsPath);
    auto* saveButton = menu->findChild<QPushButton*>(QStringLiteral("cmdMtrInfo_5"));
    if (saveButton && saveButton->isEnabled()) {
      saveButton->click();
      QTest::qWait(200);
      // Typed, as a user types them: the frame follows the keys.
      if (auto* track = menu->findChild<QComboBox*>(QStringLiteral("cmbTrackNames"));
          track && track->isEditable()) {
        track->lineEdit()->selectAll();
        QTest::keyClicks(track->lineEdit(), QStringLiteral("Oval One"));
      }
      if (auto* shortText = menu->findChild<QLineEdit*>(QStringLiteral("txtShortDescription"))) {
        shortText->selectAll();
        QTest::keyClicks(shortText, QString::fromLatin1(description));
      }
      if (before == 0) save(menu, QStringLiteral("save"));
      if (auto* saveIt = menu->findChild<QPushButton*>(QStringLiteral("cmdSave")))
        (void)testing::whileModal([&] { saveIt->click(); }, [](QWidget*) {});
      QTest::qWait(200);
    }
    if (DataSetCount(dataSetsPath) == before) {
      std::printf("screenshots: the save frame kept nothing; the run is kept directly\n");
      CurrentDataSetTexts texts{"Oval One", description, ""};
      SaveRunDataSet(dataSetsPath, state.testArrays, texts,
                     state.testArrays.flywheelFactor == kAluminumFlywheel);
    }
  };
  keep(results, "Stock A, run 1");
  if (window.motorDataMenu()) window.motorDataMenu()->close();
  QTest::qWait(200);
  tabs0(window);
  control<QPushButton>(&window, "cmdRunMotor")->click();
  QTest::qWait(500);
  (void)QTest::qWaitFor(
      [&] { return window.motorDataMenu() != nullptr && window.motorDataMenu()->isVisible(); }, 15000);
  if (MotorDataMenu* second = window.motorDataMenu()) {
    // The views of the menu, each in the window itself.
    if (auto* power = second->findChild<QPushButton*>(QStringLiteral("cmdMtrInfo_0"));
        power && power->isEnabled()) {
      power->click();
      QTest::qWait(400);
      save(second, QStringLiteral("power-graph"));
      // The motor model: its power curve dashed over the graph, then its
      // constants; the overlay is left off again, as it starts.
      auto* overlay = second->findChild<QAction*>(QStringLiteral("mnuModelPowerCurve"));
      auto* constants = second->findChild<QAction*>(QStringLiteral("mnuMotorConstants"));
      if (overlay && constants) {
        overlay->trigger();
        QTest::qWait(400);
        save(second, QStringLiteral("power-graph-model"));
        overlay->trigger();
        constants->trigger();
        QTest::qWait(400);
        save(second, QStringLiteral("motor-constants"));
      }
    }
    if (window.motorDataMenu()) keep(window.motorDataMenu(), "Stock A, run 2");
    if (window.motorDataMenu()) window.motorDataMenu()->close();
    QTest::qWait(200);
  }

  // The Files tab: its start page, the stored data sets, the compare pick
  // and the comparison of the two runs.
  auto* tabs = control<QTabWidget>(&window, "SSTab");
  tabs->setCurrentIndex(1);
  QTest::qWait(200);
  // A save leaves the tab on its list; its start page first.
  if (auto* back = window.findChild<QPushButton*>(QStringLiteral("cmdBack")); back && back->isVisible()) {
    back->click();
    QTest::qWait(200);
  }
  save(&window, QStringLiteral("files"));
  if (auto* recall = window.findChild<QPushButton*>(QStringLiteral("cmdFileRecall"))) {
    recall->click();
    save(&window, QStringLiteral("files-recall"));
    control<QPushButton>(&window, "cmdBack")->click();
  }
  auto* pick = window.findChild<QPushButton*>(QStringLiteral("cmdCompareSavedFiles"));
  auto* list = window.findChild<QListView*>(QStringLiteral("lstMultiShortDescription"));
  if (pick && list) {
    pick->click();
    QTest::qWait(200);
    if (list->model() && list->model()->rowCount() > 1)  // the first is selected on opening
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(1, 0)).center());
    save(&window, QStringLiteral("files-compare"));
    control<QPushButton>(&window, "cmdGetMultiDataSets")->click();
    QTest::qWait(500);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("MotorDataCompare") && w->isVisible()) {
        save(w, QStringLiteral("compare"));
        w->close();
      }
  }
  tabs->setCurrentIndex(0);

  window.exitProgram();

#ifdef ROTALYX_WITH_CONVERTER
  // The converter, as the File menu starts it from the tools folder, with a
  // folder of old test files to offer.
  {
    QDir(folderPath).mkpath(QStringLiteral("tools"));
    QDir(folderPath).mkpath(QStringLiteral("old-tests"));
    for (const char* name : {"MOTOR1.DYN", "MOTOR2.DYN", "stock-27t.dyx"}) {
      QFile file(filePath(QStringLiteral("old-tests/%1").arg(QLatin1String(name))));
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(425, '\0'));
    }
    frmRefiler converter(programFolder / "tools", dialogs, (programFolder / "old-tests"));
    converter.start();
    save(&converter, QStringLiteral("converter"));
    converter.close();
  }
#endif

  std::printf("screenshots: %d layout problem(s)\n", problemsFound);
  return problemsFound == 0 ? 0 : 3;
}
