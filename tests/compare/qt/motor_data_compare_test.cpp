#include "compare/qt/motor_data_compare.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <fstream>

#include "analysis/page_fixtures.h"
#include "analysis/qt/qt_output.h"
#include "compare/compare_messages.h"
#include "compare/numerical_table.h"
#include "compare/qt/compare_constants_window.h"
#include "compare/qt/compare_picture.h"
#include "compare/qt/track_table_window.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "settings/settings_value.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/recording_output.h"
#include "support/sample_motors.h"

namespace rotalyx {
namespace {

namespace ct = compare_text;

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CompareWindowTest : public ::testing::Test {
 protected:
  CompareWindowTest() {
    const std::filesystem::path root = dir.path().toStdString();
    dataPath = (root / "allData.abc").string();
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(dataPath, testing::motorRecord("Flat Two", "Hot wind B", {34000, 120, 6, 1.0}));
    AppendDataSet(dataPath, testing::motorRecord("Unknown Oval", "Mild C", {26000, 80, 4, 1.2}));
    // The track file: "Oval One" complete, "Flat Two" without laps.
    TrackStats oval = testing::ovalOneTrack();
    oval.trackVoltage = 6.2f;
    oval.associatedMotor = "Stock motor";
    TrackStats flat = testing::ovalOneTrack();
    flat.trackName = "Flat Two";
    flat.laps = 0;
    trackPath = trackFilePath(root);
    std::ofstream out(trackPath, std::ios::binary);
    for (const auto& t : {oval, flat}) {
      const auto bytes = encodeTrackStats(t);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    source = std::make_unique<FileDataSetSource>(dataPath);
    tracks = std::make_unique<DiskTrackFile>(trackPath);
    state = std::make_unique<ProgramState>(store, dialogs, *source, *tracks, root, dataPath);
    state->output = &output;
    state->testArrays.dataVoltage = 6.0;
    state->testArrays.maxPower = 12.5f;  // the program's own data set, which must stay
    window = std::make_unique<MotorDataCompare>(*state);
    window->resize(1200, 800);
    window->show();
    QApplication::processEvents();
  }

  QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
  QTableWidget* table() const { return window->findChild<QTableWidget*>(QStringLiteral("grdNumericalData")); }
  // The centre of a legend row in the picture's pixels.
  QPoint rowPoint(int i) const {
    const LegendRow& row = window->model().legendRows().at(static_cast<std::size_t>(i));
    const double tpp = window->picture()->twipsPerPixel();
    return QPoint(static_cast<int>((row.rect.left + row.rect.right) / 2 / tpp),
                  static_cast<int>((row.rect.top + row.rect.bottom) / 2 / tpp));
  }

  QTemporaryDir dir;
  std::string dataPath;
  std::filesystem::path trackPath;
  MemorySettingsStore store;
  testing::FakeDialogs dialogs;
  testing::RecordingOutput output;
  std::unique_ptr<FileDataSetSource> source;
  std::unique_ptr<DiskTrackFile> tracks;
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<MotorDataCompare> window;
};

TEST_F(CompareWindowTest, MenusAndTheFirstGraph) {
  window->showMultiData({1, 2, 3});
  EXPECT_EQ(window->windowTitle(), ct::kCaption);
  const std::pair<const char*, const char*> items[] = {{"mnuPrint", "Print"},
                                                       {"mnuClose", "Close"},
                                                       {"mnuPower", "Power Graph"},
                                                       {"mnuAmpsRPM", "Amps/RPM Graph"},
                                                       {"mnuSticks", "Erase Sticks"}};
  for (const auto& [name, text] : items) {
    ASSERT_TRUE(action(name)) << name;
    EXPECT_EQ(action(name)->text(), text);
  }
  for (const char* menu : {"mnuFile", "mnuViews", "mnuTrack"})
    EXPECT_TRUE(window->findChild<QMenu*>(menu)) << menu;
  EXPECT_TRUE(window->model().drawn());
  EXPECT_EQ(window->model().currentGraph(), CompareGraph::Power);
  EXPECT_EQ(window->model().sets().size(), 3u);
  EXPECT_FALSE(table()->isVisible());
  // The picture fills the page less 720 twips (48 pixels at 96 dpi) below it.
  const QWidget* page = window->centralWidget();
  EXPECT_EQ(window->picture()->width(), page->width());
  EXPECT_EQ(window->picture()->height(), page->height() - 48);
  EXPECT_NEAR(window->model().pictureWidth(), page->width() * window->picture()->twipsPerPixel(), 1e-6);
  action("mnuAmpsRPM")->trigger();
  EXPECT_EQ(window->model().currentGraph(), CompareGraph::AmpsRpm);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CompareWindowTest, UsherButtonChoosesTheRpmGraph) {
  store.SaveValue("Usher Button Selected", int32_t{1});
  window = std::make_unique<MotorDataCompare>(*state);
  window->show();
  window->showMultiData({1, 2});
  EXPECT_EQ(window->model().currentGraph(), CompareGraph::AmpsRpm);
}

TEST_F(CompareWindowTest, RightButtonTogglesTheGridOnThePictureAndOnItself) {
  AppendDataSet(dataPath, testing::motorRecord("Oval One", "A much longer name of a rewound motor"));
  window->showMultiData({1, 2, 3, 4});
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  ASSERT_TRUE(table()->isVisible());
  // Two head rows (the amp point over its columns, then the heads), then one
  // row per set; every cell the field text of the table.
  const auto& o = window->model().options();
  const NumericalGrid grid = BuildNumericalGrid(window->model().sets(), o.ampPoint, o.torqueUnit);
  ASSERT_EQ(table()->rowCount(), 6);
  ASSERT_EQ(table()->columnCount(), kGridColumns);
  EXPECT_EQ(table()->item(0, kColRpmAtAmps)->text(), QStringLiteral("At 26 Amps"));
  EXPECT_EQ(table()->columnSpan(0, kColRpmAtAmps), kGridColumns - kColRpmAtAmps);
  for (int c = 0; c < kGridColumns; ++c) {
    EXPECT_EQ(table()->item(1, c)->text().toStdString(), grid.heads[static_cast<std::size_t>(c)]);
    for (int r = 0; r < 4; ++r) {
      const QTableWidgetItem* item = table()->item(r + 2, c);
      ASSERT_TRUE(item) << r << " " << c;
      EXPECT_EQ(item->text().toStdString(),
                grid.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      // Names read from the left, figures and their heads from the right.
      const Qt::Alignment side = c == kColName ? Qt::AlignLeft : Qt::AlignRight;
      EXPECT_TRUE(item->textAlignment() & side) << c;
      EXPECT_TRUE(table()->item(1, c)->textAlignment() & side) << c;
    }
  }
  EXPECT_EQ(table()->item(3, kColName)->text(), QStringLiteral("Hot wind B"));
  // The name column shows the longest name whole.
  const QFontMetrics fm(table()->font());
  EXPECT_GE(table()->columnWidth(kColName),
            fm.horizontalAdvance(QStringLiteral("A much longer name of a rewound motor")));
  // Copy puts the table's text on the clipboard as it has always read.
  table()->setFocus();
  QTest::keySequence(table(), QKeySequence::Copy);
  ASSERT_EQ(output.clipboard.size(), 1u);
  EXPECT_EQ(output.clipboard[0], window->model().tableText());
  EXPECT_EQ(table()->x(), 2);  // 30 twips
  // Other sets shown in the same window build their own table.
  window->showMultiData({2, 3});
  EXPECT_FALSE(table()->isVisible());
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  ASSERT_EQ(table()->rowCount(), 4);
  EXPECT_EQ(table()->item(2, kColName)->text(), QStringLiteral("Hot wind B"));
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  EXPECT_EQ(table()->width(), static_cast<int>(window->picture()->width() * 0.8));
  // A right press on the table itself hides it; its menu does not open.
  QTest::mouseClick(table()->viewport(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_FALSE(table()->isVisible());
  QTest::mouseClick(window->picture(), Qt::MiddleButton, {}, QPoint(300, 300));
  EXPECT_TRUE(table()->isVisible());
}

TEST_F(CompareWindowTest, PickStickAndTooltip) {
  window->showMultiData({1, 2, 3});
  // The tooltip over a legend row is the whole name after a space.
  QHelpEvent help(QEvent::ToolTip, rowPoint(1), window->picture()->mapToGlobal(rowPoint(1)));
  QApplication::sendEvent(window->picture(), &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral(" Hot wind B"));
  QHelpEvent away(QEvent::ToolTip, QPoint(600, 300), window->picture()->mapToGlobal(QPoint(600, 300)));
  QApplication::sendEvent(window->picture(), &away);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));

  QTest::mouseClick(window->picture(), Qt::LeftButton, {}, rowPoint(1));
  EXPECT_EQ(window->model().picked(), 1);
  const GraphFrame& f = window->model().scales().frame;
  const double tpp = window->picture()->twipsPerPixel();
  const QPoint inGraph(static_cast<int>((f.originX + 2000) / tpp), static_cast<int>((f.topY + 1500) / tpp));
  QTest::mouseClick(window->picture(), Qt::LeftButton, {}, inGraph);
  QTest::mouseClick(window->picture(), Qt::LeftButton, {}, inGraph + QPoint(40, 0));
  ASSERT_EQ(window->model().sticks().size(), 2u);
  EXPECT_NEAR(window->model().sticks()[0], inGraph.x() * tpp, 1e-6);
  action("mnuSticks")->trigger();
  EXPECT_TRUE(window->model().sticks().empty());
  EXPECT_EQ(window->model().picked(), 1);
}

TEST_F(CompareWindowTest, ThirtyCharacterNamesShowWholeOnAMaximisedSmallScreen) {
  const std::string thirty = "Stock 6000 Kv, run 3 (warm) #1";
  const std::string longer = thirty + " and a long note on its brushes";
  AppendDataSet(dataPath, testing::motorRecord("Oval One", thirty));
  AppendDataSet(dataPath, testing::motorRecord("Oval One", longer));
  store.SaveValue(ct::kColourEachSettingKey, int32_t{-1});
  window = std::make_unique<MotorDataCompare>(*state);
  window->resize(1366, 740);  // maximised at 1366 x 768, less the title bar
  window->show();
  window->showMultiData({4, 5, 1});
  for (const char* graph : {"mnuPower", "mnuAmpsRPM"}) {
    SCOPED_TRACE(graph);
    action(graph)->trigger();
    const auto& rows = window->model().legendRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].shownName, thirty);
    // Longer names end in an ellipsis; the tooltip keeps them whole.
    const std::string& cut = rows[1].shownName;
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_EQ(longer.rfind(cut.substr(0, cut.size() - 3), 0), 0u);
    QHelpEvent help(QEvent::ToolTip, rowPoint(1), window->picture()->mapToGlobal(rowPoint(1)));
    QApplication::sendEvent(window->picture(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), " " + longer);
    EXPECT_LE(rows[1].rect.right, window->model().pictureWidth());
  }
}

TEST_F(CompareWindowTest, ColourEachDataSetIsAStoredCheck) {
  window->showMultiData({1, 2, 3});
  QAction* colours = action("mnuColourEach");
  ASSERT_TRUE(colours);
  EXPECT_EQ(colours->text(), ct::kColourEach);
  EXPECT_TRUE(colours->isCheckable());
  EXPECT_FALSE(colours->isChecked());  // off at first: the graphs' own colours
  EXPECT_FALSE(window->model().options().colourEach);
  const auto setLines = [&](int i) {
    return testing::LinesIn(window->model().document().pages.at(0), setColour(i)).size();
  };
  EXPECT_EQ(setLines(1), 0u);
  colours->trigger();
  EXPECT_TRUE(window->model().options().colourEach);
  EXPECT_EQ(settingInteger(store.GetValue(ct::kColourEachSettingKey)), -1);
  for (int i = 0; i < 3; ++i) EXPECT_GT(setLines(i), 10u) << i;
  // A new window starts with the stored check.
  window = std::make_unique<MotorDataCompare>(*state);
  window->show();
  window->showMultiData({1, 2});
  EXPECT_TRUE(action("mnuColourEach")->isChecked());
  EXPECT_TRUE(window->model().options().colourEach);
  action("mnuColourEach")->trigger();
  EXPECT_EQ(settingInteger(store.GetValue(ct::kColourEachSettingKey)), 0);
  EXPECT_EQ(testing::LinesIn(window->model().document().pages.at(0), setColour(0)).size(), 0u);
}

TEST_F(CompareWindowTest, MotorConstantsTableOfTheSetsAndTheirChanges) {
  window->showMultiData({1, 2, 3});
  ASSERT_TRUE(action("mnuMotorConstants"));
  EXPECT_EQ(action("mnuMotorConstants")->text(), ct::kMotorConstants);
  action("mnuMotorConstants")->trigger();
  CompareConstantsWindow* constants = window->constantsWindow();
  ASSERT_TRUE(constants);
  EXPECT_TRUE(constants->isVisible());
  QTableWidget* grid = constants->grid();
  ASSERT_EQ(grid->rowCount(), 3);
  ASSERT_EQ(grid->columnCount(), 7);
  const auto cells = constantsCells(window->model().constants());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(grid->item(r, c)->text().toStdString(),
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Stock motor A"));
  EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("reference"));
  EXPECT_EQ(constants->referenceText().toStdString(), ct::kConstantsFromFirst);
  // These runs are made up, not a motor's: the third is too far from a DC
  // motor's spin-up to fit, and says why across the row.
  EXPECT_TRUE(grid->item(2, 1)->text().startsWith(QStringLiteral("Not fitted: ")));
  EXPECT_EQ(grid->columnSpan(2, 1), 6);
  // A pick on the legend makes that set the reference.
  QTest::mouseClick(window->picture(), Qt::LeftButton, {}, rowPoint(1));
  EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("reference"));
  EXPECT_NE(grid->item(0, 2)->text(), QStringLiteral("reference"));
  EXPECT_FALSE(grid->item(0, 2)->text().isEmpty());
  EXPECT_EQ(constants->referenceText(),
            QString::fromUtf8(ct::kConstantsFromPicked) + QStringLiteral("Hot wind B"));
}

TEST_F(CompareWindowTest, PrintTakesTheTableWhenItShows) {
  window->showMultiData({1, 2});
  action("mnuPrint")->trigger();
  EXPECT_EQ(output.printed.size(), 1u);  // the drawn picture
  EXPECT_TRUE(output.images.empty());
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  ASSERT_TRUE(table()->isVisible());
  action("mnuPrint")->trigger();
  EXPECT_EQ(output.printed.size(), 1u);
  ASSERT_EQ(output.images.size(), 1u);  // the picture with the table over it
  const WindowImage& image = output.images[0].image;
  EXPECT_EQ(output.images[0].suggestedPdfName, ct::kPdfName);
  EXPECT_EQ(image.width, window->picture()->width());
  EXPECT_EQ(image.height, window->picture()->height());
  QImage png;
  ASSERT_TRUE(png.loadFromData(image.png.data(), static_cast<int>(image.png.size()), "PNG"));
  // The table's white cells, where the picture is its grey.
  const QPoint inTable = table()->geometry().center();
  EXPECT_NE(png.pixelColor(inTable), QColor(240, 240, 240));
  // Hidden again, the print is the picture alone.
  QTest::mouseClick(window->picture(), Qt::RightButton, {}, QPoint(300, 300));
  action("mnuPrint")->trigger();
  EXPECT_EQ(output.printed.size(), 2u);
  EXPECT_EQ(output.images.size(), 1u);
}

TEST_F(CompareWindowTest, CloseGivesTheCompareListTheFocus) {
  QWidget main;
  auto* list = new QListWidget(&main);
  list->setObjectName(QStringLiteral("lstMultiShortDescription"));
  auto* compareButton = new QPushButton(QStringLiteral("Compare"), &main);
  compareButton->move(0, 200);
  main.show();
  compareButton->setFocus();
  ASSERT_EQ(main.focusWidget(), compareButton);
  auto* compare = new MotorDataCompare(*state, &main);
  compare->show();
  compare->showMultiData({1, 2});
  compare->findChild<QAction*>(QStringLiteral("mnuClose"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(main.focusWidget(), list);
}

TEST_F(CompareWindowTest, PrintGoesThroughTheOutputAsALandscapePicture) {
  window->showMultiData({1, 2});
  action("mnuPrint")->trigger();
  ASSERT_EQ(output.printed.size(), 1u);
  const PageDocument& doc = output.printed[0].document;
  EXPECT_EQ(output.printed[0].suggestedPdfName, ct::kPdfName);
  EXPECT_EQ(doc.background, ct::kBackground);
  EXPECT_DOUBLE_EQ(doc.width, window->model().pictureWidth());
  EXPECT_TRUE(doc.landscape());
  // Into a real PDF: US Letter turned to landscape.
  QtOutput real(dialogs);
  const std::string pdf = (std::filesystem::path(dir.path().toStdString()) / "compare.pdf").string();
  ASSERT_EQ(real.writePdf(doc, pdf).result, OutputResult::Done);
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 792(\\.0+)? 612(\\.0+)?\\]"))
                  .match(QString::fromLatin1(bytes))
                  .hasMatch());
  // A failed print is reported.
  output.outcomes.push_back({OutputResult::Failed, "no paper", {}});
  action("mnuPrint")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].text.find("no paper"), std::string::npos);
}

TEST_F(CompareWindowTest, TracksMenuIsReadOnlyAndShowsTheTrackTable) {
  const std::string before = readBytes(trackPath);
  window->showMultiData({1, 2, 3});
  EXPECT_EQ(readBytes(trackPath), before);  // no default records for unknown names
  QMenu* tracksMenu = window->findChild<QMenu*>(QStringLiteral("mnuTrack"));
  ASSERT_EQ(tracksMenu->actions().size(), 2);
  EXPECT_EQ(tracksMenu->actions()[0]->text(), ct::kFiveVoltStandard);
  EXPECT_EQ(tracksMenu->actions()[1]->text(), QStringLiteral("Oval One"));

  action("mnuTracks_1")->trigger();
  ASSERT_TRUE(window->trackTable());
  const QString text = window->trackTable()->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral("* * *   Oval One ~ FPS = 25.00 OR 17.05 MPH.")));
  EXPECT_NE(text.indexOf(QStringLiteral("Stock moto\n")), -1);
  EXPECT_NE(text.indexOf(QStringLiteral("   \u00a7")), -1);  // the track's own motor
  EXPECT_EQ(window->trackTable()->windowTitle(), QStringLiteral("The Rotalyx Machine II"));

  action("mnuTracks_0")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, ct::kFiveVoltText);
  // The window's voltage and the program's data set are untouched.
  EXPECT_EQ(state->testArrays.dataVoltage, 6.0);
  EXPECT_EQ(state->testArrays.maxPower, 12.5f);
  EXPECT_EQ(window->model().options().voltage, 6.0);
  EXPECT_EQ(readBytes(trackPath), before);
}

TEST_F(CompareWindowTest, TooStrongForThePowerScaleIsRefusedAtOpenAndByTheMenu) {
  AppendDataSet(dataPath, testing::motorRecord("Oval One", "Modified 9T", {42000, 160, 6, 0.9}));
  state->testArrays.dataVoltage = 7.25;
  window = std::make_unique<MotorDataCompare>(*state);
  window->show();
  window->showMultiData({1, 4});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, ct::kTooMuchPowerText);
  EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Critical);
  EXPECT_FALSE(window->model().drawn());
  EXPECT_TRUE(window->isVisible());
  action("mnuPower")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_FALSE(window->model().drawn());
  action("mnuAmpsRPM")->trigger();
  EXPECT_TRUE(window->model().drawn());
  EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(CompareWindowTest, MissingRecordsAreNamedAndAnEmptyComparisonCloses) {
  bool handedBack = false;
  QObject::connect(window.get(), &MotorDataCompare::closedBack, [&] { handedBack = true; });
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->showMultiData({2, 17});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].text.find("17"), std::string::npos);
  EXPECT_EQ(window->model().sets().size(), 1u);
  QApplication::processEvents();
  EXPECT_FALSE(handedBack);

  window->showMultiData({40, 41});
  QApplication::processEvents();
  EXPECT_TRUE(handedBack);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(CompareWindowTest, SetsNoMotorMadeAreLeftOutNamedOnceAndNoneLeftCloses) {
  bool handedBack = false;
  QObject::connect(window.get(), &MotorDataCompare::closedBack, [&] { handedBack = true; });
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  const auto impossible = testing::impossibleRecords();
  std::vector<int32_t> bad;
  for (const testing::ImpossibleRecord& c : impossible) bad.push_back(AppendDataSet(dataPath, c.record));

  window->showMultiData({1, bad[0], 2, bad[2]});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const MessageRequest m = dialogs.messages()[0];
  EXPECT_EQ(m.title, "Quorvel SoftWare - Woops!");
  EXPECT_EQ(m.icon, MessageIcon::Exclamation);
  EXPECT_NE(m.text.find("Record " + std::to_string(bad[0]) + " of " + dataPath +
                        " has no result to show: it shows " + impossible[0].reason),
            std::string::npos)
      << m.text;
  EXPECT_NE(m.text.find(impossible[2].reason), std::string::npos) << m.text;
  ASSERT_EQ(window->model().sets().size(), 2u);
  EXPECT_EQ(window->model().sets()[0].recordNumber, 1);
  EXPECT_EQ(window->model().sets()[1].recordNumber, 2);
  EXPECT_TRUE(window->model().drawn());
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(handedBack);
  // The program's own data set is not touched by the sets compared.
  EXPECT_EQ(state->testArrays.maxPower, 12.5f);

  // With none left the window says so and goes, drawing nothing.
  dialogs.calls.clear();
  window->showMultiData({bad[1], bad[3]});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].text.find(ct::kMissingNoneLeft), std::string::npos);
  EXPECT_FALSE(window->model().drawn());
  QApplication::processEvents();
  EXPECT_TRUE(handedBack);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace rotalyx
