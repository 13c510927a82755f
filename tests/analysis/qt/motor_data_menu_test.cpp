// The analysis window on Qt, offscreen: the picture buttons and the View menu
// open each drawn view in the preview, the voltage buttons, zoom, the page
// change, Print into a PDF through the real output, the clipboard text, the
// go-to start items, the save frame, and the program's live run untouched.
#include "analysis/qt/motor_data_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

#include "analysis/clipboard_text.h"
#include "analysis/page_texts.h"
#include "analysis/qt/page_preview.h"
#include "analysis/qt/qt_output.h"
#include "base/numeric.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "gearing/gearing_sources.h"
#include "gearing/qt/oval_gearing_frame.h"
#include "state/program_state.h"
#include "state/window_opener.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/qt/window_harness.h"
#include "support/recording_output.h"
#include "support/sample_motors.h"
#include "support/sample_runs.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::findControl;

class CountingOpener : public WindowOpener {
 public:
  void openMotorDataMenu() override {}
  bool motorDataMenuOpen() const override { return false; }
  bool comparisonAvailable() const override { return false; }
  void openComparison(const std::vector<int32_t>&) override {}
  void openRecallList() override { ++recallLists; }
  void closeAll() override {}
  int recallLists = 0;
};

TestArrays LiveRun(double voltage) {
  TestArrays a = testing::simulatedRun();
  a.dataVoltage = voltage;
  RepairLiveRun(a);
  RunLiveChain(a);
  return a;
}

bool HasTextStartingIn(const PageDocument& doc, const std::string& prefix) {
  for (const auto& page : doc.pages)
    for (const auto* t : page.texts())
      if (t->text.rfind(prefix, 0) == 0) return true;
  return false;
}

struct WindowTest : ::testing::Test {
  testing::TempFolder folder;
  MemorySettingsStore store;
  testing::FakeDialogs dialogs;
  testing::RecordingOutput recording;
  std::unique_ptr<QtOutput> real;
  std::string dataSetsPath = folder.file(kDataSetsFileName);
  FileDataSetSource dataSets{dataSetsPath};
  DiskTrackFile tracks{folder.path() / "trackStats.411"};
  ProgramState state{store, dialogs, dataSets, tracks, folder.path(), dataSetsPath};
  CountingOpener opener;
  MotorDataMenu* window = nullptr;

  void SetUp() override {
    state.testArrays = LiveRun(5.0);
    state.texts = {"", "MOTOR TEST", ""};
    state.output = &recording;
    state.opener = &opener;
  }
  void TearDown() override {
    if (window) delete window;
  }
  MotorDataMenu& open(QWidget* parent = nullptr) {
    window = new MotorDataMenu(state, parent);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->showCurrentResults();
    window->show();
    return *window;
  }
  template <class T>
  T* find(const char* name) {
    T* c = findControl<T>(window, name);
    EXPECT_TRUE(c) << name;
    return c;
  }
  void click(const char* name) { find<QPushButton>(name)->click(); }
  bool shown(const char* name) { return find<QWidget>(name)->isVisibleTo(window); }
  std::string caption() { return window->windowTitle().toStdString(); }
};

TEST_F(WindowTest, PictureButtonsAndTheViewMenuOpenEachDrawnView) {
  open();
  EXPECT_EQ(caption(), "The Rotalyx Machine II - Data Analysis Menu");
  EXPECT_FALSE(shown("vsPrinter1"));
  EXPECT_FALSE(find<QAction>("mnuPrint")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cmdMtrInfo_4")->isEnabled());
  EXPECT_TRUE(find<QAction>("mnuOvalGearing")->isEnabled());
  const struct {
    const char* button;
    const char* action;
    const char* caption;
    std::size_t pages;
    bool displayChoice;
  } views[] = {{"cmdMtrInfo_0", "mnuPTEAGraf", page_texts::kPerformanceCaption, 1, false},
               {"cmdMtrInfo_1", "mnuAmpsRPMGraf", page_texts::kTimeCaption, 1, true},
               {"cmdMtrInfo_2", "mnuTimeBase", page_texts::kSheetsCaption, 2, false}};
  for (const auto& v : views) {
    for (bool byMenu : {false, true}) {
      if (byMenu)
        find<QAction>(v.action)->trigger();
      else
        click(v.button);
      EXPECT_EQ(caption(), v.caption);
      EXPECT_TRUE(shown("vsPrinter1"));
      EXPECT_FALSE(shown("resultsMenuPage"));
      EXPECT_EQ(window->preview()->document().pages.size(), v.pages);
      EXPECT_TRUE(window->isMaximized());
      EXPECT_TRUE(shown("cmdDataVoltage_0"));
      EXPECT_TRUE(shown("cmdDataVoltage_1"));
      EXPECT_TRUE(shown("cmdCloseButton"));
      EXPECT_EQ(shown("optDataDisplay_2"), v.displayChoice);
      EXPECT_EQ(shown("cmdPageChange"), v.pages == 2);
      EXPECT_TRUE(find<QAction>("mnuPrint")->isEnabled());
      EXPECT_TRUE(find<QAction>("mnuMenu")->isVisible());
      click("cmdCloseButton");
      EXPECT_EQ(caption(), "The Rotalyx Machine II - Data Analysis Menu");
      EXPECT_TRUE(shown("resultsMenuPage"));
      EXPECT_FALSE(shown("vsPrinter1"));
      EXPECT_FALSE(window->isMaximized());
    }
  }
  QSignalSpy back(window, &MotorDataMenu::closedBack);
  click("cmdClose");
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(state.texts.currentShortDescription, "");
}

// The View menu shows the zoom of a drawn view and changes it with the
// standard shortcuts; the one stored "Zoom Level" follows.
TEST_F(WindowTest, TheViewMenuShowsAndChangesTheZoom) {
  open();
  auto* shownZoom = find<QAction>("mnuZoomShown");
  auto* in = find<QAction>("mnuZoomIn");
  auto* out = find<QAction>("mnuZoomOut");
  auto* actual = find<QAction>("mnuActualSize");
  EXPECT_EQ(in->shortcut(), QKeySequence(QKeySequence::ZoomIn));
  EXPECT_EQ(out->shortcut(), QKeySequence(QKeySequence::ZoomOut));
  EXPECT_EQ(actual->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  // Nothing to zoom on the results page.
  EXPECT_FALSE(in->isEnabled());
  EXPECT_FALSE(shownZoom->isVisible());

  click("cmdMtrInfo_0");
  EXPECT_TRUE(in->isEnabled());
  EXPECT_TRUE(shownZoom->isVisible());
  EXPECT_FALSE(shownZoom->isEnabled());  // it only shows
  EXPECT_EQ(shownZoom->text().toStdString(), "Zoom: 75%");
  in->trigger();
  EXPECT_EQ(window->preview()->zoom(), 85);
  EXPECT_EQ(shownZoom->text().toStdString(), "Zoom: 85%");
  out->trigger();
  out->trigger();
  EXPECT_EQ(window->preview()->zoom(), 65);
  // Ctrl+wheel (here the preview's own change) shows in the menu as well.
  window->preview()->setZoom(120);
  EXPECT_EQ(shownZoom->text().toStdString(), "Zoom: 120%");
  actual->trigger();
  EXPECT_EQ(window->preview()->zoom(), 100);
  click("cmdCloseButton");
  EXPECT_EQ(store.values().at("Zoom Level"), SettingValue(int32_t{100}));
}

// The motor ID uses the room its frame has; a cut one ends at a word with
// "...", never mid-word.
TEST_F(WindowTest, TheMotorIdFillsItsFrameAndACutOneEndsAtAWord) {
  const std::string description =
      "Modified 19 turn single, Trinity armature, new brushes and springs, timing advanced twelve degrees";
  state.texts = {"", description, ""};
  open();
  QApplication::processEvents();
  auto* label = find<QLabel>("lblMotorID");
  auto* frame = find<QGroupBox>("frmMotorID");
  EXPECT_GE(label->width(), frame->contentsRect().width() - 40);
  const std::string full = "ID: " + description;
  const std::string shownText = label->text().toStdString();
  ASSERT_GE(shownText.size(), 3u);
  ASSERT_EQ(shownText.substr(shownText.size() - 3), "...");
  const std::string kept = shownText.substr(0, shownText.size() - 3);
  EXPECT_EQ(full.rfind(kept, 0), 0u);
  EXPECT_EQ(full[kept.size()], ' ') << shownText;  // the next word was left out whole
  EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width() + 0.5);
  // A wider window shows more of it.
  window->resize(window->width() + 300, window->height());
  QApplication::processEvents();
  EXPECT_GT(label->text().size(), static_cast<qsizetype>(shownText.size()));
}

// Opened straight into the power graph, the save frame comes up at the
// window's own place (centred), not at the screen's corner; and a view left
// for the results page puts the window back where it was.
TEST_F(WindowTest, TheSaveFrameAndTheResultsPageComeBackAtTheWindowsPlace) {
  open();
  QApplication::processEvents();
  const QPoint place = window->pos();
  const QSize size = window->size();
  click("cmdMtrInfo_1");
  click("cmdCloseButton");
  QApplication::processEvents();
  EXPECT_EQ(window->pos(), place);
  EXPECT_EQ(window->size(), size);
  delete window;
  window = nullptr;

  store.SaveValue("gotoWindow", 1);  // Power Graph
  open();
  QApplication::processEvents();
  EXPECT_TRUE(window->isMaximized());
  find<QAction>("mnuSaveData")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->pos(), place);
  const QRect area = window->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(window->frameGeometry())) << "the save frame reaches off the screen";
  // Where the screen has room the frame shows whole, without scrolling.
  auto* scroll = find<QScrollArea>("contentScroll");
  if (scroll->widget()->sizeHint().height() + 60 < area.height()) {
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  }
}

// How many different pixel values an image holds (a blank or one-colour
// picture holds one).
int DistinctColours(const QImage& image) {
  std::set<QRgb> seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

TEST_F(WindowTest, EachPictureButtonShowsItsPictureAndIsNamedByItsLabel) {
  open();
  std::vector<QImage> pictures;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::string index = std::to_string(i);
    auto* button = find<QPushButton>(("cmdMtrInfo_" + index).c_str());
    auto* label = find<QLabel>(("lblMotorInfo_" + index).c_str());
    ASSERT_TRUE(button && label);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_EQ(button->toolTip(), label->text());
    EXPECT_EQ(button->accessibleName(), label->text());
    ASSERT_FALSE(button->icon().isNull());
    // Drawn anew at a high-DPI scale, not a stretched small picture.
    for (double ratio : {1.0, 2.0}) {
      const QPixmap pixmap = button->icon().pixmap(button->iconSize(), ratio);
      EXPECT_EQ(pixmap.size(), button->iconSize() * ratio) << ratio;
      EXPECT_GT(DistinctColours(pixmap.toImage()), 8) << ratio;
    }
    // Greyed, still a picture.
    EXPECT_GT(DistinctColours(button->icon().pixmap(button->iconSize(), 1.0, QIcon::Disabled).toImage()), 4);
    pictures.push_back(button->icon().pixmap(button->iconSize(), 1.0).toImage());
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  EXPECT_EQ(find<QPushButton>("cmdMtrInfo_0")->toolTip(), "Power, Torque, Efficiency & Amps vs. RPM Graph");
  EXPECT_EQ(find<QPushButton>("cmdMtrInfo_3")->accessibleName(), "Specific Amp & RPM Data");

  // Button 3 stays enabled and does nothing; drawn disabled, its picture is
  // still there, greyed.
  auto* specific = find<QPushButton>("cmdMtrInfo_3");
  EXPECT_TRUE(specific->isEnabled());
  specific->click();
  EXPECT_TRUE(shown("resultsMenuPage"));
  EXPECT_FALSE(shown("vsPrinter1"));
  const QImage enabled = specific->grab().toImage();
  specific->setEnabled(false);
  const QImage disabled = specific->grab().toImage();
  specific->setEnabled(true);
  EXPECT_NE(enabled, disabled);
  const QRect middle(disabled.width() / 2 - 8, disabled.height() / 2 - 6, 16, 12);
  EXPECT_GT(DistinctColours(disabled.copy(middle)), 4);
}

TEST_F(WindowTest, ThePicturesFollowAPaletteChange) {
  open();
  auto* button = find<QPushButton>("cmdMtrInfo_2");
  const QImage before = button->icon().pixmap(button->iconSize(), 1.0).toImage();
  QPalette dark = window->palette();
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  window->setPalette(dark);
  const QImage after = button->icon().pixmap(button->iconSize(), 1.0).toImage();
  EXPECT_NE(before, after);
  // The table's paper, light before, is now the dark base colour.
  EXPECT_GT(qGray(before.pixel(20, 7)), 200);
  EXPECT_NEAR(qGray(after.pixel(20, 7)), 30, 2);
}

TEST_F(WindowTest, TheProgramsLiveRunIsUnchangedAfterEveryView) {
  state.testArrays = LiveRun(6.5);
  const TestArrays before = state.testArrays;
  open();
  for (const char* b : {"cmdMtrInfo_0", "cmdMtrInfo_1", "cmdMtrInfo_2"}) {
    click(b);
    find<QRadioButton>("optDataDisplay_2")->click();
    click("cmdDataVoltage_1");
    click("cmdDataVoltage_0");
    click("cmdCloseButton");
  }
  click("cmdMtrInfo_5");
  click("cmdCancel");
  EXPECT_EQ(std::memcmp(&state.testArrays.rpmCurve, &before.rpmCurve, sizeof before.rpmCurve), 0);
  EXPECT_EQ(state.testArrays.ampsCurve, before.ampsCurve);
  EXPECT_EQ(state.testArrays.maxPower, before.maxPower);
  EXPECT_EQ(state.testArrays.dataVoltage, 6.5);
  EXPECT_TRUE(state.testArrays.liveRun);
  // The window's results page is at 5 volts, as its header says.
  EXPECT_EQ(find<QLineEdit>("txtGenMotorInfo_0")->text().toStdString(),
            ShowResults(LiveRun(5.0), TorqueUnit::Grams).txtGenMotorInfo[0]);
  EXPECT_EQ(find<QGroupBox>("frmGenMotorInfo")->title().toStdString(),
            "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used. ");
}

TEST_F(WindowTest, VoltageButtonsZoomAndPageChange) {
  store.SaveValue(setting_names::kZoomLevel, 150);
  open();
  click("cmdMtrInfo_2");
  EXPECT_EQ(window->preview()->zoom(), 150);
  EXPECT_EQ(window->preview()->page(), 1);
  click("cmdPageChange");
  EXPECT_EQ(window->preview()->page(), 2);
  click("cmdPageChange");
  EXPECT_EQ(window->preview()->page(), 1);

  click("cmdDataVoltage_1");  // no track chosen yet
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            "Select a set of Track Stats by viewing the Oval Gearing Window first!");
  window->model().setTrackVoltage({true, 6.0, 7.2});
  click("cmdDataVoltage_1");
  click("cmdDataVoltage_1");
  EXPECT_EQ(window->model().dataVoltage(), 6.0);
  EXPECT_EQ(window->preview()->page(), 1);  // the sheets drawn again
  click("cmdDataVoltage_0");
  EXPECT_EQ(window->model().dataVoltage(), 5.0);

  window->preview()->setZoom(90);  // as Ctrl+wheel does
  click("cmdCloseButton");
  EXPECT_EQ(Settings(store).zoomLevel(), 90);
}

TEST_F(WindowTest, PrintWritesAPdfThroughTheOutputWhenThereIsNoPrinter) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  real = std::make_unique<QtOutput>(dialogs);
  state.output = real.get();
  open();
  click("cmdMtrInfo_0");
  const std::string pdf = folder.file("graph.pdf");
  dialogs.paths.push_back(pdf);
  find<QAction>("mnuPrint")->trigger();
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "saveFile");
  EXPECT_EQ(dialogs.calls[0].defaultText, "Power Graph.pdf");
  // A cancelled file dialog says nothing; a file that cannot be written does.
  find<QAction>("mnuPrint")->trigger();
  EXPECT_TRUE(dialogs.messages().empty());
  dialogs.paths.push_back(folder.file("no such folder/graph.pdf"));
  find<QAction>("mnuPrint")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text.rfind("The pages could not be printed.", 0), 0u);
}

TEST_F(WindowTest, TheSheetsPostTheTimeBasedDataToTheClipboard) {
  real = std::make_unique<QtOutput>(dialogs);
  state.output = real.get();
  store.SaveValue(setting_names::kPostExcel, -1);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  open();
  click("cmdMtrInfo_1");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  click("cmdMtrInfo_2");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            ClipboardText(LiveRun(5.0), "MOTOR TEST", TorqueUnit::Grams));
}

TEST_F(WindowTest, EachGotoItemOpensItsViewStraightAway) {
  const struct {
    int item;
    const char* caption;
  } items[] = {{0, "The Rotalyx Machine II - Data Analysis Menu"},
               {1, page_texts::kPerformanceCaption},
               {2, page_texts::kTimeCaption},
               {3, page_texts::kSheetsCaption},
               {4, "The Rotalyx Machine II - Oval Gearing Calculations Window"}};
  for (const auto& it : items) {
    // The main window's checked item decides, whatever is stored.
    QWidget owner;
    for (int i = 0; i < 5; ++i) {
      auto* a = new QAction(&owner);
      a->setObjectName(QStringLiteral("mnuGotoSelector_%1").arg(i));
      a->setCheckable(true);
      a->setChecked(i == it.item);
    }
    store.SaveValue(setting_names::kGotoWindow, 0);
    open(&owner);
    EXPECT_EQ(caption(), it.caption) << it.item;
    EXPECT_EQ(window->gotoItem(), static_cast<GotoItem>(it.item));
    EXPECT_FALSE(find<QAction>("mnuMenu")->isVisible());
    QSignalSpy back(window, &MotorDataMenu::closedBack);
    find<QAction>("mnuClose")->trigger();  // any close closes the window
    EXPECT_EQ(back.count(), 1) << it.item;
    delete window;
    window = nullptr;
  }
  // Without the main window the stored item decides.
  store.SaveValue(setting_names::kGotoWindow, 2);
  open();
  EXPECT_EQ(caption(), page_texts::kTimeCaption);
}

TEST_F(WindowTest, TheSaveFrameKeepsTheRunAndOpensTheRecallList) {
  open();
  click("cmdMtrInfo_5");
  auto* frame = find<QGroupBox>("frmSaveFile");
  EXPECT_TRUE(frame->isVisibleTo(window));
  EXPECT_EQ(caption(), "The Rotalyx Machine II - Save Test Data Window");
  EXPECT_FALSE(find<QAction>("mnuSaveData")->isEnabled());
  EXPECT_FALSE(find<QMenu>("mnuView")->menuAction()->isVisible());
  auto* track = findControl<QComboBox>(frame, "cmbTrackNames");
  auto* ref = findControl<QLineEdit>(frame, "txtRefNumber");
  auto* shortBox = findControl<QLineEdit>(frame, "txtShortDescription");
  auto* longBox = findControl<QPlainTextEdit>(frame, "txtLongDescription");
  ASSERT_TRUE(track && ref && shortBox && longBox);
  EXPECT_EQ(track->currentText(), "New Track Name");
  EXPECT_EQ(ref->text(), " 1");
  EXPECT_EQ(shortBox->text(), "MOTOR TEST");

  findControl<QPushButton>(frame, "cmdSave")->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Please select a Track Name or enter a new one.");
  EXPECT_EQ(DataSetCount(dataSetsPath), 0);

  track->setEditText(QString(33, QChar('T')));
  EXPECT_EQ(track->currentText(), QString(32, QChar('T')));
  EXPECT_EQ(dialogs.messages().back().title, " 32 Characters, maximum.");
  track->setEditText(QStringLiteral("Oval One"));
  shortBox->clear();
  QTest::keyClicks(shortBox, "STOCK 27T");
  longBox->setPlainText(QString(1051, QChar('l')));
  EXPECT_EQ(longBox->toPlainText().size(), 1050);
  EXPECT_EQ(dialogs.messages().back().title, " 1050 Characters - Maximum.");
  findControl<QPushButton>(frame, "cmdSave")->click();

  EXPECT_EQ(DataSetCount(dataSetsPath), 1);
  const DataSetRecord rec = ReadDataSet(dataSetsPath, 1);
  EXPECT_EQ(rec.trackNameText().substr(0, 8), "Oval One");
  EXPECT_EQ(rec.shortDescriptionText().substr(0, 9), "STOCK 27T");
  EXPECT_EQ(opener.recallLists, 1);
  EXPECT_FALSE(frame->isVisibleTo(window));
  EXPECT_TRUE(shown("resultsMenuPage"));
  EXPECT_EQ(find<QLabel>("lblMotorID")->text().toStdString(), "ID: STOCK 27T");
  EXPECT_EQ(state.texts.currentTrackName, "Oval One");
}

TEST_F(WindowTest, ARecalledDataSetCannotBeSavedAgain) {
  SaveRunDataSet(dataSetsPath, state.testArrays, {"Oval One", "STOCK 27T", ""}, true);
  CurrentDataSetTexts texts;
  ASSERT_TRUE(LoadDataSet(dataSetsPath, 1, state.testArrays, texts));
  RunRecallChain(state.testArrays);
  state.texts = texts;
  state.currentRecordNumber = 1;
  open();
  EXPECT_FALSE(find<QAction>("mnuSaveData")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("cmdMtrInfo_5")->isEnabled());
  EXPECT_EQ(findControl<QLineEdit>(find<QGroupBox>("frmMotorID"), "txtRefNumber")->text(), "1");
  click("cmdMtrInfo_1");
  EXPECT_FALSE(shown("optDataDisplay_0"));
  EXPECT_FALSE(find<QAction>("mnuSaveData")->isEnabled());
}

TEST_F(WindowTest, TheGearingFrameLeavesTheWindowsDataSetAloneAndGivesItsVoltage) {
  AppendDataSet(dataSetsPath, testing::motorRecord("Oval One", "Stock motor A"));
  AppendDataSet(dataSetsPath, testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
  const TestArrays program = state.testArrays;
  open();
  const TestArrays before = window->model().arrays();
  click("cmdMtrInfo_4");
  EXPECT_EQ(caption(), "The Rotalyx Machine II - Oval Gearing Calculations Window");
  EXPECT_TRUE(shown("frmOvalGearing"));
  EXPECT_FALSE(shown("resultsMenuPage"));
  OvalGearingFrame* frame = window->gearingFrame();
  // The race data typed for motor A, A made the track's motor, then Apply.
  auto& g = frame->model();
  g.selectTrack("Oval One");
  g.selectMotor(1);  // newest first: motor A is the second entry
  ASSERT_EQ(g.form().shortDescText, "Stock motor A");
  g.setAssociatedMotor();
  const char* values[] = {"150", "40", "240", "11", "100", "1.00", "2.487", "2.487"};
  for (int i = 0; i < kTrackEntryCount; ++i)
    ASSERT_TRUE(g.editTrackEntry(static_cast<TrackEntry>(i), values[i]));
  ASSERT_TRUE(g.selectCells(1));
  ASSERT_TRUE(g.selectBatteryType(1));
  g.saveTrackSettings();
  g.setAssociatedMotor();
  dialogs.calls.clear();  // the first Set saved the new track's empty entries, as it says
  ASSERT_TRUE(g.editTrackEntry(TrackEntry::Laps, "41"));
  g.apply();
  ASSERT_TRUE(frame->trackChosen());
  g.selectMotor(0);  // motor B loaded into the frame's own arrays
  emit frame->trackChanged();
  EXPECT_EQ(window->model().arrays().maxPower, before.maxPower);
  EXPECT_EQ(window->model().arrays().ampsCurve, before.ampsCurve);
  EXPECT_EQ(state.testArrays.ampsCurve, program.ampsCurve);
  EXPECT_TRUE(state.testArrays.liveRun);

  // Print while the frame shows: the window as a picture, into a PDF here.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    real = std::make_unique<QtOutput>(dialogs);
    state.output = real.get();
    window->showCurrentResults();  // the model takes the new output
    click("cmdMtrInfo_4");
    const std::string pdf = folder.file("gearing.pdf");
    dialogs.paths.push_back(pdf);
    find<QAction>("mnuPrint")->trigger();
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_GT(file.size(), 2000);
    EXPECT_EQ(dialogs.calls.back().defaultText, "Oval Gearing.pdf");
  }
  find<QPushButton>("cmdOGClose")->click();
  EXPECT_TRUE(shown("resultsMenuPage"));
  click("cmdMtrInfo_1");
  click("cmdDataVoltage_1");
  const double calibrated = readNumber(g.form().trackVoltage);
  ASSERT_GE(calibrated, 3.0);
  EXPECT_EQ(window->model().dataVoltage(), calibrated);
  // The chosen track's battery is named with its operating voltage.
  EXPECT_TRUE(
      HasTextStartingIn(window->preview()->document(),
                        "Data calculated for 6-cell, Ni-MH at " + formatMask(calibrated, "0.00") + " Volts"));
  for (const auto& m : dialogs.messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

}  // namespace
}  // namespace rotalyx
