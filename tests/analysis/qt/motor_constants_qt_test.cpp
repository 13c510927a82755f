// The analysis window on Qt, offscreen, with the motor model's entries of
// its View menu: the Motor Constants view in the preview, the dashed power
// curve's check over the performance graph kept as a setting, and both
// printed through the output seam into a PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "analysis/dc_motor_run.h"
#include "analysis/page_texts.h"
#include "analysis/qt/motor_data_menu.h"
#include "analysis/qt/page_preview.h"
#include "analysis/qt/page_renderer.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_value.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/qt/window_harness.h"
#include "support/recording_output.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::findControl;

bool HasTextStarting(const PageDocument& doc, const std::string& prefix) {
  for (const Page& p : doc.pages)
    for (const auto* t : p.texts())
      if (t->text.rfind(prefix, 0) == 0) return true;
  return false;
}

std::size_t DashedLines(const PageDocument& doc) {
  std::size_t n = 0;
  for (const Page& p : doc.pages)
    for (const auto* l : p.lines()) n += l->style == LineStyle::Dashed ? 1 : 0;
  return n;
}

// Pixels of the power's pure blue on the rendered page.
int BluePixels(const PageDocument& doc) {
  const QImage image = RenderPageImage(doc, 0, 100);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++n;
    }
  return n;
}

struct MotorMenuTest : ::testing::Test {
  testing::TempFolder folder;
  MemorySettingsStore store;
  testing::FakeDialogs dialogs;
  testing::RecordingOutput recording;
  std::string dataSetsPath = folder.file(kDataSetsFileName);
  FileDataSetSource dataSets{dataSetsPath};
  DiskTrackFile tracks{folder.path() / "trackStats.411"};
  ProgramState state{store, dialogs, dataSets, tracks, folder.path(), dataSetsPath};
  std::unique_ptr<MotorDataMenu> window;

  void SetUp() override {
    state.testArrays = testing::DcMotorRun();
    state.texts = {"", "MOTOR TEST", ""};
    state.output = &recording;
  }
  MotorDataMenu& open() {
    window = std::make_unique<MotorDataMenu>(state);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->showCurrentResults();
    window->show();
    return *window;
  }
  QAction* action(const char* name) {
    QAction* a = findControl<QAction>(window.get(), name);
    EXPECT_TRUE(a) << name;
    return a;
  }
  // The last printed document, written into a real PDF.
  void printToPdf(const char* fileName) {
    action("mnuPrint")->trigger();
    ASSERT_FALSE(recording.printed.empty());
    const std::string pdf = folder.file(fileName);
    QString error;
    ASSERT_TRUE(WritePdf(recording.printed.back().document, QString::fromStdString(pdf), &error))
        << error.toStdString();
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
  }
};

TEST_F(MotorMenuTest, TheViewMenuOpensTheMotorConstantsAndPrintsThem) {
  open();
  QAction* view = action("mnuMotorConstants");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->text().toStdString(), "Motor Constants");
  view->trigger();
  EXPECT_EQ(window->windowTitle().toStdString(), page_texts::kMotorConstantsCaption);
  EXPECT_TRUE(window->preview()->isVisibleTo(window.get()));
  EXPECT_TRUE(window->isMaximized());
  EXPECT_TRUE(action("mnuPrint")->isEnabled());
  EXPECT_TRUE(HasTextStarting(window->preview()->document(), "Speed constant (Kv): "));
  EXPECT_TRUE(
      HasTextStarting(window->preview()->document(), "Circuit resistance (motor, leads and battery): "));

  printToPdf("constants.pdf");
  EXPECT_EQ(recording.printed.back().suggestedPdfName, "Motor Constants.pdf");
  EXPECT_TRUE(HasTextStarting(recording.printed.back().document, "Speed constant (Kv): "));
  EXPECT_TRUE(dialogs.messages().empty());

  findControl<QPushButton>(window.get(), "cmdCloseButton")->click();
  EXPECT_EQ(window->windowTitle().toStdString(), "The Rotalyx Machine II - Data Analysis Menu");
}

TEST_F(MotorMenuTest, TheModelPowerCurveCheckDrawsTheDashedCurveAndIsKept) {
  open();
  QAction* check = action("mnuModelPowerCurve");
  ASSERT_TRUE(check);
  EXPECT_EQ(check->text().toStdString(), "Model Power Curve (dashed)");
  EXPECT_TRUE(check->isCheckable());
  EXPECT_FALSE(check->isChecked());  // off until the user asks for it

  action("mnuPTEAGraf")->trigger();
  const PageDocument plain = window->preview()->document();
  EXPECT_EQ(DashedLines(plain), 0u);
  check->trigger();
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(settingInteger(store.GetValue("Show Model Power Curve")), -1);
  EXPECT_GT(DashedLines(window->preview()->document()), 10u);

  printToPdf("graph.pdf");
  EXPECT_EQ(recording.printed.back().suggestedPdfName, "Power Graph.pdf");
  // The dashed curve is on the printed page: more of the power's blue.
  EXPECT_GT(BluePixels(recording.printed.back().document), BluePixels(plain) + 50);

  // A window opened later starts with the check on and the curve drawn.
  window.reset();
  open();
  EXPECT_TRUE(action("mnuModelPowerCurve")->isChecked());
  action("mnuPTEAGraf")->trigger();
  EXPECT_GT(DashedLines(window->preview()->document()), 10u);
  action("mnuModelPowerCurve")->trigger();
  EXPECT_FALSE(action("mnuModelPowerCurve")->isChecked());
  EXPECT_EQ(DashedLines(window->preview()->document()), 0u);
  EXPECT_EQ(settingInteger(store.GetValue("Show Model Power Curve")), 0);
}

TEST_F(MotorMenuTest, TheMotorSupplyEntriesRefitTheShownConstantsAndKeepTheirCheck) {
  open();
  QAction* reference = action("mnuSupplyReference");
  QAction* measured = action("mnuSupplyMeasured");
  QAction* fitted = action("mnuSupplyFitted");
  ASSERT_TRUE(reference && measured && fitted);
  EXPECT_EQ(reference->text().toStdString(), "Dyno Reference (5.00 V)");
  EXPECT_EQ(measured->text().toStdString(), "Measured Supply...");
  EXPECT_EQ(fitted->text().toStdString(), "Fit The Supply");
  // The submenu follows the model power curve's check in the View menu.
  QMenu* view = findControl<QMenu>(window.get(), "mnuView");
  ASSERT_TRUE(view);
  const QList<QAction*> entries = view->actions();
  const auto at = entries.indexOf(action("mnuModelPowerCurve"));
  ASSERT_GE(at, 0);
  ASSERT_LT(at + 1, entries.size());
  ASSERT_TRUE(entries[at + 1]->menu());
  EXPECT_EQ(entries[at + 1]->text().toStdString(), "Motor Supply");
  EXPECT_TRUE(entries[at + 1]->menu()->actions().contains(measured));

  auto checks = [&] {
    return std::string(reference->isChecked() ? "R" : "-") + (measured->isChecked() ? "M" : "-") +
           (fitted->isChecked() ? "F" : "-");
  };
  auto supplyLine = [&]() -> std::string {
    for (const Page& p : window->preview()->document().pages)
      for (const auto* t : p.texts())
        if (t->text.rfind("Supply: ", 0) == 0) return t->text;
    return "";
  };
  EXPECT_EQ(checks(), "R--");
  action("mnuMotorConstants")->trigger();
  EXPECT_EQ(supplyLine(), "Supply: 5.00 V, the dyno's reference");

  dialogs.inputs.push_back("4.80");
  measured->trigger();
  EXPECT_EQ(checks(), "-M-");
  EXPECT_EQ(supplyLine(), "Supply: measured, 4.80 V");
  EXPECT_EQ(settingText(store.GetValue("Motor Supply")), "measured");

  fitted->trigger();
  EXPECT_EQ(checks(), "--F");
  EXPECT_EQ(supplyLine().rfind("Supply: fitted, ", 0), 0u) << supplyLine();

  // A refused voltage and a cancel leave the check where it was.
  dialogs.inputs.push_back("five");
  measured->trigger();
  EXPECT_EQ(checks(), "--F");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, "Measured Supply");
  dialogs.inputs.push_back(std::nullopt);
  measured->trigger();
  EXPECT_EQ(checks(), "--F");
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(supplyLine().rfind("Supply: fitted, ", 0), 0u) << supplyLine();

  reference->trigger();
  EXPECT_EQ(checks(), "R--");
  EXPECT_EQ(supplyLine(), "Supply: 5.00 V, the dyno's reference");

  // The next window opens with the kept choice checked.
  dialogs.inputs.push_back("5.10");
  measured->trigger();
  window.reset();
  open();
  EXPECT_TRUE(action("mnuSupplyMeasured")->isChecked());
  EXPECT_FALSE(action("mnuSupplyReference")->isChecked());
  action("mnuMotorConstants")->trigger();
  EXPECT_EQ(supplyLine(), "Supply: measured, 5.10 V");
}

}  // namespace
}  // namespace rotalyx
