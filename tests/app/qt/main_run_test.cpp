#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "analysis/qt/motor_data_menu.h"
#include "app/qt/qt_font_platform.h"
#include "base/numeric.h"
#include "calc/results.h"
#include "dyno/qt/qt_serial_link.h"
#include "main_harness.h"
#include "settings/qt/qsettings_store.h"

namespace rotalyx::testing {
namespace {

std::vector<uint8_t> pair(int k) { return spinUpPair(k); }

class MainRun : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(h.startWithPortChosen()); }
  // Feeds pairs first..last, one read each, at the dyno's pace.
  void feed(int first, int last, const std::function<std::vector<uint8_t>(int)>& bytes = pair) {
    h.feedPairs(first, last, bytes);
  }
  void runToTheEnd() { h.runToTheEnd(); }
  void click(const char* name) { h.find<QPushButton>(name)->click(); }
  bool visible(const char* name) { return h.main->findChild<QWidget*>(QLatin1String(name))->isVisible(); }
  void expectBackOnTabZero() {
    EXPECT_FALSE(h.main->model().testRunning());
    EXPECT_TRUE(visible("cmdRunMotor"));
    EXPECT_TRUE(visible("frmFlywheelType"));
    EXPECT_FALSE(visible("frmTestRunning"));
    EXPECT_FALSE(visible("cmdCancelMotorTest"));
    EXPECT_TRUE(h.find<QMenu>("mnuFile")->menuAction()->isEnabled());
    EXPECT_TRUE(h.find<QMenu>("mnuOptions")->menuAction()->isEnabled());
    EXPECT_EQ(h.find<QTabWidget>("SSTab")->currentIndex(), 0);
    EXPECT_FALSE(h.link.isOpen());
  }
  MainHarness h;
};

TEST_F(MainRun, DuringTheRunTheTabsArePinnedAndTheMenusOff) {
  click("cmdRunMotor");
  ASSERT_TRUE(h.main->model().testRunning());
  EXPECT_EQ(h.link.writes.front(), std::vector<uint8_t>{0x01});
  EXPECT_TRUE(visible("frmTestRunning"));
  EXPECT_EQ(h.find<QGroupBox>("frmTestRunning")->title().toStdString(),
            "    Count                        RPM                      Amps      ");
  EXPECT_FALSE(visible("cmdRunMotor"));
  EXPECT_FALSE(visible("frmFlywheelType"));
  EXPECT_FALSE(visible("Label1"));
  EXPECT_TRUE(h.find<QPushButton>("cmdCancelMotorTest")->isEnabled());
  EXPECT_FALSE(h.find<QMenu>("mnuFile")->menuAction()->isEnabled());
  EXPECT_FALSE(h.find<QMenu>("mnuOptions")->menuAction()->isEnabled());

  for (int tab : {1, 2, 4}) {
    h.find<QTabWidget>("SSTab")->setCurrentIndex(tab);
    EXPECT_EQ(h.find<QTabWidget>("SSTab")->currentIndex(), 0);
  }
  EXPECT_TRUE(h.dialogs.messages().empty());

  feed(1, 20);
  EXPECT_EQ(h.find<QLabel>("lblTestResults_1")->text().toStdString(), "20");
  EXPECT_FALSE(h.find<QLabel>("lblTestResults_2")->text().isEmpty());
  EXPECT_FALSE(h.find<QLabel>("lblTestResults_3")->text().isEmpty());
  auto* bar = h.find<QProgressBar>("ProgressBar1");
  EXPECT_EQ(bar->maximum(), 70);
  EXPECT_EQ(bar->value(), static_cast<int>(20 * kPairSeconds * 10));

  click("cmdCancelMotorTest");
  EXPECT_TRUE(h.dialogs.messages().empty());  // a cancelled run says nothing
  EXPECT_EQ(h.link.writes.back(), std::vector<uint8_t>(100, 0));
  expectBackOnTabZero();
  EXPECT_FALSE(h.main->motorDataMenu());
}

TEST_F(MainRun, ClosingTheWindowDuringARunStopsTheDyno) {
  click("cmdRunMotor");
  feed(1, 10);
  h.main->close();
  EXPECT_EQ(h.link.writes.back(), std::vector<uint8_t>(100, 0));
  EXPECT_FALSE(h.link.isOpen());
  EXPECT_TRUE(h.store.KeyExists("Main.Top"));
}

TEST_F(MainRun, TheRunButtonActsOnlyOnTheFirstTab) {
  h.find<QTabWidget>("SSTab")->setCurrentIndex(4);
  click("cmdRunMotor");  // hidden with its tab, but a click must still do nothing
  EXPECT_FALSE(h.main->model().testRunning());
  EXPECT_TRUE(h.link.writes.empty());
}

TEST_F(MainRun, EachFailedOutcomeShowsItsMessageAndReturnsToTheOpeningScreen) {
  struct Case {
    const char* name;
    std::function<void(MainRun&)> drive;
    std::string title, firstLine;
  } cases[] = {
      {"no amps byte within a second",
       [](MainRun& t) {
         t.h.clock.advance(0.5);
         t.h.link.waiting = {120};
         t.h.main->pumpCapture();
         t.h.clock.advance(0.6);
         t.h.main->pumpCapture();
       },
       "No Data From Dyno", "No Data is being received from the dyno."},
      {"zero reading as the 8th pair",
       [](MainRun& t) { t.feed(1, 8, [](int k) {
                          return k == 8 ? std::vector<uint8_t>{0, 0} : pair(k);
                        }); },
       "The Rotalyx Machine II says; ", "Error reading data from dyno."},
      {"port lost during the run",
       [](MainRun& t) {
         t.feed(1, 5);
         t.h.link.vanish();
         t.h.link.close();
         t.h.main->pumpCapture();
       },
       "Communications Error", "An error has occurred while communicating with the dyno."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.link.present = {1, 2, 3, 4};
    h.link.failWrites = false;
    h.dialogs.calls.clear();
    h.clock.set(100);
    click("cmdRunMotor");
    ASSERT_TRUE(h.main->model().testRunning());
    c.drive(*this);
    ASSERT_FALSE(h.main->model().testRunning());
    const auto m = h.dialogs.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, c.title);
    EXPECT_EQ(m[0].text.substr(0, c.firstLine.size()), c.firstLine);
    EXPECT_EQ(m[0].icon, MessageIcon::Critical);
    expectBackOnTabZero();
    EXPECT_FALSE(h.main->motorDataMenu());
  }
}

TEST_F(MainRun, InvalidPortSettingsLeadBackToThePortSelection) {
  h.link.configured = "9600,N,8,1";  // not the dyno's settings
  h.link.present = {2};
  h.continueFirstRunWindows();
  click("cmdRunMotor");
  const auto m = h.dialogs.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].title, "Invalid Serial Port Selection");
  EXPECT_EQ(
      m[0].text,
      "Invalid or No Serial Port Selected.\nPlease allow the program to make the proper selection for you.");
  // The opening screen runs the port selection again.
  EXPECT_EQ(h.newInstallInfoShown(), 1);
  EXPECT_EQ(h.find<QTabWidget>("SSTab")->currentIndex(), 4);
  EXPECT_TRUE(h.find<QRadioButton>("optComm_2")->isChecked());
  EXPECT_EQ(h.main->state().routing.nextAction, NextAction::None);
  EXPECT_TRUE(h.find<QMenu>("mnuOptions")->menuAction()->isEnabled());
}

TEST_F(MainRun, AGoodRunFillsTheResultsPageAndClosingItReturns) {
  h.find<QAction>("mnuTorqueValue_1")->trigger();  // Nmm
  click("cmdRunMotor");
  runToTheEnd();
  ASSERT_FALSE(h.main->model().testRunning());
  EXPECT_TRUE(h.dialogs.messages().empty());
  MotorDataMenu* menu = h.main->motorDataMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->windowTitle().toStdString(), "The Rotalyx Machine II - Data Analysis Menu");

  const ResultsPage expected = ShowResults(h.main->testArrays(), TorqueUnit::Nmm);
  auto box = [&](const QString& name) { return menu->findChild<QLineEdit*>(name)->text().toStdString(); };
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(box(QString("txtGenMotorInfo_%1").arg(i)), expected.txtGenMotorInfo[i]);
  EXPECT_NE(box("txtGenMotorInfo_2").find(" Nmm"), std::string::npos);
  EXPECT_NE(box("txtGenMotorInfo_0").find(" @ "), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(box(QString("txtPwrFactors_%1").arg(i)), expected.txtPwrFactors[i]);
    auto* bar = menu->findChild<QProgressBar*>(QString("ProgressBar_%1").arg(i));
    EXPECT_EQ(bar->maximum(), expected.barMaximum * 10);
    EXPECT_EQ(bar->value(), toInteger32(expected.barValues[i] * 10));
    EXPECT_GT(bar->value(), 0);
  }
  EXPECT_EQ(menu->findChild<QGroupBox*>("frmGenMotorInfo")->title().toStdString(),
            "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used. ");
  EXPECT_EQ(menu->findChild<QLabel*>("lblMotorID")->text().toStdString(), "ID: MOTOR TEST");
  // Every picture button works for a live run.
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(menu->findChild<QPushButton*>(QString("cmdMtrInfo_%1").arg(i))->isEnabled()) << i;
  EXPECT_EQ(menu->findChild<QLabel*>("lblMotorInfo_1")->text().toStdString(), "Amps & RPM vs. Time Graph");

  // The main window waits behind it with the flywheel frame back.
  EXPECT_FALSE(visible("frmTestRunning"));
  EXPECT_TRUE(visible("frmFlywheelType"));
  EXPECT_EQ(h.find<QProgressBar>("ProgressBar1")->value(), 0);

  menu->findChild<QPushButton*>("cmdClose")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(h.main->motorDataMenu());
  expectBackOnTabZero();
}

// The About box of the results window says where the data files are.
TEST(MainDataLocation, TheAboutBoxNamesTheDataFolder) {
  for (const bool installed : {true, false}) {
    MainHarness h;
    QTemporaryDir user;
    if (installed)
      h.userDataFolder = std::filesystem::path(user.path().toStdString()) / "The Rotalyx Machine II";
    ASSERT_TRUE(h.startWithPortChosen());
    h.find<QPushButton>("cmdRunMotor")->click();
    h.runToTheEnd();
    MotorDataMenu* menu = h.main->motorDataMenu();
    ASSERT_TRUE(menu);
    menu->findChild<QAction*>("mnuAbout")->trigger();
    const auto shown = h.dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    const std::string note = installed
                                 ? "Data files: " + h.userDataFolder.string()
                                 : "Data files (in the program folder): " + h.folder.path().toStdString();
    EXPECT_EQ(shown[0].text, "The Rotalyx Machine II\nVersion 2.0\n\n" + note);
  }
}

// The converter of an installed copy starts in the user's data folder, where
// the transfer folder is; a portable copy's in its program folder.
TEST(MainDataLocation, TheConverterStartsInTheDataFolder) {
  for (const bool installed : {true, false}) {
    MainHarness h;
    QTemporaryDir user;
    if (installed) h.userDataFolder = user.path().toStdString();
    ASSERT_TRUE(h.startWithPortChosen());
    QDir(h.folder.path()).mkpath("tools");
    const QString refiler = h.folder.filePath("tools/Refiler");
    QFile file(refiler);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::setPermissions(refiler, QFile::permissions(refiler) | QFileDevice::ExeOwner);
    h.find<QAction>("mnuRefiler")->trigger();
    ASSERT_EQ(h.started.size(), 1u);
    EXPECT_EQ(h.started[0], refiler);  // always the program folder's tools folder
    EXPECT_EQ(h.startedIn[0], installed ? user.path() : h.folder.path());
  }
}

// Where a click on an option button's caption lands: the middle of its last
// letter, well clear of the circle.
QPoint onCaption(QRadioButton* b) {
  const int textWidth = b->fontMetrics().horizontalAdvance(b->text());
  const int right = b->sizeHint().width() - b->fontMetrics().horizontalAdvance(b->text().right(1)) / 2 - 2;
  EXPECT_GT(textWidth, 0);
  return {std::min(right, b->width() - 3), b->height() / 2};
}

TEST_F(MainRun, ClickingAnOptionButtonsCaptionSelectsIt) {
  auto* steel = h.find<QRadioButton>("optFlywheel_1");
  ASSERT_EQ(steel->text().toStdString(), "STEEL");
  EXPECT_TRUE(steel->font().bold());
  QTest::mouseClick(steel, Qt::LeftButton, {}, onCaption(steel));
  EXPECT_TRUE(steel->isChecked());
  EXPECT_EQ(textValue(h.store.GetValue("Flywheel Type")), "steel");
  click("cmdRunMotor");
  runToTheEnd();
  EXPECT_FLOAT_EQ(h.main->testArrays().flywheelFactor, 914.5809f);  // computed as steel

  auto* aluminum = h.find<QRadioButton>("optFlywheel_0");
  h.main->motorDataMenu()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::mouseClick(aluminum, Qt::LeftButton, {}, onCaption(aluminum));
  EXPECT_TRUE(aluminum->isChecked());
  EXPECT_EQ(textValue(h.store.GetValue("Flywheel Type")), "aluminum");

  // The gear pitch pair, in its frame when it is shown.
  h.find<QGroupBox>("frmPitchSelect")->show();
  auto* pitch48 = h.find<QRadioButton>("optGearPitch_1");
  QTest::mouseClick(pitch48, Qt::LeftButton, {}, onCaption(pitch48));
  EXPECT_TRUE(pitch48->isChecked());
  EXPECT_EQ(intValue(h.store.GetValue("Gear Pitch")), 48);
}

TEST_F(MainRun, EachLiveValueStandsUnderItsOwnHeading) {
  h.main->resize(h.main->minimumSizeHint().expandedTo(QSize(700, 420)));
  click("cmdRunMotor");
  feed(1, 30);
  auto* frame = h.find<QGroupBox>("frmTestRunning");
  const QString caption = frame->title();
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = caption;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const int captionLeft =
      frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame).left();
  const QFontMetrics fm = frame->fontMetrics();
  auto check = [&] {
    int i = 1;
    for (const char* word : {"Count", "RPM", "Amps"}) {
      const int at = static_cast<int>(caption.indexOf(QLatin1String(word)));
      const int heading = captionLeft + fm.horizontalAdvance(caption.left(at)) +
                          fm.horizontalAdvance(QLatin1String(word)) / 2;
      auto* value = h.find<QLabel>(QString("lblTestResults_%1").arg(i++).toLatin1().constData());
      ASSERT_FALSE(value->text().isEmpty());
      const int centre = value->mapTo(frame, value->rect().center()).x();
      EXPECT_NEAR(centre, heading, 2) << word;
    }
  };
  check();
  h.main->resize(h.main->width() + 300, h.main->height() + 100);  // grown: still under them
  QCoreApplication::sendPostedEvents();
  check();
  EXPECT_GE(frame->width(), fm.horizontalAdvance(caption));  // the whole caption shows
}

TEST_F(MainRun, TheResultsWindowKeepsItsGroupsTogetherAtAnySize) {
  click("cmdRunMotor");
  runToTheEnd();
  MotorDataMenu* menu = h.main->motorDataMenu();
  ASSERT_TRUE(menu);
  auto top = [&](const char* name) {
    auto* w = menu->findChild<QWidget*>(QLatin1String(name));
    return w->mapTo(menu, QPoint(0, 0)).y();
  };
  auto layoutNow = [&] {
    return std::vector<int>{top("lblGenMotorInfo_0"), top("txtGenMotorInfo_0"), top("frmGenMotorInfo"),
                            top("cmdMtrInfo_0"),      top("cmdMtrInfo_5"),      top("txtPwrFactors_2"),
                            top("cmdClose")};
  };
  const std::vector<int> normal = layoutNow();
  menu->resize(1400, 950);
  QCoreApplication::sendPostedEvents();
  // Grown: every group stays where it was, the headings over their boxes.
  EXPECT_EQ(layoutNow(), normal);
  // At its smallest (a small screen) the page scrolls: every box is whole on
  // it, and the scroll bars reach it.
  menu->resize(40, 40);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(menu->size(), menu->minimumSize());
  auto* scroll = menu->findChild<QScrollArea*>(QStringLiteral("contentScroll"));
  ASSERT_TRUE(scroll);
  QWidget* page = scroll->widget();
  EXPECT_GE(page->width(), page->minimumSizeHint().width());
  EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  for (const char* name :
       {"txtGenMotorInfo_3", "txtPwrFactors_2", "cmdClose", "cmdMtrInfo_5", "lblMotorID"}) {
    auto* w = menu->findChild<QWidget*>(QLatin1String(name));
    const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
    EXPECT_TRUE(page->rect().contains(r)) << name;
    EXPECT_GE(w->width(), std::min(w->minimumSizeHint().width(), w->maximumWidth())) << name;
  }
}

TEST_F(MainRun, TheVoltageTheMenuNamesIsTheOneEveryRunIsComputedAt) {
  h.dialogs.inputs.push_back(std::string("3.00"));
  h.find<QAction>("mnuViewVoltage")->trigger();
  const std::string caption = "View all Data at this Voltage Setting - 3.00";
  float firstPower = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    h.clock.set(0);
    click("cmdRunMotor");
    runToTheEnd();
    ASSERT_TRUE(h.main->motorDataMenu());
    EXPECT_EQ(h.main->testArrays().dataVoltage, 3.0);
    // The results page: the header names the voltage (no battery was
    // chosen), and the figures are those of the run computed at 3.00 V.
    MotorDataMenu* menu = h.main->motorDataMenu();
    EXPECT_EQ(menu->findChild<QGroupBox*>("frmGenMotorInfo")->title().toStdString(),
              "Data calculated at 3.00 Volts  -  The Aluminum Flywheel was used. ");
    const ResultsPage expected = ShowResults(h.main->testArrays(), TorqueUnit::Grams);
    EXPECT_EQ(menu->findChild<QLineEdit*>("txtGenMotorInfo_0")->text().toStdString(),
              expected.txtGenMotorInfo[0]);
    if (run == 1) firstPower = h.main->testArrays().maxPower;
    EXPECT_EQ(h.main->testArrays().maxPower, firstPower);
    menu->findChild<QPushButton*>("cmdClose")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(h.find<QAction>("mnuViewVoltage")->text().toStdString(), caption);
    EXPECT_EQ(h.main->testArrays().dataVoltage, 3.0);
  }
  // At 5.00 V the same run gives more power.
  h.dialogs.inputs.push_back(std::string("5"));
  h.find<QAction>("mnuViewVoltage")->trigger();
  h.clock.set(0);
  click("cmdRunMotor");
  runToTheEnd();
  EXPECT_EQ(h.main->testArrays().dataVoltage, 5.0);
  EXPECT_GT(h.main->testArrays().maxPower, firstPower);
}

#ifdef DYNO_SIMULATOR_EXE
// The main window on the simulated dyno (started with the arguments given)
// over its pseudo-terminal, the Qt serial link and the real clock.
class SimulatedDyno {
 public:
  // Starts the simulator, then the main window on the port it made.
  void start(QStringList simulatorArgs, const std::string& flywheel) {
    sim.start(QStringLiteral(DYNO_SIMULATOR_EXE),
              simulatorArgs << QStringLiteral("--link") << dir.filePath("dyno"));
    ASSERT_TRUE(sim.waitForStarted(5000));
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    ASSERT_FALSE(QString::fromUtf8(sim.readLine()).trimmed().isEmpty());
    h.store.SaveValue("Comm Port Selected", 1);
    h.store.SaveValue("Flywheel Type", flywheel);
    h.store.SaveValue("Comm Port 1 Device", dir.filePath("dyno").toStdString());
    link = std::make_unique<QtSerialLink>(QtSerialLink::devicesFromSettings(settings));
    MainEnvironment env = h.environment();
    env.link = link.get();
    env.clock = &clock;
    h.main = std::make_unique<Main>(env);
    ASSERT_TRUE(h.main->start());
    ASSERT_TRUE(h.dialogs.messages().empty());
  }
  // Clicks the run button and waits for the run to end.
  void run() {
    h.find<QPushButton>("cmdRunMotor")->click();
    ASSERT_TRUE(h.main->model().testRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.main->model().testRunning(); }, 15000));
  }
  ~SimulatedDyno() {
    h.main.reset();
    sim.terminate();
    sim.waitForFinished(5000);
  }

  QTemporaryDir dir;
  QProcess sim;
  MainHarness h;
  Settings settings{h.store};  // the link reads its device from them at each open
  std::unique_ptr<QtSerialLink> link;
  SteadyClock clock;
};

// The whole way: the simulated dyno on a pseudo-terminal, the Qt serial
// link, the real clock, from the click to the filled results page.
TEST(MainRunSimulated, FromTheRunButtonToTheResultsPage) {
  SimulatedDyno dyno;
  ASSERT_NO_FATAL_FAILURE(dyno.start({}, "steel"));
  MainHarness& h = dyno.h;
  QtSerialLink& link = *dyno.link;
  ASSERT_NO_FATAL_FAILURE(dyno.run());
  for (const auto& m : h.dialogs.messages()) ADD_FAILURE() << m.title << ": " << m.text;
  MotorDataMenu* menu = h.main->motorDataMenu();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_GT(h.main->testArrays().sampleCount, 50);
  const ResultsPage expected = ShowResults(h.main->testArrays(), TorqueUnit::Grams);
  for (int i = 0; i < 4; ++i) {
    const auto text = menu->findChild<QLineEdit*>(QString("txtGenMotorInfo_%1").arg(i))->text().toStdString();
    EXPECT_EQ(text, expected.txtGenMotorInfo[i]);
    EXPECT_FALSE(text.empty());
  }
  EXPECT_NE(expected.txtGenMotorInfo[2].find("gm/cm"), std::string::npos);
  EXPECT_EQ(menu->findChild<QGroupBox*>("frmGenMotorInfo")->title().toStdString(),
            "Data calculated at 5.00 Volts  -  The Steel Flywheel was used. ");
  EXPECT_FALSE(link.isOpen());
  menu->close();
}

// A motor that never makes power (the simulator's motor at 100 rpm per volt)
// on the real link: the run ends with its message, and nothing is shown as a
// result.
TEST(MainRunSimulated, AMotorThatNeverMakesPowerEndsWithItsMessageAndNoResult) {
  SimulatedDyno dyno;
  ASSERT_NO_FATAL_FAILURE(dyno.start({QStringLiteral("--kv"), QStringLiteral("100")}, "aluminum"));
  MainHarness& h = dyno.h;
  ASSERT_NO_FATAL_FAILURE(dyno.run());
  const auto m = h.dialogs.messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].text.find("This run has no result: it shows no power at all"), std::string::npos)
      << m[0].text;
  EXPECT_FALSE(h.main->motorDataMenu()) << "no results page for a run without a result";
  EXPECT_TRUE(h.find<QPushButton>("cmdRunMotor")->isVisible());
  EXPECT_FALSE(dyno.link->isOpen());
}
#endif

}  // namespace
}  // namespace rotalyx::testing
