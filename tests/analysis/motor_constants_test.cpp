// The Motor Constants view and the model's dashed power curve in the
// analysis window: a live run fitted from the window's own pairs, a recalled
// data set from its stored curves, a refused fit, the overlay's check kept as
// a setting, and the pages they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/analysis_window_fixture.h"
#include "analysis/dc_motor_run.h"
#include "analysis/motor_constants_page.h"
#include "analysis/page_fixtures.h"
#include "analysis/page_texts.h"
#include "motor/decimal.h"
#include "motor/motor_view.h"
#include "settings/settings_value.h"
#include "store/data_set_load.h"

namespace rotalyx {
namespace {

using testing::AnalysisWindowFixture;
using testing::DcMotorRun;
using testing::FindText;
using testing::HasTextStarting;
using testing::kTestMotor;

constexpr const char* kOverlayKey = "Show Model Power Curve";

std::vector<const LineItem*> DashedLines(const Page& page) {
  std::vector<const LineItem*> out;
  for (const auto* l : page.lines())
    if (l->style == LineStyle::Dashed) out.push_back(l);
  return out;
}

const TextItem* TextStarting(const Page& page, const std::string& prefix) {
  for (const auto* t : page.texts())
    if (t->text.rfind(prefix, 0) == 0) return t;
  return nullptr;
}

TEST(MotorConstantsView, ALiveRunIsFittedFromTheWindowsOwnPairsAtTheVoltageInForce) {
  AnalysisWindowFixture f;
  f.programArrays = DcMotorRun();
  MotorDataMenuModel& m = f.open();
  // The program's arrays may change under the window: it fits its own copy.
  f.programArrays.rpmRaw.fill(0);
  f.programArrays.ampsRaw.fill(0);
  m.showView(PageView::MotorConstants);
  EXPECT_EQ(m.form().page, MenuPage::View);
  EXPECT_EQ(m.form().caption, page_texts::kMotorConstantsCaption);
  EXPECT_TRUE(m.form().surface);
  EXPECT_TRUE(m.form().mnuPrintEnabled);
  EXPECT_EQ(m.currentView(), PageView::MotorConstants);

  const motor::MotorFit& fit = m.motorFit();
  ASSERT_TRUE(fit.ok) << fit.refusal;
  EXPECT_FALSE(fit.storedCurves);
  EXPECT_NEAR(fit.constants.kv, kTestMotor.kv, kTestMotor.kv * 0.01);
  EXPECT_NEAR(fit.constants.resistance, kTestMotor.resistance, kTestMotor.resistance * 0.03);
  EXPECT_NEAR(fit.constants.noLoadCurrent, kTestMotor.noLoadCurrent, kTestMotor.noLoadCurrent * 0.05);

  ASSERT_EQ(m.document().pages.size(), 1u);
  const Page& page = m.document().pages[0];
  const TextItem* title = FindText(page, "Motor Constants");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.name, page_texts::kHeaderFont);
  const TextItem* kv = TextStarting(page, "Speed constant (Kv): ");
  ASSERT_NE(kv, nullptr);
  EXPECT_EQ(kv->font.name, page_texts::kColumnFont);
  EXPECT_EQ(kv->x, kConstantsLeft);
  EXPECT_NE(FindText(page, "Supply: 5.00 V, the dyno's reference"), nullptr);
  EXPECT_NE(FindText(page, "At 5.00 V"), nullptr);
  EXPECT_FALSE(HasTextStarting(page, "From a stored data set"));
  EXPECT_TRUE(HasTextStarting(page, "The Rotalyx Machine II ~ Dyno Test Results"));  // the page header
  for (const auto* t : page.texts()) {
    if (t->font.name == page_texts::kColumnFont) {
      EXPECT_LE(t->x + f.metrics.width(t->text, t->font), kConstantsRight) << t->text;
    }
  }

  // At the operating voltage the model's figures and the measured curves'
  // stand at that voltage; the fit itself stays as it was.
  const double kvBefore = fit.constants.kv;
  m.setTrackVoltage({true, 7.2, 7.2});
  m.voltageButton(1);
  EXPECT_EQ(m.dataVoltage(), 7.2);
  const Page& at72 = m.document().pages[0];
  EXPECT_NE(FindText(at72, "At 7.20 V"), nullptr);
  const TextItem* power = TextStarting(at72, "Max power");
  ASSERT_NE(power, nullptr);
  char measured[64];
  std::snprintf(measured, sizeof measured, "%.1f W @ %.0f", static_cast<double>(m.arrays().maxPower),
                static_cast<double>(m.arrays().rpmAtMaxPower));
  EXPECT_NE(power->text.find(measured), std::string::npos) << power->text;
  // The column heads stand over their figures.
  const TextItem* heads = TextStarting(at72, " ");
  ASSERT_NE(heads, nullptr);
  EXPECT_EQ(heads->text.find("model"), power->text.find_first_not_of(' ', std::string("Max power").size()));
  EXPECT_EQ(heads->text.find("measured curves"), power->text.find(measured));
  EXPECT_EQ(m.motorFit().constants.kv, kvBefore);

  m.print();
  ASSERT_EQ(f.output.printed.size(), 1u);
  EXPECT_EQ(f.output.printed[0].suggestedPdfName, "Motor Constants.pdf");
  EXPECT_TRUE(HasTextStarting(f.output.printed[0].document.pages.at(0), "Speed constant (Kv): "));
  EXPECT_TRUE(f.dialogs.messages().empty());
}

TEST(MotorConstantsView, ARecalledDataSetIsFittedFromItsStoredCurvesAndSaysSo) {
  AnalysisWindowFixture f;
  const TestArrays run = DcMotorRun();
  const SavedDataSet saved = SaveRunDataSet(f.dataSetsPath, run, {"Oval One", "STOCK 27T", "long"}, true);
  TestArrays recalled;
  CurrentDataSetTexts texts;
  ASSERT_TRUE(LoadDataSet(f.dataSetsPath, saved.recordNumber, recalled, texts));
  RunRecallChain(recalled);
  f.programArrays = recalled;
  f.programTexts = texts;
  MotorDataMenuModel& m = f.open(GotoItem::Menu, saved.recordNumber);
  ASSERT_FALSE(m.liveRun());
  m.showView(PageView::MotorConstants);
  const motor::MotorFit& fit = m.motorFit();
  ASSERT_TRUE(fit.ok) << fit.refusal;
  EXPECT_TRUE(fit.storedCurves);
  EXPECT_NEAR(fit.constants.kv, kTestMotor.kv, kTestMotor.kv * 0.02);
  const Page& page = m.document().pages.at(0);
  EXPECT_TRUE(HasTextStarting(page, "From a stored data set"));
  EXPECT_NE(FindText(page, "ID: STOCK 27T"), nullptr);
}

TEST(MotorConstantsView, ARefusedFitSaysWhyAndDrawsNoModelCurve) {
  AnalysisWindowFixture f;
  f.programArrays = testing::LiveRun(5.0, kAluminumFlywheel, 2);  // a motor that never got going
  MotorDataMenuModel& m = f.open();
  m.showView(PageView::MotorConstants);
  ASSERT_FALSE(m.motorFit().ok);
  const Page& page = m.document().pages.at(0);
  const TextItem* refused = TextStarting(page, "No motor constants: ");
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(refused->text.find(m.motorFit().refusal), std::string::npos);
  EXPECT_FALSE(HasTextStarting(page, "Speed constant"));

  m.setModelPowerCurve(true);
  m.showView(PageView::Performance);
  EXPECT_TRUE(DashedLines(m.document().pages.at(0)).empty());
  EXPECT_EQ(FindText(m.document().pages.at(0), page_texts::kLegendModelPower), nullptr);
}

TEST(ModelPowerCurve, OffByDefaultThenDashedOverThePowerGraphAndKeptAsASetting) {
  AnalysisWindowFixture f;
  f.programArrays = DcMotorRun();
  MotorDataMenuModel& m = f.open();
  EXPECT_FALSE(m.modelPowerCurve());
  m.showView(PageView::Performance);
  EXPECT_TRUE(DashedLines(m.document().pages.at(0)).empty());

  const int revision = m.documentRevision();
  m.setModelPowerCurve(true);
  EXPECT_GT(m.documentRevision(), revision);
  EXPECT_TRUE(m.modelPowerCurve());
  EXPECT_EQ(settingInteger(f.store.GetValue(kOverlayKey)), -1);
  const Page& page = m.document().pages.at(0);
  const auto dashed = DashedLines(page);
  ASSERT_GT(dashed.size(), 10u);
  for (const auto* l : dashed) {
    EXPECT_EQ(l->colour, page_texts::kPowerBlue);
    EXPECT_EQ(l->width, kModelPowerPen);
  }
  // Its legend entry stands under "Power ", one step lower.
  const TextItem* powerEntry = FindText(page, page_texts::kLegendPower);
  const TextItem* modelEntry = FindText(page, page_texts::kLegendModelPower);
  ASSERT_NE(powerEntry, nullptr);
  ASSERT_NE(modelEntry, nullptr);
  EXPECT_EQ(modelEntry->x, powerEntry->x);
  EXPECT_EQ(modelEntry->y, powerEntry->y + 200);
  m.print();
  ASSERT_EQ(f.output.printed.size(), 1u);
  EXPECT_EQ(f.output.printed[0].suggestedPdfName, "Power Graph.pdf");
  EXPECT_EQ(DashedLines(f.output.printed[0].document.pages.at(0)).size(), dashed.size());

  // Another view is not drawn again, and carries no dashes.
  m.showView(PageView::Sheets);
  const int sheets = m.documentRevision();
  m.setModelPowerCurve(false);
  m.setModelPowerCurve(true);
  EXPECT_EQ(m.documentRevision(), sheets);
  for (const Page& p : m.document().pages) EXPECT_TRUE(DashedLines(p).empty());
  m.showView(PageView::Time);
  EXPECT_TRUE(DashedLines(m.document().pages.at(0)).empty());
  m.leave();
  m.leave();

  // The next window opens with the check as it was left.
  MotorDataMenuModel& again = f.open(GotoItem::PowerGraph);
  EXPECT_TRUE(again.modelPowerCurve());
  EXPECT_FALSE(DashedLines(again.document().pages.at(0)).empty());
  again.setModelPowerCurve(false);
  EXPECT_TRUE(DashedLines(again.document().pages.at(0)).empty());
  EXPECT_EQ(settingInteger(f.store.GetValue(kOverlayKey)), 0);
}

constexpr const char* kSupplyKey = "Motor Supply";
constexpr const char* kMeasuredKey = "Measured Supply Voltage";

TEST(MotorSupply, EachChoiceFitsAtItsSupplyIsKeptAndRedrawsTheConstants) {
  AnalysisWindowFixture f;
  f.programArrays = DcMotorRun();
  MotorDataMenuModel& m = f.open();
  EXPECT_EQ(m.supplyMode(), motor::SupplyMode::Reference);
  EXPECT_EQ(m.measuredSupply(), 5.0);
  m.showView(PageView::MotorConstants);
  EXPECT_EQ(m.motorFit().supplyMode, motor::SupplyMode::Reference);

  struct Case {
    motor::SupplyMode choice;
    std::optional<std::string> typed;  // the input box's answer, for "measured"
    std::string expectedDefault;       // the input box's default text
    double supply;                     // the fit's supply (fitted: within 1 %)
    const char* word;                  // kept as "Motor Supply"
    int32_t hundredths;                // kept as "Measured Supply Voltage"
    std::string line;                  // the view's supply line starts so
  };
  const Case cases[] = {
      {motor::SupplyMode::Given, "4.80", "5.00", 4.80, "measured", 480, "Supply: measured, 4.80 V"},
      {motor::SupplyMode::Given, "  5.2 ", "4.80", 5.20, "measured", 520, "Supply: measured, 5.20 V"},
      {motor::SupplyMode::Fitted, std::nullopt, "", 5.0, "fitted", 520, "Supply: fitted, "},
      {motor::SupplyMode::Reference, std::nullopt, "", 5.0, "reference", 520,
       "Supply: 5.00 V, the dyno's reference"},
      {motor::SupplyMode::Given, "4.805", "5.20", 4.80, "measured", 480, "Supply: measured, 4.80 V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    f.dialogs.calls.clear();
    if (c.typed) f.dialogs.inputs.push_back(c.typed);
    const int revision = m.documentRevision();
    EXPECT_TRUE(m.chooseSupply(c.choice));
    if (c.typed) {
      ASSERT_EQ(f.dialogs.calls.size(), 1u);
      EXPECT_EQ(f.dialogs.calls[0].kind, "input");
      EXPECT_EQ(f.dialogs.calls[0].title, "Measured Supply");
      EXPECT_EQ(f.dialogs.calls[0].defaultText, c.expectedDefault);
    } else {
      EXPECT_TRUE(f.dialogs.calls.empty());
    }
    EXPECT_EQ(m.supplyMode(), c.choice);
    EXPECT_EQ(settingText(f.store.GetValue(kSupplyKey)), c.word);
    EXPECT_EQ(settingInteger(f.store.GetValue(kMeasuredKey)), c.hundredths);
    const motor::MotorFit& fit = m.motorFit();
    ASSERT_TRUE(fit.ok) << fit.refusal;
    EXPECT_EQ(fit.supplyMode, c.choice);
    if (c.choice == motor::SupplyMode::Fitted) {
      EXPECT_NEAR(fit.supply, c.supply, 0.01 * c.supply);
      EXPECT_GT(fit.supplySigma, 0);
      EXPECT_TRUE(HasTextStarting(m.document().pages.at(0),
                                  "Supply: fitted, " + motor::fixed(fit.supply, 3) + " +/- "));
    } else {
      EXPECT_DOUBLE_EQ(fit.supply, c.supply);
    }
    // The shown view is drawn again at the new supply.
    EXPECT_GT(m.documentRevision(), revision);
    EXPECT_TRUE(HasTextStarting(m.document().pages.at(0), c.line));
  }
  EXPECT_EQ(settingInteger(f.store.GetValue(kMeasuredKey)), 480);
  // A measured supply moves the constants the way the supply ties them:
  // Kv x supply stays near the true no-load speed per volt at 5 V.
  EXPECT_NEAR(m.motorFit().constants.kv * 4.80, kTestMotor.kv * 5.0, 0.02 * kTestMotor.kv * 5.0);
  EXPECT_TRUE(f.dialogs.messages().empty());
}

TEST(MotorSupply, ARefusedOrCancelledVoltageKeepsTheOldChoice) {
  AnalysisWindowFixture f;
  f.programArrays = DcMotorRun();
  MotorDataMenuModel& m = f.open();
  f.dialogs.inputs.push_back("4.90");
  ASSERT_TRUE(m.chooseSupply(motor::SupplyMode::Given));
  ASSERT_TRUE(m.chooseSupply(motor::SupplyMode::Fitted));
  m.showView(PageView::MotorConstants);
  const double fittedSupply = m.motorFit().supply;

  // The answer typed, and as the refusal quotes it.
  const std::pair<const char*, const char*> refused[] = {
      {"abc", "abc"},   {"4.8V", "4.8V"},   {"", ""},     {"   ", ""},    {"4,80", "4,80"},
      {"2.99", "2.99"}, {" 7.26 ", "7.26"}, {"-5", "-5"}, {"1e3", "1e3"},
  };
  for (const auto& [typed, quoted] : refused) {
    SCOPED_TRACE(typed);
    f.dialogs.calls.clear();
    f.dialogs.inputs.push_back(std::string(typed));
    const int revision = m.documentRevision();
    EXPECT_FALSE(m.chooseSupply(motor::SupplyMode::Given));
    const auto messages = f.dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Measured Supply");
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].text,
              std::string("The measured supply must be a number of volts from 3.00 to 7.25, not \"") +
                  quoted + "\".\nThe motor is fitted at the supply as before.");
    EXPECT_EQ(m.supplyMode(), motor::SupplyMode::Fitted);
    EXPECT_EQ(settingText(f.store.GetValue(kSupplyKey)), "fitted");
    EXPECT_EQ(settingInteger(f.store.GetValue(kMeasuredKey)), 490);
    EXPECT_EQ(m.documentRevision(), revision);
    EXPECT_EQ(m.motorFit().supply, fittedSupply);
  }

  // The ends of the range are taken.
  for (const auto& [typed, hundredths] : {std::pair{"3", 300}, std::pair{"7.25", 725}}) {
    f.dialogs.inputs.push_back(std::string(typed));
    EXPECT_TRUE(m.chooseSupply(motor::SupplyMode::Given)) << typed;
    EXPECT_EQ(settingInteger(f.store.GetValue(kMeasuredKey)), hundredths);
    EXPECT_EQ(m.measuredSupply(), hundredths / 100.0);
  }
  f.dialogs.inputs.push_back("4.90");
  ASSERT_TRUE(m.chooseSupply(motor::SupplyMode::Given));
  ASSERT_TRUE(m.chooseSupply(motor::SupplyMode::Fitted));

  // Cancel: nothing said, nothing changed.
  f.dialogs.calls.clear();
  f.dialogs.inputs.push_back(std::nullopt);
  const int revision = m.documentRevision();
  EXPECT_FALSE(m.chooseSupply(motor::SupplyMode::Given));
  ASSERT_EQ(f.dialogs.calls.size(), 1u);
  EXPECT_EQ(f.dialogs.calls[0].defaultText, "4.90");
  EXPECT_EQ(m.supplyMode(), motor::SupplyMode::Fitted);
  EXPECT_EQ(m.documentRevision(), revision);
}

TEST(MotorSupply, ANewWindowFitsAtTheKeptChoiceAndTheViewsThatShowTheFitFollowIt) {
  AnalysisWindowFixture f;
  f.programArrays = DcMotorRun();
  f.dialogs.inputs.push_back("4.80");
  ASSERT_TRUE(f.open().chooseSupply(motor::SupplyMode::Given));
  f.model->leave();

  MotorDataMenuModel& again = f.open(GotoItem::PowerGraph);
  EXPECT_EQ(again.supplyMode(), motor::SupplyMode::Given);
  EXPECT_EQ(again.measuredSupply(), 4.80);
  EXPECT_EQ(again.motorFit().supplyMode, motor::SupplyMode::Given);
  EXPECT_EQ(again.motorFit().supply, 4.80);

  // The power graph is drawn again only while the model's curve is on it.
  int revision = again.documentRevision();
  ASSERT_TRUE(again.chooseSupply(motor::SupplyMode::Fitted));
  EXPECT_EQ(again.documentRevision(), revision);
  again.setModelPowerCurve(true);
  revision = again.documentRevision();
  ASSERT_TRUE(again.chooseSupply(motor::SupplyMode::Reference));
  EXPECT_GT(again.documentRevision(), revision);
  again.showView(PageView::Sheets);
  revision = again.documentRevision();
  ASSERT_TRUE(again.chooseSupply(motor::SupplyMode::Fitted));
  EXPECT_EQ(again.documentRevision(), revision);
  EXPECT_EQ(again.motorFit().supplyMode, motor::SupplyMode::Fitted);

  // Kept values the window cannot use read as the defaults.
  f.store.SaveValue(kSupplyKey, settingFromText("battery"));
  f.store.SaveValue(kMeasuredKey, settingFromNumber(900));
  MotorDataMenuModel& third = f.open();
  EXPECT_EQ(third.supplyMode(), motor::SupplyMode::Reference);
  EXPECT_EQ(third.measuredSupply(), 5.0);
  f.store.SaveValue(kSupplyKey, settingFromText("measured"));
  EXPECT_EQ(third.motorFit().supplyMode, motor::SupplyMode::Given);
  EXPECT_EQ(third.motorFit().supply, 5.0);
}

TEST(ModelPowerCurve, FollowsTheModelsPowerOnTheGraphsScaleInsideItsFrame) {
  FixedTextMetrics metrics;
  for (double voltage : {5.0, 7.2}) {
    SCOPED_TRACE(voltage);
    TestArrays a = DcMotorRun();
    RecalculateAtVoltage(a, voltage, {});
    const motor::MotorFit fit = motor::fitLoadedTest(a, motor::FitOptions{a.flywheelFactor});
    ASSERT_TRUE(fit.ok) << fit.refusal;
    Surface plain(metrics), with(metrics);
    const ViewOutcome without = DrawPerformanceView(plain, PageContext{}, a);
    const ViewOutcome out = DrawPerformanceView(with, PageContext{}, a, MotorPages{&fit, true});
    ASSERT_TRUE(out.drawn);
    const Page& page = with.document().pages.at(0);
    const auto dashed = DashedLines(page);
    ASSERT_FALSE(dashed.empty());
    // The measured page is as it was; the overlay only adds to it.
    ASSERT_EQ(page.items.size(), plain.document().pages.at(0).items.size() + dashed.size() + 1);
    EXPECT_EQ(page.texts().size(), plain.document().pages.at(0).texts().size() + 1);
    EXPECT_TRUE(DashedLines(plain.document().pages.at(0)).empty());

    const GraphFrame& g = out.performance.frame;
    double peak = 0;
    const LineItem* legend = dashed.back();  // drawn last
    for (const auto* l : dashed) {
      if (l == legend) continue;
      EXPECT_GE(std::min(l->x1, l->x2), g.originX);
      EXPECT_LE(std::max(l->x1, l->x2), g.rightX);
      EXPECT_GE(std::min(l->y1, l->y2), g.topY);
      EXPECT_LE(std::max(l->y1, l->y2), g.baselineY);
      peak = std::max({peak, g.baselineY - l->y1, g.baselineY - l->y2});
    }
    // The curve starts at standstill on the baseline.
    EXPECT_EQ(dashed.front()->x1, g.ToX(0));
    EXPECT_EQ(dashed.front()->y1, g.baselineY);
    const double modelPeak =
        motor::figuresWithSigma(fit, voltage).maxPower.value * out.performance.powerFactor;
    const double top = g.baselineY - g.topY;
    EXPECT_NEAR(peak, std::min(modelPeak, top), 0.01 * modelPeak);
    EXPECT_EQ(without.performance.frame.topY, g.topY);
  }
}

TEST(MotorConstantsPage, ALineTooWideForThePageGoesOnIndentedAtASpace) {
  FixedTextMetrics metrics;
  Surface s(metrics);
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "word" + std::to_string(i) + " ";
  wide.pop_back();
  ASSERT_TRUE(DrawMotorConstantsPage(s, PageContext{}, DcMotorRun(), {"Motor Constants", wide, "short"}));
  std::vector<const TextItem*> column;
  for (const auto* t : s.document().pages.at(0).texts())
    if (t->font.name == page_texts::kColumnFont) column.push_back(t);
  ASSERT_GE(column.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i + 1 < column.size(); ++i) {
    EXPECT_LE(column[i]->x + metrics.width(column[i]->text, column[i]->font), kConstantsRight);
    if (i > 0) {
      EXPECT_EQ(column[i]->text.rfind("    ", 0), 0u);
      EXPECT_GT(column[i]->y, column[i - 1]->y);
    }
    joined += (i ? " " : "") + column[i]->text.substr(column[i]->text.find_first_not_of(' '));
  }
  EXPECT_EQ(joined, wide);
  EXPECT_EQ(column.back()->text, "short");

  s.setBusy(true);
  EXPECT_FALSE(DrawMotorConstantsPage(s, PageContext{}, DcMotorRun(), {"Motor Constants"}));
}

}  // namespace
}  // namespace rotalyx
