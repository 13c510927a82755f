// The oval gearing frame and the alternate gearing window on Qt, offscreen,
// over a real data sets file and track file in a temporary program folder.
#include "gearing/qt/oval_gearing_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>

#include "base/numeric.h"
#include "gearing/frame_captions.h"
#include "gearing/gearing_messages.h"
#include "gearing/gearing_sources.h"
#include "gearing/qt/alternate_gearing_window.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

struct FrameTest : ::testing::Test {
  testing::TempFolder folder;
  std::string dataPath = folder.file(kDataSetsFileName);
  MemorySettingsStore store;
  Settings settings{store};
  testing::FakeDialogs dialogs;
  std::unique_ptr<FileDataSetSource> sources;
  std::unique_ptr<DiskTrackFile> tracks;
  std::unique_ptr<OvalGearingFrame> frame;

  void SetUp() override {
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
    AppendDataSet(dataPath, testing::motorRecord("Oval Two", "Stock motor C", {28000, 90, 5, 1.2}));
    sources = std::make_unique<FileDataSetSource>(dataPath);
    tracks = std::make_unique<DiskTrackFile>(trackFilePath(folder.path()));
    frame = std::make_unique<OvalGearingFrame>(*sources, *tracks, settings, dialogs, [](std::string_view t) {
      return 100.0 * static_cast<double>(t.size());
    });
    frame->show();
  }
  template <class T>
  T* find(const char* name) {
    T* w = frame->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void openOnMotorA() {
    TestArrays arrays;
    frame->open(arrays, "Oval One", "Stock motor A", 1);
  }
  // The race data typed for motor A and saved, A made the track's motor: what
  // a user does before the first Apply.
  void setUpTrack() {
    openOnMotorA();
    auto& m = frame->model();
    m.setAssociatedMotor();
    const char* values[] = {"150", "40", "240", "11", "100", "1.00", "2.487", "2.487"};
    for (int i = 0; i < kTrackEntryCount; ++i)
      ASSERT_TRUE(m.editTrackEntry(static_cast<TrackEntry>(i), values[i]));
    m.saveTrackSettings();
    m.setAssociatedMotor();
    frame->refresh();
    dialogs.calls.clear();
  }
  void expectWidgetsShowTheForm() {
    for (const auto& [name, text] : frame->model().form().texts()) {
      const QString n = QString::fromStdString(name);
      if (auto* e = frame->findChild<QLineEdit*>(n))
        EXPECT_EQ(e->text().toStdString(), text) << name;
      else if (auto* l = frame->findChild<QLabel*>(n))
        EXPECT_EQ(l->text().toStdString(), text) << name;
      else if (auto* cbo = frame->findChild<QComboBox*>(n))
        EXPECT_EQ(cbo->currentText().toStdString(), text) << name;
      else
        ADD_FAILURE() << "no control " << name;
    }
  }
};

TEST_F(FrameTest, EveryControlIsThereWithItsCaption) {
  EXPECT_EQ(frame->objectName(), "frmOvalGearing");
  EXPECT_EQ(frame->title(), "Oval Gearing Calculations");
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"cmdOGApply", "Apply"},
                 {"cmdOGChangeTires", "Change"},
                 {"cmdOGChangeVolts", "Change"},
                 {"cmdOGSetAssociatedMotor", "Set"},
                 {"cmdOGSaveTrackSettings", "Save Track Settings"},
                 {"cmdAlternateGears", "Alternate Gears"},
                 {"cmdOGClose", "Close"}};
  for (const auto& b : buttons) EXPECT_EQ(find<QPushButton>(b.name)->text().toStdString(), b.caption);
  EXPECT_EQ(find<QRadioButton>("optNumberOfCells_0")->text(), "4 - Cells");
  EXPECT_EQ(find<QRadioButton>("optNumberOfCells_1")->text(), "6 - Cells");
  EXPECT_EQ(find<QRadioButton>("optBatteryType_0")->text(), "Ni-Cads");
  EXPECT_EQ(find<QRadioButton>("optBatteryType_1")->text(), "Ni-MHy");
  for (const char* combo : {"cboOGTrackNames", "cboOGShortDesc", "cboOGRecordNumber"}) find<QComboBox>(combo);
  for (const char* caption : {gearing_caption::kSelectTrack, gearing_caption::kSelectMotor,
                              gearing_caption::kTrackLength, gearing_caption::kPackVoltage,
                              gearing_caption::kMotorAssociationNote, gearing_caption::kRolloutNote}) {
    bool found = false;
    for (auto* l : frame->findChildren<QLabel*>()) found = found || l->text() == QString::fromUtf8(caption);
    EXPECT_TRUE(found) << caption;
  }
  EXPECT_EQ(find<QLineEdit>("txtOGTrackVoltage")->text(), "2.99");
  EXPECT_FALSE(frame->trackChosen());
  expectWidgetsShowTheForm();  // every text of the form has its control
}

TEST_F(FrameTest, AfterATrackAndAMotorEveryTextIsTheFormsAndTheLocksFollow) {
  setUpTrack();
  EXPECT_EQ(find<QComboBox>("cboOGShortDesc")->count(), 3);
  EXPECT_EQ(find<QComboBox>("cboOGShortDesc")->currentText(), "Stock motor A");
  EXPECT_EQ(find<QComboBox>("cboOGRecordNumber")->currentText(), "1");
  expectWidgetsShowTheForm();
  EXPECT_FALSE(find<QLineEdit>("txtOGLaps")->isReadOnly());
  EXPECT_TRUE(find<QRadioButton>("optNumberOfCells_0")->isEnabled());
  EXPECT_TRUE(frame->trackChosen());

  // Motor B is not the track's motor: read-only entries, battery buttons off.
  auto* motors = find<QComboBox>("cboOGShortDesc");
  const int b = motors->findText("Mod motor B");
  ASSERT_GE(b, 0);
  motors->setCurrentIndex(b);
  emit motors->activated(b);
  EXPECT_EQ(frame->model().form().shortDescText, "Mod motor B");
  expectWidgetsShowTheForm();
  for (int i = 0; i < kTrackEntryCount; ++i)
    EXPECT_TRUE(find<QLineEdit>(trackEntryName(static_cast<TrackEntry>(i)))->isReadOnly()) << i;
  EXPECT_FALSE(find<QRadioButton>("optNumberOfCells_0")->isEnabled());
  EXPECT_FALSE(find<QRadioButton>("optBatteryType_1")->isEnabled());
}

TEST_F(FrameTest, AMotorNoMotorMadeIsRefusedFromTheListAndItsBoxesShowNothing) {
  const auto impossible = testing::impossibleRecords();
  for (testing::ImpossibleRecord c : impossible) {
    c.record.setShortDescription(std::string("Impossible ") + c.what);
    AppendDataSet(dataPath, c.record);
  }
  setUpTrack();
  ASSERT_NE(find<QLineEdit>("txtOGSuggestPinion")->text(), "Calc'ed");
  const std::string trackPath = trackFilePath(folder.path()).string();
  const std::vector<uint8_t> trackBytes = testing::readAll(trackPath);
  auto* motors = find<QComboBox>("cboOGShortDesc");
  for (const testing::ImpossibleRecord& c : impossible) {
    SCOPED_TRACE(c.what);
    const int index = motors->findText(QString::fromStdString(std::string("Impossible ") + c.what));
    ASSERT_GE(index, 0);
    dialogs.calls.clear();
    motors->setCurrentIndex(index);
    emit motors->activated(index);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Critical);
    EXPECT_NE(dialogs.messages()[0].text.find(c.reason), std::string::npos) << dialogs.messages()[0].text;
    for (const char* box : {"txtOGPossibleRpm", "txtOGTestedRpm", "txtOGSuggestPinion", "txtOGActualMPH"})
      EXPECT_EQ(find<QLineEdit>(box)->text(), "Calc'ed") << box;
    expectWidgetsShowTheForm();
    // Set refuses it the same way and writes nothing.
    dialogs.calls.clear();
    find<QPushButton>("cmdOGSetAssociatedMotor")->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find(c.reason), std::string::npos);
    EXPECT_EQ(find<QLineEdit>("txtOGAssociatedMotor")->text(), "Stock motor A");
    EXPECT_EQ(testing::readAll(trackPath), trackBytes);
  }
}

TEST_F(FrameTest, AnEditSwitchesApplyOnAndReturnPressesIt) {
  setUpTrack();
  auto* laps = find<QLineEdit>("txtOGLaps");
  auto* apply = find<QPushButton>("cmdOGApply");
  EXPECT_FALSE(apply->isEnabled());
  laps->selectAll();
  QTest::keyClicks(laps, "41");
  EXPECT_EQ(frame->model().form().laps, "41");
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_TRUE(apply->isDefault());
  const std::string before = frame->model().form().trackVoltage;
  QTest::keyClick(laps, Qt::Key_Return);
  // Apply ran: the track's voltage was calibrated and Apply is off again.
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_NE(frame->model().form().trackVoltage, before);
  EXPECT_DOUBLE_EQ(frame->calibratedVoltage(), readNumber(frame->model().form().trackVoltage));
  EXPECT_FALSE(apply->isEnabled());
  expectWidgetsShowTheForm();

  // A car tire edit makes Change the default button.
  auto* tire = find<QLineEdit>("txtOGLeftTireCar");
  QTest::keyClicks(tire, "2.6");
  EXPECT_TRUE(find<QPushButton>("cmdOGChangeTires")->isDefault());
  EXPECT_FALSE(apply->isDefault());
}

TEST_F(FrameTest, AnOutOfRangeEntryShowsRedAfterSave) {
  setUpTrack();
  auto* length = find<QLineEdit>("txtOGTrackLength");
  length->selectAll();
  QTest::keyClicks(length, "99999");
  find<QPushButton>("cmdOGSaveTrackSettings")->click();
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages()[0].title, "Quorvel SoftWare - Woops!");
  const Rgb red = frame->model().form().entryColours[static_cast<int>(TrackEntry::TrackLength)];
  EXPECT_EQ(length->palette().color(QPalette::Text), QColor(red.r, red.g, red.b));
  EXPECT_EQ(QColor(red.r, red.g, red.b), QColor(200, 0, 0));
}

TEST_F(FrameTest, AlternateGearsOpensItsWindowBesideTheHostBlockingIt) {
  setUpTrack();
  const auto table = frame->model().alternateGears();
  ASSERT_TRUE(table && !table->empty());
  const auto cells = alternateGridCells(*table);
  for (const char* way : {"button", "escape", "title bar"}) {
    SCOPED_TRACE(way);
    bool inspected = false;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<AlternateGearingWindow*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      inspected = true;
      EXPECT_EQ(w->objectName(), "AlternateGearing");
      EXPECT_EQ(w->windowTitle(), "Alternate Gearing Suggestions");
      QTableWidget* grid = w->grid();
      EXPECT_EQ(grid->objectName(), "MSFlexGrid1");
      ASSERT_EQ(grid->rowCount(), static_cast<int>(cells.size()));
      for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->item(r, c)->text().toStdString(), cells[r][c]);
      EXPECT_EQ(grid->item(0, 0)->text(), "Pinion");
      const double dpi = w->logicalDpiX();
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->columnWidth(c), std::lround(kAlternateGridWidths[c] * dpi / 1440.0)) << c;
      EXPECT_EQ(w->height(), std::lround(3430 * dpi / 1440.0));
      const QPoint offset(static_cast<int>(std::lround(575 * dpi / 1440.0)),
                          static_cast<int>(std::lround(850 * dpi / 1440.0)));
      EXPECT_EQ(w->pos(), frame->pos() + offset);
      EXPECT_TRUE(w->findChild<QPushButton*>("cmdClose")->hasFocus() || !QApplication::focusWidget());
      if (std::string(way) == "button")
        w->findChild<QPushButton*>("cmdClose")->click();
      else if (std::string(way) == "escape")
        QTest::keyClick(w, Qt::Key_Escape);
      else
        w->close();
    });
    find<QPushButton>("cmdAlternateGears")->click();
    EXPECT_TRUE(inspected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the host is free again
  }
}

TEST_F(FrameTest, TheMotorListIsShortenedAgainstItsDesignedWidthNotTheWidget) {
  AppendDataSet(dataPath, testing::motorRecord("Oval One", std::string(60, 'M')));
  openOnMotorA();
  const std::string listed = frame->model().form().shortDescs.front();
  // 100 twips a character in this test's metrics: 4200 - 100 twips hold 41.
  EXPECT_EQ(listed, std::string(41, 'M'));
  frame->resize(frame->width() * 2, frame->height());
  openOnMotorA();
  EXPECT_EQ(frame->model().form().shortDescs.front(), listed);
}

// A name typed into the track box is taken with Enter or by leaving the box:
// the track is made at once with its defaults and shown.
TEST_F(FrameTest, ATypedTrackNameMakesTheTrackOnEnterOrLeavingTheBox) {
  setUpTrack();
  QApplication::setActiveWindow(frame.get());
  auto* trackBox = find<QComboBox>("cboOGTrackNames");
  auto* box = trackBox->lineEdit();
  ASSERT_TRUE(box);
  struct Case {
    const char* name;
    bool byEnter;
  } cases[] = {{"Typed with Enter", true}, {"Typed and left", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string before = frame->model().form().currentTrackName;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, k.name);
    EXPECT_EQ(frame->model().form().currentTrackName, before) << "typing alone takes nothing";
    if (k.byEnter)
      QTest::keyClick(box, Qt::Key_Return);
    else
      find<QLineEdit>("txtOGLeftTireCar")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frame->model().form().currentTrackName, k.name);
    EXPECT_EQ(find<QLineEdit>("txtCurrentTrackName")->text(), k.name);
    EXPECT_EQ(trackBox->currentText(), k.name);
    EXPECT_EQ(find<QLineEdit>("txtOGPinion")->text(), "10");
    EXPECT_EQ(find<QLineEdit>("txtOGSpur")->text(), "100");
    EXPECT_EQ(find<QLineEdit>("txtOGTrackLength")->text(), "0");
    bool stored = false;
    for (const TrackStats& t : readAllTracks(trackFilePath(folder.path())))
      stored = stored || t == defaultTrackStats(k.name);
    EXPECT_TRUE(stored);
    expectWidgetsShowTheForm();
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// A locked entry says why on its tooltip, and the frame's status line says it
// always; once the motor is set for the track, the entries open.
TEST_F(FrameTest, LockedEntriesSayWhyAndSetOpensThem) {
  openOnMotorA();  // Oval One, new: no motor yet
  auto* status = find<QLabel>("lblOGEntryLocks");
  const QString noMotor = QString::fromUtf8(gearing_text::kLockNoAssociation);
  EXPECT_EQ(status->text(), noMotor);
  EXPECT_TRUE(status->isVisible());
  for (int i = 0; i < kTrackEntryCount; ++i) {
    auto* e = find<QLineEdit>(trackEntryName(static_cast<TrackEntry>(i)));
    EXPECT_TRUE(e->isReadOnly()) << i;
    EXPECT_EQ(e->toolTip(), noMotor) << i;
  }
  for (const char* option : {"optNumberOfCells_0", "optBatteryType_1"})
    EXPECT_EQ(find<QRadioButton>(option)->toolTip(), noMotor) << option;

  find<QPushButton>("cmdOGSetAssociatedMotor")->click();
  EXPECT_TRUE(dialogs.messages().empty()) << "the first Set on a new track's defaults is not refused";
  EXPECT_EQ(status->text(), QString::fromUtf8(gearing_text::kEntriesOpen));
  for (int i = 0; i < kTrackEntryCount; ++i) {
    auto* e = find<QLineEdit>(trackEntryName(static_cast<TrackEntry>(i)));
    EXPECT_FALSE(e->isReadOnly()) << i;
    EXPECT_TRUE(e->toolTip().isEmpty()) << i;
  }
  EXPECT_TRUE(find<QRadioButton>("optNumberOfCells_0")->toolTip().isEmpty());

  // Another motor: locked, naming the track's motor.
  auto* motors = find<QComboBox>("cboOGShortDesc");
  const int b = motors->findText("Mod motor B");
  motors->setCurrentIndex(b);
  emit motors->activated(b);
  const QString other = QString::fromUtf8(gearing_text::kLockOtherMotorBefore) + "Stock motor A" +
                        QString::fromUtf8(gearing_text::kLockOtherMotorAfter);
  EXPECT_EQ(status->text(), other);
  EXPECT_EQ(find<QLineEdit>("txtOGLaps")->toolTip(), other);
  EXPECT_TRUE(find<QLineEdit>("txtOGAssociatedMotor")->toolTip().isEmpty());
}

TEST_F(FrameTest, AnAssociationMatchingNoListedMotorIsMarked) {
  TrackStats t = testing::ovalOneTrack();
  t.associatedMotor = "A motor since deleted";
  TrackStatsBytes bytes = encodeTrackStats(t);
  std::ofstream(trackFilePath(folder.path()), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  openOnMotorA();
  EXPECT_EQ(find<QLineEdit>("txtOGAssociatedMotor")->text(), "A motor since deleted");
  EXPECT_EQ(find<QLineEdit>("txtOGAssociatedMotor")->toolTip(),
            QString::fromUtf8(gearing_text::kAssociationUnlisted));
  EXPECT_TRUE(find<QLabel>("lblOGEntryLocks")->text().contains("not in the motor list"));
}

// WCAG contrast of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every coloured box keeps its meaning (grey needed side, red or yellow
// usable RPM) and its text reads against its box at 4.5:1 or better.
TEST_F(FrameTest, ColouredBoxesKeepTheirMeaningAndReadAtFourAndAHalfToOne) {
  // Motor B draws more than the track's motor A, this one less.
  AppendDataSet(dataPath, testing::motorRecord("Oval One", "Light motor D", {30000, 40, 2, 1.1}));
  setUpTrack();
  auto* motors = find<QComboBox>("cboOGShortDesc");
  std::set<std::string> backs;
  for (int i = 0; i < motors->count(); ++i) {
    SCOPED_TRACE(motors->itemText(i).toStdString());
    motors->setCurrentIndex(i);
    emit motors->activated(i);
    for (QLineEdit* e : frame->findChildren<QLineEdit*>()) {
      const QPalette p = e->palette();
      const QColor text = p.color(QPalette::Text), base = p.color(QPalette::Base);
      EXPECT_GE(contrast(text, base), 4.5)
          << e->objectName().toStdString() << " " << text.name().toStdString() << " on "
          << base.name().toStdString();
      backs.insert(e->objectName().toStdString() + " " + base.name().toStdString());
    }
  }
  // The meanings are all there: grey needed boxes, a red and a yellow usable RPM.
  EXPECT_TRUE(backs.count("txtOGNeedMPH #6d6d6d")) << "grey";
  EXPECT_TRUE(backs.count("txtOGPossibleRpm #c80000")) << "red";
  EXPECT_TRUE(backs.count("txtOGPossibleRpm #ffff00")) << "yellow";
}

TEST(AlternateGearingWindowTest, ATransmissionOfTwoListsPairsOfHalfTheOverallRatio) {
  QWidget host;
  AlternateGearingWindow w(&host);
  w.loadGrid(buildAlternateGearing(8.0, 2.487, 2));
  QTableWidget* grid = w.grid();
  ASSERT_GT(grid->rowCount(), 2);
  int pairs = 0;
  for (int r = 1; r < grid->rowCount(); ++r) {
    if (grid->item(r, 1)->text().isEmpty()) continue;  // a pitch marker row
    ++pairs;
    EXPECT_NEAR(grid->item(r, 2)->text().toDouble(), 4.0, 4.0 * 0.0036) << r;
  }
  EXPECT_GT(pairs, 0);
}

}  // namespace
}  // namespace rotalyx
