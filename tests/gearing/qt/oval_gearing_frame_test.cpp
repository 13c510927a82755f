// The oval gearing frame on screen: its controls by name, every text written
// from the model's form, locks, battery buttons, colours, the default button
// pressed by Return, and the Alternate Gearing window, over a real data sets
// file and a real track file.
#include "gearing/qt/oval_gearing_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <fstream>

#include "gearing/gearing_sources.h"
#include "gearing/qt/alternate_gearing_window.h"
#include "gearing/track_stats.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

// 100 twips a character: every description here fits the designed width.
double measure(std::string_view text) { return 100.0 * static_cast<double>(text.size()); }

class OvalGearingFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
    TrackStats t = testing::ovalOneTrack();
    t.associatedMotor = "Stock motor A";
    t.motorAmpDraw = 5140;
    t.batteryCode = 10;
    t.trackVoltage = 5.5f;
    const auto bytes = encodeTrackStats(t);
    std::ofstream(trackFilePath(folder.path()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    state.testArrays.dataVoltage = 5.0;
    state.testArrays.maxPower = 123.0f;  // the hosting window's data set, never to change
    window.resize(1200, 900);
    frame = new OvalGearingFrame(state, measure, &window);
    window.setCentralWidget(frame);
    window.show();
  }

  template <class T>
  T* find(const char* name) const {
    T* w = frame->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void openOnMotor(int record, const char* description) { frame->open("Oval One", description, record, 5.0); }

  testing::TempFolder folder;
  std::string dataPath = folder.file("allData.abc");
  MemorySettingsStore store;
  testing::FakeDialogs dialogs;
  FileDataSetSource dataSets{dataPath};
  DiskTrackFile tracks{trackFilePath(folder.path())};
  ProgramState state{store, dialogs, dataSets, tracks, folder.path(), dataPath};
  QMainWindow window;
  OvalGearingFrame* frame = nullptr;
};

TEST_F(OvalGearingFrameTest, EveryControlExistsByNameWithItsCaption) {
  EXPECT_EQ(frame->objectName(), "frmOvalGearing");
  EXPECT_EQ(frame->title(), "Oval Gearing Calculations");
  for (const auto& [name, text] : frame->model().form().texts()) {
    QWidget* w = frame->findChild<QWidget*>(QString::fromStdString(name));
    EXPECT_TRUE(w) << name;
  }
  const std::pair<const char*, const char*> buttons[] = {{"cmdOGApply", "Apply"},
                                                         {"cmdOGChangeVolts", "Change"},
                                                         {"cmdOGSaveTrackSettings", "Save Track Settings"},
                                                         {"cmdAlternateGears", "Alternate Gears"},
                                                         {"cmdOGClose", "Close"},
                                                         {"cmdOGChangeTires", "Change"},
                                                         {"cmdOGSetAssociatedMotor", "Set"}};
  for (const auto& [name, caption] : buttons)
    if (auto* b = find<QPushButton>(name)) {
      EXPECT_EQ(b->text(), caption) << name;
    }
  EXPECT_EQ(find<QRadioButton>("optNumberOfCells_0")->text(), "4 - Cells");
  EXPECT_EQ(find<QRadioButton>("optNumberOfCells_1")->text(), "6 - Cells");
  EXPECT_EQ(find<QRadioButton>("optBatteryType_0")->text(), "Ni-Cads");
  EXPECT_EQ(find<QRadioButton>("optBatteryType_1")->text(), "Ni-MHy");
  EXPECT_TRUE(find<QPushButton>("cmdAlternateGears")->toolTip().startsWith("Click this button"));
  // Before any track: the placeholder voltage and "Calc'ed" boxes.
  EXPECT_EQ(find<QLineEdit>("txtOGTrackVoltage")->text(), "2.99");
  EXPECT_EQ(find<QLineEdit>("txtOGNeedMPH")->text(), "Calc'ed");
  EXPECT_FALSE(frame->operatingVoltage());
}

TEST_F(OvalGearingFrameTest, AfterATrackAndAMotorEveryTextIsTheForms) {
  openOnMotor(1, "Stock motor A");
  const GearingForm& f = frame->model().form();
  ASSERT_NE(f.neededMph, "Calc'ed");
  for (const auto& [name, text] : f.texts()) {
    QWidget* w = frame->findChild<QWidget*>(QString::fromStdString(name));
    ASSERT_TRUE(w) << name;
    QString shown;
    if (auto* e = qobject_cast<QLineEdit*>(w)) shown = e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) shown = l->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) shown = c->currentText();
    EXPECT_EQ(shown.toStdString(), text) << name;
  }
  EXPECT_EQ(find<QComboBox>("cboOGShortDesc")->count(), 2);
  EXPECT_EQ(find<QComboBox>("cboOGTrackNames")->itemText(0), "Oval One");
  // The hosting window's data set is untouched by the frame's loads.
  EXPECT_EQ(state.testArrays.maxPower, 123.0f);
  EXPECT_DOUBLE_EQ(state.testArrays.dataVoltage, 5.0);
  ASSERT_TRUE(frame->operatingVoltage());
  EXPECT_DOUBLE_EQ(*frame->operatingVoltage(), 5.5);  // the calibrated voltage
}

TEST_F(OvalGearingFrameTest, EntriesLockAndBatteryButtonsFollowTheAssociatedMotor) {
  openOnMotor(1, "Stock motor A");
  EXPECT_FALSE(find<QLineEdit>("txtOGPinion")->isReadOnly());
  EXPECT_TRUE(find<QRadioButton>("optNumberOfCells_0")->isEnabled());
  auto* motors = find<QComboBox>("cboOGShortDesc");
  const int other = motors->findText("Mod motor B");
  ASSERT_GE(other, 0);
  motors->setCurrentIndex(other);
  emit motors->activated(other);
  for (int i = 0; i < kTrackEntryCount; ++i)
    EXPECT_TRUE(find<QLineEdit>(trackEntryName(static_cast<TrackEntry>(i)))->isReadOnly());
  EXPECT_FALSE(find<QRadioButton>("optNumberOfCells_0")->isEnabled());
  EXPECT_FALSE(find<QRadioButton>("optBatteryType_1")->isEnabled());
  EXPECT_EQ(frame->model().form().shortDescText, "Mod motor B");
  // Typing into a locked entry changes nothing.
  auto* laps = find<QLineEdit>("txtOGLaps");
  const QString before = laps->text();
  QTest::keyClicks(laps, "9");
  EXPECT_EQ(laps->text(), before);
}

TEST_F(OvalGearingFrameTest, AnEditEnablesApplyAndReturnPressesIt) {
  openOnMotor(1, "Stock motor A");
  auto* apply = find<QPushButton>("cmdOGApply");
  EXPECT_FALSE(apply->isEnabled());
  auto* laps = find<QLineEdit>("txtOGLaps");
  laps->setFocus();
  laps->selectAll();
  QTest::keyClicks(laps, "41");
  EXPECT_EQ(frame->model().form().laps, "41");
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_TRUE(apply->isDefault());
  const std::string voltageBefore = frame->model().form().trackVoltage;
  QTest::keyClick(laps, Qt::Key_Return);
  // Apply ran: the voltage was calibrated and Apply is off again.
  EXPECT_FALSE(apply->isEnabled());
  EXPECT_NE(frame->model().form().trackVoltage, voltageBefore);
  EXPECT_EQ(find<QLineEdit>("txtOGTrackVoltage")->text().toStdString(), frame->model().form().trackVoltage);
  EXPECT_EQ(state.testArrays.maxPower, 123.0f);
  // A car tire edit makes Change the default.
  auto* tire = find<QLineEdit>("txtOGLeftTireCar");
  tire->setFocus();
  QTest::keyClicks(tire, "2.6");
  EXPECT_TRUE(find<QPushButton>("cmdOGChangeTires")->isDefault());
  EXPECT_FALSE(apply->isDefault());
}

TEST_F(OvalGearingFrameTest, ResultBoxesTakeTheFormsColours) {
  openOnMotor(2, "Mod motor B");
  const GearingForm& f = frame->model().form();
  const std::pair<const char*, BoxColours> boxes[] = {{"txtOGPossibleRpm", f.possibleRpmColours},
                                                      {"txtOGActualMPH", f.actualMphColours},
                                                      {"txtOGNeedMPH", f.needMphColours}};
  for (const auto& [name, c] : boxes) {
    const QPalette p = find<QLineEdit>(name)->palette();
    EXPECT_EQ(p.color(QPalette::Base), QColor(c.back.r, c.back.g, c.back.b)) << name;
    EXPECT_EQ(p.color(QPalette::Text), QColor(c.fore.r, c.fore.g, c.fore.b)) << name;
  }
  // The other motor draws more or less current than the track's: one warning colour shows.
  EXPECT_NE(f.possibleRpmColours.back, kWindowBackground);
}

TEST_F(OvalGearingFrameTest, AlternateGearsWindowRowsPlaceAndBlockingEachWayOfClosing) {
  openOnMotor(1, "Stock motor A");
  const auto expected = alternateGridCells(*alternateGearingFromForm(frame->model().form()));
  ASSERT_GE(expected.size(), 2u);
  enum class Way { Button, TitleBar, Escape };
  for (Way way : {Way::Button, Way::TitleBar, Way::Escape}) {
    find<QPushButton>("cmdAlternateGears")->click();
    QPointer<AlternateGearing> alt = frame->alternateGearing();
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->windowTitle(), "Alternate Gearing Suggestions");
    EXPECT_EQ(alt->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(alt->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), alt.data());  // the analysis window waits
    auto* grid = alt->findChild<QTableWidget*>("MSFlexGrid1");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), static_cast<int>(expected.size()));
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->item(r, c)->text().toStdString(),
                  expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    const double dpi = alt->logicalDpiX();
    // The designed widths in twips, grown only where the screen's font needs room.
    const int twips[] = {600, 500, 750, 750};
    for (int c = 0; c < 4; ++c) {
      EXPECT_GE(grid->columnWidth(c), static_cast<int>(std::lround(twips[c] * dpi / 1440))) << c;
      EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->item(0, c)->text())) << c;
    }
    EXPECT_EQ(alt->pos() - window.frameGeometry().topLeft(),
              QPoint(static_cast<int>(std::lround(575 * dpi / 1440)),
                     static_cast<int>(std::lround(850 * dpi / 1440))));
    EXPECT_EQ(alt->focusWidget(), alt->findChild<QPushButton*>("cmdClose"));
    switch (way) {
      case Way::Button:
        alt->findChild<QPushButton*>("cmdClose")->click();
        break;
      case Way::TitleBar:
        alt->close();
        break;
      case Way::Escape:
        QTest::keyClick(alt.data(), Qt::Key_Escape);
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alt) << static_cast<int>(way);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << static_cast<int>(way);
  }
}

}  // namespace
}  // namespace rotalyx
