// The model side of the Motor Constants view and the power overlay: a live
// run fitted from its pairs, a stored data set from its curves, and the
// lines and points the analysis window shows.
#include "motor/motor_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/chains.h"
#include "sim_pairs.h"

namespace rotalyx::motor {
namespace {

using testing::motorRun;
using testing::simulatedPairs;

// As a stored data set is recalled: only the polynomial and the reference
// current curve are kept, then the recall chain runs at `voltage`.
TestArrays recalled(const TestArrays& live, double voltage) {
  TestArrays a;
  a.flywheelFactor = live.flywheelFactor;
  a.rpmCoefficients = live.rpmCoefficients;
  for (int i = 1; i < kAmpsArraySize; ++i)
    a.ampsCurve[static_cast<size_t>(i)] =
        live.ampsCurve[static_cast<size_t>(i)] / static_cast<float>(live.dataVoltage / 5.0);
  a.dataVoltage = voltage;
  a.liveRun = false;
  RunRecallChain(a);
  return a;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(MotorView, ALiveRunIsFittedFromItsPairsWhateverTheVoltageShown) {
  const std::vector<RawPair> pairs = simulatedPairs(motorRun(6000, 0.08, 3, 432.1395));
  const TestArrays at5 = programCurves(pairs, kAluminumFlywheel, 5.0),
                   at72 = programCurves(pairs, kAluminumFlywheel, 7.2);
  EXPECT_EQ(pairsOfLiveRun(at5).size(), pairs.size());
  const MotorFit f5 = fitLoadedTest(at5, FitOptions{kAluminumFlywheel});
  const MotorFit f72 = fitLoadedTest(at72, FitOptions{kAluminumFlywheel});
  ASSERT_TRUE(f5.ok) << f5.refusal;
  EXPECT_FALSE(f5.storedCurves);
  EXPECT_DOUBLE_EQ(f5.constants.kv, f72.constants.kv);
  EXPECT_NEAR(f5.constants.kv, 6000, 60);

  const std::vector<std::string> lines = motorConstantsLines(f72, at72, 7.2);
  EXPECT_EQ(lines.front(), "Motor Constants");
  EXPECT_TRUE(hasLine(lines, "Speed constant (Kv): 60")) << lines[1];
  EXPECT_TRUE(hasLine(lines, "Circuit resistance (motor, leads and battery): 0.0"));
  EXPECT_TRUE(hasLine(lines, "Supply: 5.00 V, the dyno's reference"));
  EXPECT_TRUE(hasLine(lines, "At 7.20 V"));
  EXPECT_FALSE(hasLine(lines, "From a stored data set"));
  // The measured curves' figures stand beside the model's on the same line.
  const FiguresWithSigma model = figuresWithSigma(f72, 7.2);
  auto power = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Max power", 0) == 0; });
  ASSERT_NE(power, lines.end());
  char want[64];
  std::snprintf(want, sizeof want, "%.1f W @ %.0f", static_cast<double>(at72.maxPower),
                static_cast<double>(at72.rpmAtMaxPower));
  EXPECT_NE(power->find(want), std::string::npos) << *power;
  std::snprintf(want, sizeof want, "%.1f +/- ", model.maxPower.value);
  EXPECT_NE(power->find(want), std::string::npos) << *power;
}

TEST(MotorView, AStoredDataSetIsFittedFromItsCurvesAndSaysSo) {
  // A slow spin-up, which the stored polynomial follows closely, and a quick
  // one whose stored current curve starts clipped at the top of the scale.
  struct Case {
    double kv, ohms, noLoad;
    float flywheel;
    double kvTol, ohmsTol, noLoadTol;
  } cases[] = {{3000, 0.3, 1.5, kSteelFlywheel, 0.02, 0.05, 0.2},
               {10000, 0.02, 1.5, kAluminumFlywheel, 0.02, 0.05, 0.25}};
  for (const Case& k : cases) {
    const std::vector<RawPair> pairs = simulatedPairs(motorRun(k.kv, k.ohms, k.noLoad, k.flywheel, 3));
    const TestArrays live = programCurves(pairs, k.flywheel, 5.0);
    for (double voltage : {5.0, 6.5}) {
      const TestArrays stored = recalled(live, voltage);
      const MotorFit f = fitLoadedTest(stored, FitOptions{k.flywheel});
      SCOPED_TRACE("Kv " + std::to_string(k.kv) + " at " + std::to_string(voltage));
      ASSERT_TRUE(f.ok) << f.refusal;
      EXPECT_TRUE(f.storedCurves);
      EXPECT_NEAR(f.constants.kv, k.kv, k.kvTol * k.kv);
      EXPECT_NEAR(f.constants.resistance, k.ohms, k.ohmsTol * k.ohms);
      EXPECT_NEAR(f.constants.noLoadCurrent, k.noLoad, k.noLoadTol * k.noLoad);
      // The stored curves' errors run in long waves: the uncertainty counts
      // them as such and still covers the truth.
      EXPECT_NEAR(f.constants.kv, k.kv, 3 * f.sigma.kv);
      EXPECT_NEAR(f.constants.resistance, k.ohms, 3 * f.sigma.resistance);
      EXPECT_NEAR(f.constants.noLoadCurrent, k.noLoad, 3 * f.sigma.noLoadCurrent);
      EXPECT_TRUE(hasLine(motorConstantsLines(f, stored, voltage), "From a stored data set"));
    }
  }
}

TEST(MotorView, StoredCurvesThatNoMotorMakesAreRefused) {
  TestArrays a;
  a.rpmCoefficients = {0, 50, 0, 0, 0, 0, 0, 0};  // a speed that never changes
  for (int i = 1; i <= 70; ++i) a.ampsCurve[static_cast<size_t>(i)] = 10;
  a.liveRun = false;
  RunRecallChain(a);
  const MotorFit f = fitLoadedTest(a, FitOptions{});
  EXPECT_FALSE(f.ok);
  const std::vector<std::string> lines = motorConstantsLines(f, a, 5.0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("No motor constants: ", 0), 0u) << lines[1];
}

TEST(MotorView, ASpikeLeftOutIsNamed) {
  dynosim::SessionOptions o = motorRun(6000, 0.08, 3, 432.1395);
  o.fault = dynosim::Fault::Spike;
  const std::vector<RawPair> pairs = simulatedPairs(o);
  const TestArrays a = programCurves(pairs, kAluminumFlywheel, 5.0);
  const MotorFit f = fitPairs(pairs, FitOptions{kAluminumFlywheel});
  ASSERT_TRUE(f.ok) << f.refusal;
  EXPECT_TRUE(hasLine(motorConstantsLines(f, a, 5.0), "Left out as a spike: the speed reading of pair 30"));
}

TEST(MotorView, OverlayIsTheModelsPowerCurveUpToTheAxisEnd) {
  MotorFit f;
  f.ok = true;
  f.constants = {6000, 0.08, 3};
  const ModelFigures fig = figuresAt(f.constants, 6.0);
  const std::vector<OverlayPoint> whole = powerOverlay(f, 6.0, 1e9, 61);
  ASSERT_EQ(whole.size(), 61u);
  EXPECT_EQ(whole.front().rpm, 0);
  EXPECT_NEAR(whole.back().rpm, fig.topSpeed, 1e-6);
  EXPECT_NEAR(whole[30].rpm, fig.rpmAtMaxPower, 1e-6);
  EXPECT_NEAR(whole[30].powerW, fig.maxPower, 1e-9);
  const std::vector<OverlayPoint> cut = powerOverlay(f, 6.0, 25000, 11);
  EXPECT_NEAR(cut.back().rpm, 25000, 1e-9);
  f.ok = false;
  EXPECT_TRUE(powerOverlay(f, 6.0, 1e9).empty());
}

}  // namespace
}  // namespace rotalyx::motor
