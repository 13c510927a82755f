// Every window the program has, on each screen racers have (ctest runs it
// under Xvfb on a 4K screen at QT_SCALE_FACTOR=2, a 1366x768 one at 1 and a
// 1920x1080 one at 1.5): no text cut, no control over another, every window
// whole and on the screen. Each window is also saved as a picture in
// large-screens/<screen>/ of the build folder, to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "../app/qt/main_harness.h"
#include "analysis/qt/motor_data_menu.h"
#include "app/qt/greeting.h"
#include "base/qt/qt_dialogs.h"
#include "compare/qt/motor_data_compare.h"
#include "compare/qt/track_table_window.h"
#include "converter/qt/frm_refiler.h"
#include "gearing/alternate_gearing.h"
#include "gearing/qt/alternate_gearing_window.h"
#include "store/data_sets_file.h"
#include "support/qt/layout_check.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx::testing {
namespace {

// The folder of this screen's pictures (one per screen the test runs on).
QString picturesFolder() {
  const QString screen = qEnvironmentVariable("ROTALYX_SCREEN_NAME");
  return screen.isEmpty() ? QStringLiteral(LARGE_SCREENS_DIR)
                          : QStringLiteral(LARGE_SCREENS_DIR "/%1").arg(screen);
}

// Saves the window's picture and fails on each problem found in it, and
// when the window is not whole on the screen (it must open there).
void expectWhole(QWidget* window, const QString& name) {
  ASSERT_TRUE(window);
  window->activateWindow();
  QApplication::processEvents();
  QDir().mkpath(picturesFolder());
  window->grab().save(QStringLiteral("%1/%2.png").arg(picturesFolder(), name));
  for (const std::string& p : layoutProblems(window)) ADD_FAILURE() << name.toStdString() << ": " << p;
  if (QScreen* screen = window->screen()) {
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << name.toStdString() << ": at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << ", off the screen's " << area.width() << "x" << area.height();
  }
}

// Checks the modal window that `open` brings up.
void expectWholeModal(const QString& name, const std::function<void()>& open) {
  EXPECT_TRUE(whileModal(open, [&](QWidget* modal) { expectWhole(modal, name); }))
      << name.toStdString() << " did not come up";
}

// The check itself: a window with each fault in it.
TEST(LargeScreens, TheCheckFindsCutTextOverlapsAndWindowsTooLarge) {
  QWidget window;
  window.setObjectName(QStringLiteral("broken"));
  window.resize(300, 200);
  auto* label = new QLabel(QStringLiteral("A caption far too long for its place"), &window);
  label->setObjectName(QStringLiteral("lblShort"));
  label->setGeometry(10, 10, 40, 20);
  auto* first = new QPushButton(QStringLiteral("One"), &window);
  first->setObjectName(QStringLiteral("cmdOne"));
  first->setGeometry(10, 50, 80, 30);
  auto* second = new QPushButton(QStringLiteral("Two"), &window);
  second->setObjectName(QStringLiteral("cmdTwo"));
  second->setGeometry(60, 60, 80, 30);
  auto* outside = new QPushButton(QStringLiteral("Three"), &window);
  outside->setObjectName(QStringLiteral("cmdThree"));
  outside->setGeometry(260, 150, 80, 30);
  window.show();
  QStringList found;
  for (const std::string& p : layoutProblems(&window)) found << QString::fromStdString(p);
  const QString all = found.join(QStringLiteral(" | "));
  EXPECT_TRUE(all.contains(QStringLiteral("lblShort: text cut"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("cmdOne overlaps cmdTwo"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("cmdThree reaches out of broken"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("cmdOne: text cut"))) << all.toStdString();

  window.resize(window.screen()->availableGeometry().size() + QSize(50, 50));
  bool tooLarge = false;
  for (const std::string& p : layoutProblems(&window))
    tooLarge |= p.find("does not fit the screen") != std::string::npos;
  EXPECT_TRUE(tooLarge);
}

TEST(LargeScreens, TheScaleFactorIsTheScreens) {
  bool ok = false;
  const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  ASSERT_TRUE(ok) << "run with QT_SCALE_FACTOR set (ctest does)";
  EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), wanted);
}

TEST(LargeScreens, StartScreenAndFirstRunWindow) {
  Greeting greeting;
  greeting.show();
  expectWhole(&greeting, QStringLiteral("greeting"));
  greeting.close();

  MainHarness h;
  expectWholeModal(QStringLiteral("first-run"), [&] { h.start(); });
  // After the first-run window, the automatic port selection on the Set up tab.
  expectWhole(h.main.get(), QStringLiteral("main-set-up-first-start"));
}

TEST(LargeScreens, MainWindowTabsAndARun) {
  MainHarness h;
  ASSERT_TRUE(h.startWithPortChosen());
  auto* tabs = h.find<QTabWidget>("SSTab");
  expectWhole(h.main.get(), QStringLiteral("main-test-motors"));
  tabs->setCurrentIndex(1);
  expectWhole(h.main.get(), QStringLiteral("main-files"));
  h.ports = {{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs"}};
  tabs->setCurrentIndex(4);
  expectWhole(h.main.get(), QStringLiteral("main-set-up"));
  tabs->setCurrentIndex(0);

  h.find<QPushButton>("cmdRunMotor")->click();
  h.feedPairs(1, 30);
  expectWhole(h.main.get(), QStringLiteral("main-test-running"));
  h.feedPairs(31, 60);
  h.endRun();
  MotorDataMenu* results = h.main->motorDataMenu();
  ASSERT_TRUE(results);
  expectWhole(results, QStringLiteral("results"));
}

// With data sets on file: the Files tab's recall and compare pages, the
// comparison window and its track table.
TEST(LargeScreens, FilesTabAndComparison) {
  MainHarness h;
  const std::string data = DataSetsPathFor(h.folder.path().toStdString());
  AppendDataSet(data, motorRecord("Oval One", "Stock motor A"));
  AppendDataSet(data, motorRecord("Flat Two", "Hot wind B", {34000, 120, 6, 1.0}));
  AppendDataSet(data, motorRecord("Oval One", "Mild C", {26000, 80, 4, 1.2}));
  ASSERT_TRUE(h.startWithPortChosen());
  h.find<QTabWidget>("SSTab")->setCurrentIndex(1);
  h.find<QPushButton>("cmdFileRecall")->click();
  expectWhole(h.main.get(), QStringLiteral("main-files-recall"));
  h.find<QPushButton>("cmdBack")->click();
  h.find<QPushButton>("cmdCompareSavedFiles")->click();
  expectWhole(h.main.get(), QStringLiteral("main-files-compare"));

  MotorDataCompare compare(*h.state);
  compare.show();
  compare.showMultiData({1, 2, 3});
  expectWhole(&compare, QStringLiteral("compare"));
  TrackTableWindow table("Oval One", "Stock motor A\t12.5\nHot wind B\t14.0", &compare);
  table.show();
  expectWhole(&table, QStringLiteral("compare-track-table"));
}

TEST(LargeScreens, Converter) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "tools");
  QtDialogs dialogs;
  frmRefiler converter(folder.path() / "tools", dialogs, folder.path());
  converter.start();
  expectWhole(&converter, QStringLiteral("converter"));
}

// Each of the results window's views and frames, each after a run of its own
// (the results menu closes the window).
TEST(LargeScreens, TheResultsWindowsViewsAndFrames) {
  MainHarness h;
  ASSERT_TRUE(h.startWithPortChosen());
  const std::pair<int, const char*> views[] = {{0, "results-power-graph"},
                                               {1, "results-time-graph"},
                                               {2, "results-time-data"},
                                               {4, "results-gearing"},
                                               {5, "results-save"}};
  for (const auto& [button, name] : views) {
    h.main->findChild<QTabWidget*>(QStringLiteral("SSTab"))->setCurrentIndex(0);
    h.clock.set(0);
    h.find<QPushButton>("cmdRunMotor")->click();
    h.runToTheEnd();
    MotorDataMenu* results = h.main->motorDataMenu();
    ASSERT_TRUE(results) << name;
    auto* open = results->findChild<QPushButton*>(QStringLiteral("cmdMtrInfo_%1").arg(button));
    ASSERT_TRUE(open && open->isEnabled()) << name;
    open->click();
    QApplication::processEvents();
    expectWhole(results, QString::fromLatin1(name));
    if (h.main->motorDataMenu()) h.main->motorDataMenu()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The alternate gears table beside the results window.
TEST(LargeScreens, AlternateGears) {
  MainHarness h;
  ASSERT_TRUE(h.startWithPortChosen());
  h.find<QPushButton>("cmdRunMotor")->click();
  h.runToTheEnd();
  MotorDataMenu* results = h.main->motorDataMenu();
  ASSERT_TRUE(results);
  AlternateGearingWindow table(results);
  table.loadGrid(buildAlternateGearing(8.0, 2.487, 2));
  table.show();
  expectWhole(&table, QStringLiteral("alternate-gears"));
}

TEST(LargeScreens, MessageBoxes) {
  QtDialogs dialogs;
  expectWholeModal(QStringLiteral("message"), [&] {
    dialogs.inform(MessageIcon::Critical, "Nonusable Serial Port",
                   "Serial port #1 (/dev/ttyUSB0) cannot be opened: you do not have the right to use it.");
  });
}

}  // namespace
}  // namespace rotalyx::testing
