#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <string>

#include "analysis/qt/motor_data_menu.h"
#include "app/qt/single_instance.h"
#include "base/qt/qt_dialogs.h"
#include "base/twips.h"
#include "main_harness.h"
#include "settings/qt/qsettings_store.h"
#include "state/window_opener.h"
#include "support/sample_motors.h"

namespace rotalyx::testing {
namespace {

std::string title(const MainHarness& h) { return h.main->windowTitle().toStdString(); }

// Each write used to reach the disk on its own: about 20 writes for one
// start. Now a start writes its changes once per step, and a later start over
// values already stored writes at most its repairs.
TEST(MainStartUp, AStartWritesTheSettingsFileOncePerStep) {
  QTemporaryDir config;
  for (bool first : {true, false}) {
    MainHarness h;
    QSettingsStore settingsFile(config.filePath("settings.conf"));
    h.storeOverride = &settingsFile;
    h.continueFirstRunWindows();
    ASSERT_TRUE(h.start());
    QCoreApplication::processEvents();
    EXPECT_GE(settingsFile.flushCount(), first ? 1 : 0);
    EXPECT_LE(settingsFile.flushCount(), first ? 2 : 1) << (first ? "first start" : "later start");
    EXPECT_EQ(intValue(settingsFile.GetValue("Zoom Level")), 75);
    if (first) h.find<QPushButton>("btnSetComm")->click();  // the found port chosen
    h.main.reset();
  }
}

TEST(MainStartUp, FirstStartWritesTheInitialValuesAndLetsTheUserSetTheFoundPort) {
  MainHarness h;
  h.link.present = {3, 4};  // ports 1 and 2 missing
  h.continueFirstRunWindows();
  ASSERT_TRUE(h.start());

  EXPECT_EQ(h.newInstallInfoShown(), 1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  const auto& v = h.store.values();
  EXPECT_EQ(intValue(v.at("Comm Port Selected")), 0);
  EXPECT_EQ(intValue(v.at("Data Voltage Setting")), 500);
  EXPECT_EQ(intValue(v.at("Gear Pitch")), 64);
  EXPECT_EQ(textValue(v.at("Flywheel Type")), "aluminum");
  EXPECT_EQ(intValue(v.at("Zoom Level")), 75);
  EXPECT_EQ(intValue(v.at("Compare Screen Amp Point Setting")), 26);
  EXPECT_TRUE(h.find<QRadioButton>("optGearPitch_0")->isChecked());
  EXPECT_TRUE(h.find<QRadioButton>("optFlywheel_0")->isChecked());
  EXPECT_FALSE(h.find<QGroupBox>("frmPitchSelect")->isVisible());

  // The automatic selection: port 3 preselected on the set-up tab, nothing stored.
  auto* tabs = h.find<QTabWidget>("SSTab");
  EXPECT_EQ(tabs->currentIndex(), 4);
  EXPECT_TRUE(h.find<QRadioButton>("optComm_3")->isChecked());
  EXPECT_EQ(h.find<QGroupBox>("frmSetComm")->title().toStdString(),
            "Serial Port #3 has been selected by the program.");
  EXPECT_FALSE(h.find<QPushButton>("btnCancelSetComm")->isEnabled());
  EXPECT_EQ(h.main->state().routing.nextAction, NextAction::None);
  EXPECT_EQ(title(h), "The Rotalyx Machine II - Main Menu Version 2.0 (build: 0000)");
  EXPECT_EQ(h.main->dataSetsPath(), h.folder.filePath("allData.abc").toStdString());
  EXPECT_EQ(h.main->testArrays().dataVoltage, 5.0);

  h.find<QPushButton>("btnSetComm")->click();
  EXPECT_EQ(intValue(h.store.values().at("Comm Port Selected")), 3);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_FALSE(h.find<QGroupBox>("frmSetComm")->isVisible());
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());
}

TEST(MainStartUp, LaterStartAppliesAndRepairsTheStoredSettings) {
  MainHarness h;
  auto& s = h.store;
  s.SaveValue("Main.Top", 1500);
  s.SaveValue("Main.Left", 3000);
  s.SaveValue("Comm Port Selected", 2);
  s.SaveValue("Data Voltage Setting", 299);  // an older version's menu took 2.99; never at a start
  s.SaveValue("Gear Pitch", 48);
  s.SaveValue("Flywheel Type", std::string("steel"));
  s.SaveValue("Torque Value", std::string("Nmm"));
  s.SaveValue("Post Excel", -1);
  s.SaveValue("gotoWindow", 3);
  s.SaveValue("Maximum Data Sets Allowed", 5);
  s.SaveValue("Compare Screen Amp Point Setting", 40);
  h.continueFirstRunWindows();
  ASSERT_TRUE(h.start());

  EXPECT_EQ(h.newInstallInfoShown(), 0);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(intValue(s.values().at("Data Voltage Setting")), 500);
  EXPECT_EQ(h.find<QTabWidget>("SSTab")->currentIndex(), 0);
  EXPECT_TRUE(h.find<QRadioButton>("optGearPitch_1")->isChecked());
  EXPECT_TRUE(h.find<QRadioButton>("optFlywheel_1")->isChecked());
  EXPECT_FLOAT_EQ(h.main->testArrays().flywheelFactor, 914.5809f);
  EXPECT_TRUE(h.find<QAction>("mnuTorqueValue_1")->isChecked());
  EXPECT_FALSE(h.find<QAction>("mnuTorqueValue_0")->isChecked());
  EXPECT_TRUE(h.find<QAction>("mnuPostExcel")->isChecked());
  EXPECT_TRUE(h.find<QAction>("mnuGotoSelector_3")->isChecked());
  EXPECT_EQ(h.find<QAction>("mnuMaxDataSetsAllowed")->text().toStdString(),
            "Maximum Data Sets to Compare - 5");
  EXPECT_EQ(h.find<QAction>("mnuViewVoltage")->text().toStdString(),
            "View all Data at this Voltage Setting - 5.00");
  EXPECT_EQ(h.find<QAction>("mnuCompSetAmpPoints")->text().toStdString(),
            "Set Amp Point for Data Set Comparison Screens - 40");
  // The stored port is set with the dyno's line settings, then woken: 100 NULs, port closed again.
  EXPECT_EQ(h.link.portNumber(), 2);
  EXPECT_EQ(h.link.configured, "2400,N,8,1");
  ASSERT_FALSE(h.link.writes.empty());
  EXPECT_EQ(h.link.writes.back(), std::vector<uint8_t>(100, 0));
  EXPECT_FALSE(h.link.isOpen());
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());
}

// The Files and Set up tabs are built when first shown, with the settings
// read at the start: a start that shows only the run tab builds neither.
TEST(MainStartUp, TheFilesAndSetUpTabsAreBuiltWhenFirstShownWithTheStartSettings) {
  MainHarness h;
  h.store.SaveValue("Usher Button Selected", 1);
  h.store.SaveValue("Comm Port 3 Device", std::string("/tmp/the-dyno"));
  ASSERT_TRUE(h.startWithPortChosen());  // port 1 chosen, the others as stored
  auto* tabs = h.find<QTabWidget>("SSTab");
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (const char* name :
       {"tab_1", "usherButton_0", "usherButton_1", "frmCompareSaved", "lstShortDescription"})
    EXPECT_EQ(h.find<QWidget>(name), nullptr) << name << " built before the Files tab showed";
  for (const char* name : {"frmSetComm", "optComm_1", "txtCommDevice_3", "btnSetComm"})
    EXPECT_EQ(h.find<QWidget>(name), nullptr) << name << " built before the Set up tab showed";
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());

  tabs->setCurrentIndex(1);
  ASSERT_TRUE(h.find<QRadioButton>("usherButton_1"));
  EXPECT_TRUE(h.find<QRadioButton>("usherButton_1")->isChecked());
  EXPECT_FALSE(h.find<QRadioButton>("usherButton_0")->isChecked());
  EXPECT_TRUE(h.find<QWidget>("tab_1")->isVisible());
  EXPECT_EQ(h.find<QWidget>("frmSetComm"), nullptr);

  tabs->setCurrentIndex(4);
  ASSERT_TRUE(h.find<QGroupBox>("frmSetComm"));
  EXPECT_TRUE(h.find<QGroupBox>("frmSetComm")->isVisible());
  EXPECT_TRUE(h.find<QRadioButton>("optComm_1")->isChecked());
  EXPECT_EQ(h.find<QLineEdit>("txtCommDevice_3")->text().toStdString(), "/tmp/the-dyno");
  EXPECT_EQ(h.find<QLineEdit>("txtCommDevice_2")->text().toStdString(), "/dev/ttyS1");
  EXPECT_TRUE(h.find<QPushButton>("btnCancelSetComm")->isEnabled());

  // Back on the run tab, the frames of the tabs now built are hidden again.
  tabs->setCurrentIndex(0);
  EXPECT_FALSE(h.find<QGroupBox>("frmSetComm")->isVisible());
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());
}

TEST(MainStartUp, ASecondCopyEndsItselfAfterItsMessage) {
  MainHarness h;
  SingleInstance first(h.lockFolder.path());
  ASSERT_TRUE(first.acquire());
  EXPECT_FALSE(h.start());
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].text, "The Rotalyx Machine II is already running.");
  EXPECT_EQ(h.dialogs.messages()[0].title, "Quorvel SoftWare");
  EXPECT_EQ(h.dialogs.messages()[0].icon, MessageIcon::Information);
  EXPECT_TRUE(h.store.values().empty());  // nothing read, nothing written
}

TEST(MainStartUp, ALockLeftByACopyThatDiedDoesNotKeepTheProgramOut) {
  QTemporaryDir folder;
  const pid_t child = fork();
  if (child == 0) {
    SingleInstance crashed(folder.path());
    _exit(crashed.acquire() ? 0 : 1);  // ends without releasing the lock
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(QFile::exists(SingleInstance(folder.path()).lockPath()));
  SingleInstance next(folder.path());
  EXPECT_TRUE(next.acquire());
}

// The lock file names its holder alone, whatever longer number the last
// holder left in it.
TEST(MainStartUp, TheLockFileNamesOnlyItsHolderAfterALongerNumber) {
  QTemporaryDir folder;
  const QString path = SingleInstance(folder.path()).lockPath();
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  ASSERT_EQ(old.write("12345678901234567890\n"), 21);
  old.close();
  SingleInstance next(folder.path());
  ASSERT_TRUE(next.acquire());
  QFile lock(path);
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  EXPECT_EQ(lock.readAll().toStdString(), std::to_string(getpid()) + "\n");
}

TEST(MainStartUp, ALiveCopyInAnotherProcessKeepsTheLockUntilItEnds) {
  QTemporaryDir folder;
  int held[2], release[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  if (child == 0) {
    SingleInstance running(folder.path());
    const char ok = running.acquire() ? 'y' : 'n';
    if (write(held[1], &ok, 1) != 1) _exit(2);
    char go = 0;
    _exit(read(release[0], &go, 1) == 1 ? 0 : 3);  // holds the lock until told to end
  }
  char ok = 0;
  ASSERT_EQ(read(held[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_FALSE(SingleInstance(folder.path()).acquire());
  const char go = 'x';
  ASSERT_EQ(write(release[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SingleInstance(folder.path()).acquire());
  for (const int fd : {held[0], held[1], release[0], release[1]}) close(fd);
}

// No usable port (a laptop at home, a user not yet in the dialout group):
// the message, then the program goes on, on the set-up tab with no port
// chosen; the Files tab and the menus work, and the run button says what to
// do instead of searching again. A later start with port 0 does the same.
TEST(MainStartUp, NoUsablePortOpensTheSetUpTabWithNoPortChosen) {
  QTemporaryDir config;
  for (int start = 1; start <= 2; ++start) {
    MainHarness h;
    QSettingsStore settingsFile(config.filePath("settings.conf"));
    h.storeOverride = &settingsFile;
    h.link.present.clear();
    h.continueFirstRunWindows();
    // Behind the message the window is laid out for the set-up tab, its tab
    // strip whole.
    bool tabsWhole = false;
    h.dialogs.onMessage = [&](const MessageRequest&) {
      auto* tabs = h.find<QTabWidget>("SSTab");
      const QRect last = tabs->tabBar()->tabRect(4);
      tabsWhole = tabs->currentIndex() == 4 &&
                  tabs->tabBar()->mapTo(h.main.get(), last.topRight()).x() <= h.main->width() &&
                  h.main->width() >= titleRoomPixels(*h.main);
    };
    ASSERT_TRUE(h.start()) << "start " << start;
    h.dialogs.onMessage = nullptr;
    EXPECT_FALSE(h.main->exited());
    EXPECT_TRUE(tabsWhole);
    EXPECT_EQ(h.newInstallInfoShown(), 1);
    ASSERT_EQ(h.dialogs.messages().size(), 1u);
    EXPECT_EQ(h.dialogs.messages()[0].title, "Quorvel SoftWare");
    EXPECT_EQ(h.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(h.dialogs.messages()[0].text.rfind("No usable Serial Port was found on this computer.", 0), 0u);
    EXPECT_TRUE(h.main->isVisible());

    auto* tabs = h.find<QTabWidget>("SSTab");
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_TRUE(h.find<QGroupBox>("frmSetComm")->isVisible());
    EXPECT_EQ(h.find<QGroupBox>("frmSetComm")->title().toStdString(),
              "No port found: choose the dyno's port or type its device, then press Set.");
    for (int port = 1; port <= 4; ++port)
      EXPECT_FALSE(h.find<QRadioButton>(("optComm_" + std::to_string(port)).c_str())->isChecked()) << port;
    EXPECT_TRUE(h.find<QPushButton>("btnCancelSetComm")->isEnabled());
    EXPECT_TRUE(h.find<QMenu>("mnuOptions")->menuAction()->isEnabled());
    EXPECT_EQ(intValue(settingsFile.GetValue("Comm Port Selected")), 0);

    // The Files tab works (its start page shows).
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(h.find<QWidget>("cmdFileRecall")->isVisible());

    // Run Motor Test says to choose a port and goes to the set-up tab, without a search.
    tabs->setCurrentIndex(0);
    h.dialogs.calls.clear();
    h.find<QPushButton>("cmdRunMotor")->click();
    ASSERT_EQ(h.dialogs.messages().size(), 1u);
    EXPECT_EQ(h.dialogs.messages()[0].text.rfind("No serial port has been chosen for the dyno yet.", 0), 0u);
    EXPECT_EQ(h.newInstallInfoShown(), 1);
    EXPECT_FALSE(h.main->testRun());
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_TRUE(h.find<QGroupBox>("frmSetComm")->isVisible());
    h.main->exitProgram();
  }
}

TEST(MainStartUp, PrinterAndFontChecks) {
  MainHarness h;
  h.store.SaveValue("Comm Port Selected", 1);
  h.printer = false;
  h.fonts.families = {"Verdana"};  // no Comic Sans, no files, no stand-in
  EXPECT_FALSE(h.start());
  const auto m = h.dialogs.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].title, "Quorvel SoftWare - Printer Installation Required!");
  EXPECT_EQ(m[0].text.substr(0, 25), "Please Exit the Program.\n");
  EXPECT_EQ(m[1].text, "Please install the Comic Sans Fonts.");
  EXPECT_EQ(m[1].icon, MessageIcon::Critical);
  EXPECT_TRUE(h.main->exited());
}

TEST(MainStartUp, FontFilesOfTheToolsFolderAreInstalled) {
  MainHarness h;
  h.store.SaveValue("Comm Port Selected", 1);
  h.fonts.families = {"Comic Sans MS"};
  QDir(h.folder.path()).mkpath("Tools");
  for (const char* f : {"Verdana.ttf", "Verdanab.ttf"})
    std::ofstream(h.folder.filePath(QString("Tools/") + f).toStdString()) << "x";
  ASSERT_TRUE(h.start());
  EXPECT_EQ(h.fonts.installed, (std::vector<std::string>{"Verdana.ttf", "Verdanab.ttf"}));
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].text,
            "Please shut down the Rotalyx2 program and restart your computer for the additional Fonts to be "
            "useable.");
}

class MainStarted : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.startWithPortChosen()); }
  QAction* action(const char* name) { return h.find<QAction>(name); }
  MainHarness h;
};

// Whether w shows whole inside the window.
bool wholeIn(QWidget* w, QWidget* window) {
  const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  return w->isVisible() && window->rect().contains(r) &&
         w->width() >= std::min(w->minimumSizeHint().width(), w->maximumWidth());
}

TEST_F(MainStarted, TheMainWindowHasTheSizeItsContentNeeds) {
  Main& m = *h.main;
  // The size of the first tab, 7335 x 4710 twips, or more where the fonts need it.
  EXPECT_GE(m.width(), twipsToPixels(7335, m.logicalDpiX()));
  EXPECT_GE(m.height(), twipsToPixels(4710, m.logicalDpiY()) - 1);
  EXPECT_GE(m.width(), titleRoomPixels(m));  // the caption with its version shows whole
  EXPECT_GE(m.minimumSize().width(), m.minimumSizeHint().width());
  EXPECT_GT(m.minimumSize().width(), 300);

  m.resize(40, 40);  // as small as it goes
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(m.size(), m.minimumSize());
  for (const char* name : {"optFlywheel_0", "optFlywheel_1", "cmdRunMotor", "Label1"})
    EXPECT_TRUE(wholeIn(h.find<QWidget>(name), &m)) << name;
  // Every tab caption shows, without scroll arrows.
  auto* tabs = h.find<QTabWidget>("SSTab");
  EXPECT_FALSE(tabs->usesScrollButtons());
  const QRect last = tabs->tabBar()->tabRect(4);
  EXPECT_LE(tabs->tabBar()->mapTo(&m, last.topRight()).x(), m.width());

  // Grown: the flywheel frame keeps its width, centred, its buttons together.
  m.resize(1400, 900);
  QCoreApplication::sendPostedEvents();
  auto* frame = h.find<QWidget>("frmFlywheelType");
  EXPECT_EQ(frame->width(),
            std::max(twipsToPixels(7335 - 360 - 480, m.logicalDpiX()), frame->sizeHint().width()));
  const int centre = frame->mapTo(&m, frame->rect().center()).x();
  EXPECT_NEAR(centre, m.width() / 2, 12);
  auto* run = h.find<QWidget>("cmdRunMotor");
  EXPECT_LT(run->mapTo(&m, QPoint(0, 0)).y() - (frame->mapTo(&m, QPoint(0, 0)).y() + frame->height()), 80);

  // The set-up tab: its frame whole at the minimum size too.
  tabs->setCurrentIndex(4);
  m.resize(40, 40);
  QCoreApplication::sendPostedEvents();
  for (const char* name : {"frmSetComm", "btnSetComm", "btnCancelSetComm", "txtCommDevice_4"})
    EXPECT_TRUE(wholeIn(h.find<QWidget>(name), &m)) << name;
}

TEST_F(MainStarted, TabsTwoAndThreeRefuseAndTheOthersPrepare) {
  auto* tabs = h.find<QTabWidget>("SSTab");
  tabs->setCurrentIndex(4);
  EXPECT_TRUE(h.find<QGroupBox>("frmSetComm")->isVisible());
  EXPECT_TRUE(h.find<QRadioButton>("optComm_1")->isChecked());
  EXPECT_TRUE(h.find<QPushButton>("btnCancelSetComm")->isEnabled());
  for (int refused : {2, 3}) {
    tabs->setCurrentIndex(refused);
    EXPECT_EQ(tabs->currentIndex(), 4);
  }
  const auto m = h.dialogs.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].text, "This Tab isn't doing anything yet.");
  h.find<QPushButton>("btnCancelSetComm")->click();
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());
}

TEST_F(MainStarted, TheFilesTabRecallsIntoTheAnalysisWindowAndALeftEditIsCancelled) {
  for (const char* text : {"first run", "second run"})
    AppendDataSet(h.state->dataSetsPath, testing::motorRecord("Oval", text));
  auto* tabs = h.find<QTabWidget>("SSTab");
  tabs->setCurrentIndex(1);
  ASSERT_TRUE(h.find<QPushButton>("cmdFileRecall")->isVisible());
  h.find<QPushButton>("cmdFileRecall")->click();
  ASSERT_TRUE(h.find<QListView>("lstShortDescription")->isVisible());
  h.find<QPushButton>("cmdGetDataSet")->click();
  ASSERT_NE(h.main->motorDataMenu(), nullptr);
  EXPECT_EQ(h.state->currentRecordNumber, 2);
  EXPECT_EQ(h.state->texts.currentShortDescription, "second run");
  h.main->motorDataMenu()->close();
  // Back from the analysis window, the list has the focus again.
  EXPECT_EQ(h.main->focusWidget(), h.find<QListView>("lstShortDescription"));

  h.find<QPushButton>("cmdEditFile")->click();
  ASSERT_TRUE(h.find<QPlainTextEdit>("txtShortDescription")->isVisible());
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(h.find<QPushButton>("cmdFileRecall")->isVisible());
  EXPECT_FALSE(h.find<QPlainTextEdit>("txtShortDescription")->isVisible());
  EXPECT_FALSE(h.find<QGroupBox>("frmFileRecall")->isVisible());
}

// A run saved in the analysis window: the racer stays on Test Motors for the
// next run; only when the Files tab is showing does its recall list open,
// read afresh, with the new data set first.
TEST_F(MainStarted, AfterASaveOnlyTheFilesTabOpensItsRecallList) {
  DataSetRecord r;
  r.setTrackName("Oval");
  r.setShortDescription("saved just now");
  AppendDataSet(h.state->dataSetsPath, r);
  ASSERT_TRUE(h.state->opener);
  auto* tabs = h.find<QTabWidget>("SSTab");
  h.state->opener->openRecallList();
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The Files tab, never shown, is not built for it either.
  EXPECT_EQ(h.find<QListView>("lstShortDescription"), nullptr);
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());

  tabs->setCurrentIndex(1);
  auto* list = h.find<QListView>("lstShortDescription");
  ASSERT_TRUE(list);
  tabs->setCurrentIndex(0);
  h.state->opener->openRecallList();
  EXPECT_FALSE(list->isVisible());

  tabs->setCurrentIndex(1);
  h.state->opener->openRecallList();
  EXPECT_EQ(tabs->currentIndex(), 1);
  ASSERT_TRUE(list->isVisible());
  ASSERT_GE(list->model()->rowCount(), 1);
  EXPECT_NE(list->model()->index(0, 0).data().toString().indexOf("saved just now"), -1);
}

TEST_F(MainStarted, TheDeviceBesideEachPortIsStoredOnSetAndNeverOnCancel) {
  auto* tabs = h.find<QTabWidget>("SSTab");
  tabs->setCurrentIndex(4);
  auto* device = h.find<QLineEdit>("txtCommDevice_2");
  EXPECT_EQ(device->text().toStdString(), "/dev/ttyS1");
  device->setText("/tmp/dyno-pty");
  emit device->editingFinished();
  h.find<QPushButton>("btnCancelSetComm")->click();
  EXPECT_FALSE(h.store.KeyExists("Comm Port 2 Device"));
  tabs->setCurrentIndex(4);
  EXPECT_EQ(device->text().toStdString(), "/dev/ttyS1");

  device->setText("/tmp/dyno-pty");  // typed, then Set straight away
  h.find<QRadioButton>("optComm_2")->click();
  EXPECT_EQ(device->text().toStdString(), "/tmp/dyno-pty");
  EXPECT_FALSE(h.store.KeyExists("Comm Port 2 Device"));
  h.find<QPushButton>("btnSetComm")->click();
  EXPECT_EQ(textValue(h.store.GetValue("Comm Port 2 Device")), "/tmp/dyno-pty");
  EXPECT_EQ(intValue(h.store.GetValue("Comm Port Selected")), 2);

  tabs->setCurrentIndex(4);
  device->setText("  ");  // an empty device is no edit
  emit device->editingFinished();
  EXPECT_EQ(device->text().toStdString(), "/tmp/dyno-pty");
}

TEST_F(MainStarted, TheSetUpTabListsTheComputersPortsAfreshEachTimeItShows) {
  // A pseudo-terminal, as the simulated dyno makes one, reached through a link.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  QTemporaryDir dir;
  const QString dyno = dir.filePath("dyno");
  ASSERT_TRUE(QFile::link(QString::fromLatin1(::ptsname(master)), dyno));

  h.ports = {{"/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs"},
             {"/dev/ttyS0", "", ""}};
  auto* tabs = h.find<QTabWidget>("SSTab");
  tabs->setCurrentIndex(4);
  auto* box = h.find<QComboBox>("cboCommDevice_1");
  auto* device = h.find<QLineEdit>("txtCommDevice_1");
  ASSERT_TRUE(box && device);
  EXPECT_EQ(box->lineEdit(), device);
  ASSERT_GE(box->count(), 2);
  EXPECT_EQ(box->itemText(0).toStdString(), "/dev/ttyS0");
  EXPECT_EQ(box->itemText(1).toStdString(),
            "/dev/ttyUSB0 - CP2102 USB to UART Bridge Controller (Silicon Labs)");
  EXPECT_EQ(device->text().toStdString(), "/dev/ttyS0");  // the list leaves the device as it was
  // The list drops down wide enough for the longest label, not cut to the box.
  EXPECT_GE(box->view()->minimumWidth(), box->view()->fontMetrics().horizontalAdvance(box->itemText(1)));

  // Choosing a listed port puts its device in the box, as typing it would;
  // Set keeps it with the port.
  box->setCurrentIndex(1);
  emit box->activated(1);
  EXPECT_EQ(device->text().toStdString(), "/dev/ttyUSB0");
  // A path can still be typed; the simulated dyno's is listed as what it is.
  auto* third = h.find<QLineEdit>("txtCommDevice_3");
  third->setText(dyno);
  emit third->editingFinished();
  h.find<QRadioButton>("optComm_1")->click();
  h.find<QPushButton>("btnSetComm")->click();
  EXPECT_EQ(textValue(h.store.GetValue("Comm Port 1 Device")), "/dev/ttyUSB0");
  EXPECT_EQ(textValue(h.store.GetValue("Comm Port 3 Device")), dyno.toStdString());

  h.ports.push_back({"/dev/ttyACM0", "Arduino Uno", "Arduino"});  // plugged in meanwhile
  tabs->setCurrentIndex(4);
  QStringList labels;
  for (int i = 0; i < box->count(); ++i) labels << box->itemText(i);
  EXPECT_EQ(labels.first().toStdString(), "/dev/ttyACM0 - Arduino Uno");  // the maker is in the name
  EXPECT_TRUE(labels.contains(dyno + " - pseudo-terminal")) << labels.join(" | ").toStdString();
  EXPECT_EQ(
      labels.count(QStringLiteral("/dev/ttyUSB0 - CP2102 USB to UART Bridge Controller (Silicon Labs)")), 1);
  EXPECT_EQ(device->text().toStdString(), "/dev/ttyUSB0");
  EXPECT_EQ(third->text(), dyno);
  ::close(master);
}

TEST_F(MainStarted, SettingAPortThatCannotBeOpenedStoresNothing) {
  h.find<QTabWidget>("SSTab")->setCurrentIndex(4);
  h.link.held = {2};
  h.find<QRadioButton>("optComm_2")->click();
  h.find<QPushButton>("btnSetComm")->click();
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].text, "Serial port #2 is not usable.");
  EXPECT_EQ(h.dialogs.messages()[0].title, "Nonusable Serial Port");
  EXPECT_EQ(intValue(h.store.GetValue("Comm Port Selected")), 1);
}

TEST_F(MainStarted, VoltageMenuKeepsOutOfRangeEntries) {
  struct Case {
    std::string entry;
    bool message;
    std::string caption;
    int32_t stored;
  } cases[] = {
      {"2.99", true, "View all Data at this Voltage Setting - 5.00", 500},
      {"2.98", true, "View all Data at this Voltage Setting - 5.00", 500},
      {"7.26", true, "View all Data at this Voltage Setting - 5.00", 500},
      {"6", false, "View all Data at this Voltage Setting - 6.00", 600},
      {"7.25", false, "View all Data at this Voltage Setting - 7.25", 725},
  };
  for (const auto& c : cases) {
    h.dialogs.calls.clear();
    h.dialogs.inputs.push_back(c.entry);
    const double before = h.main->testArrays().dataVoltage;
    action("mnuViewVoltage")->trigger();
    EXPECT_EQ(h.dialogs.messages().size(), c.message ? 1u : 0u) << c.entry;
    if (c.message) {
      EXPECT_EQ(
          h.dialogs.messages()[0].text,
          "You have selected a voltage out of range.\nNo less than 3 and no more than 7.25 volts, please.");
      EXPECT_EQ(h.main->testArrays().dataVoltage, before);
    }
    // Saved in both cases: the old voltage when refused.
    EXPECT_EQ(intValue(h.store.GetValue("Data Voltage Setting")), c.stored) << c.entry;
    EXPECT_EQ(action("mnuViewVoltage")->text().toStdString(), c.caption) << c.entry;
  }
  // Cancel changes nothing.
  h.dialogs.calls.clear();
  action("mnuViewVoltage")->trigger();
  EXPECT_EQ(h.main->testArrays().dataVoltage, 7.25);
  EXPECT_EQ(h.dialogs.calls.size(), 1u);
}

TEST_F(MainStarted, AmpPointMenuRefusesOneHundred) {
  h.dialogs.inputs.push_back(std::string("100"));
  action("mnuCompSetAmpPoints")->trigger();
  EXPECT_FALSE(h.store.KeyExists("Compare Screen Amp Point Setting"));
  ASSERT_EQ(h.dialogs.messages().size(), 1u);  // told, with the range
  EXPECT_NE(h.dialogs.messages()[0].text.find("No less than 10 and no more than 99"), std::string::npos);
  EXPECT_EQ(action("mnuCompSetAmpPoints")->text().toStdString(),
            "Set Amp Point for Data Set Comparison Screens - 26");
  h.dialogs.inputs.push_back(std::string("99"));
  action("mnuCompSetAmpPoints")->trigger();
  EXPECT_EQ(intValue(h.store.GetValue("Compare Screen Amp Point Setting")), 99);
  EXPECT_EQ(action("mnuCompSetAmpPoints")->text().toStdString(),
            "Set Amp Point for Data Set Comparison Screens - 99");
  const auto& input = h.dialogs.calls.front();
  EXPECT_EQ(input.title, "Compare Screen Amp Point Setting");
  EXPECT_EQ(input.defaultText, "26");
}

TEST_F(MainStarted, MaxDataSetsMenuRefusesOneAndThirteen) {
  for (const char* refused : {"1", "13"}) {
    h.dialogs.inputs.push_back(std::string(refused));
    action("mnuMaxDataSetsAllowed")->trigger();
    EXPECT_EQ(intValue(h.store.GetValue("Maximum Data Sets Allowed")), 2) << refused;
  }
  EXPECT_EQ(h.dialogs.messages().size(), 2u);
  h.dialogs.inputs.push_back(std::string("12"));
  action("mnuMaxDataSetsAllowed")->trigger();
  EXPECT_EQ(intValue(h.store.GetValue("Maximum Data Sets Allowed")), 12);
  EXPECT_EQ(action("mnuMaxDataSetsAllowed")->text().toStdString(), "Maximum Data Sets to Compare - 12");
}

TEST_F(MainStarted, CheckMarkMenusAndOptionButtonsSaveAtOnce) {
  action("mnuTorqueValue_1")->trigger();
  EXPECT_TRUE(action("mnuTorqueValue_1")->isChecked());
  EXPECT_FALSE(action("mnuTorqueValue_0")->isChecked());
  EXPECT_EQ(textValue(h.store.GetValue("Torque Value")), "Nmm");
  action("mnuTorqueValue_0")->trigger();
  EXPECT_EQ(textValue(h.store.GetValue("Torque Value")), "grams");

  action("mnuPostExcel")->trigger();
  EXPECT_TRUE(action("mnuPostExcel")->isChecked());
  EXPECT_EQ(intValue(h.store.GetValue("Post Excel")), -1);
  action("mnuPostExcel")->trigger();
  EXPECT_EQ(intValue(h.store.GetValue("Post Excel")), 0);

  action("mnuGotoSelector_2")->trigger();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(action(("mnuGotoSelector_" + std::to_string(i)).c_str())->isChecked(), i == 2);

  h.find<QRadioButton>("optFlywheel_1")->click();
  EXPECT_EQ(textValue(h.store.GetValue("Flywheel Type")), "steel");
  EXPECT_FLOAT_EQ(h.main->testArrays().flywheelFactor, 914.5809f);
  h.find<QRadioButton>("optGearPitch_1")->click();
  EXPECT_EQ(intValue(h.store.GetValue("Gear Pitch")), 48);
  h.find<QTabWidget>("SSTab")->setCurrentIndex(1);
  h.find<QRadioButton>("usherButton_1")->click();
  EXPECT_EQ(intValue(h.store.GetValue("Usher Button Selected")), 1);
}

TEST_F(MainStarted, UserNameForThePrintedPages) {
  h.dialogs.inputs.push_back(std::string("  Pat Racer "));
  action("mnuUserName")->trigger();
  EXPECT_EQ(textValue(h.store.GetValue("User Name")), "Pat Racer");
  action("mnuUserName")->trigger();  // cancelled
  EXPECT_EQ(textValue(h.store.GetValue("User Name")), "Pat Racer");
  EXPECT_EQ(h.dialogs.calls.back().defaultText, "Pat Racer");
}

TEST_F(MainStarted, FileConverterStartsToolsRefilerOrSaysItIsMissing) {
  action("mnuRefiler")->trigger();
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_NE(h.dialogs.messages()[0].text.find("tools/Refiler"), std::string::npos);
  EXPECT_TRUE(h.started.empty());

  QDir(h.folder.path()).mkpath("tools");
  const QString refiler = h.folder.filePath("tools/Refiler");
  std::ofstream(refiler.toStdString()) << "#!/bin/sh\n";
  QFile::setPermissions(refiler, QFile::permissions(refiler) | QFileDevice::ExeOwner);
  action("mnuRefiler")->trigger();
  ASSERT_EQ(h.started.size(), 1u);
  EXPECT_EQ(h.started[0], refiler);
  EXPECT_EQ(h.dialogs.messages().size(), 1u);
}

TEST_F(MainStarted, ExitAndTheWindowBoxSaveThePlaceAndTheStartWindowItem) {
  for (bool byMenu : {true, false}) {
    MainHarness k;
    k.store.SaveValue("Comm Port Selected", 1);
    ASSERT_TRUE(k.start());
    k.main->move(150, 90);
    k.find<QAction>("mnuGotoSelector_4")->trigger();
    if (byMenu)
      k.find<QAction>("mnuExit")->trigger();
    else
      k.main->close();
    EXPECT_TRUE(k.main->exited());
    EXPECT_EQ(intValue(k.store.GetValue("gotoWindow")), 4);
    EXPECT_EQ(intValue(k.store.GetValue("Main.Left")), k.main->pos().x() * 15);
    EXPECT_EQ(intValue(k.store.GetValue("Main.Top")), k.main->pos().y() * 15);
  }
}

}  // namespace
}  // namespace rotalyx::testing
