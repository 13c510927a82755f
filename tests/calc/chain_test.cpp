#include "calc/chain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/chains.h"
#include "support/sample_runs.h"

namespace rotalyx {
namespace {

using testing::simulatedRun;

TEST(StampSamples, AccumulatesStampsAsSingleAndPatchesLastAmps) {
  TestArrays a = simulatedRun(61);
  a.ampsRaw[61] = 0;
  StampSamples(a);
  EXPECT_EQ(a.ampsRaw[61], a.ampsRaw[60]);
  EXPECT_NEAR(a.rpmTime[1], 0.01389, 1e-6);
  EXPECT_NEAR(a.ampsTime[1], 0.08929, 1e-6);
  EXPECT_NEAR(a.ampsTime[61], 6.977, 1e-3);
  // Accumulated, each sum stored as Single (not a product).
  float acc = -0.10091f;
  for (int i = 1; i <= 61; ++i) acc = static_cast<float>(static_cast<double>(acc) + 0.1148);
  EXPECT_EQ(a.rpmTime[61], acc);
  EXPECT_EQ(a.rpmTime[62], 0.0f);
}

TEST(SmoothFivePoint, AveragesUpToTheFirstZeroAndRepeatsTheLast) {
  std::array<int16_t, kArraySize> in{};
  std::array<float, kArraySize> out{};
  const int16_t row[] = {10, 20, 30, 40, 50, 60, 70};
  for (int i = 0; i < 7; ++i) in[i + 1] = row[i];
  SmoothFivePoint(in, out);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(out[2], 20);
  EXPECT_FLOAT_EQ(out[3], 30);  // (10+20+30+40+50)/5
  EXPECT_FLOAT_EQ(out[4], 40);
  EXPECT_FLOAT_EQ(out[5], 50);  // last average: in[7] is the last non-zero
  EXPECT_FLOAT_EQ(out[6], 50);
  EXPECT_FLOAT_EQ(out[7], 50);
  EXPECT_EQ(out[8], 0);

  // in[0] takes part in the first average.
  in[0] = 5;
  SmoothFivePoint(in, out);
  EXPECT_FLOAT_EQ(out[2], 20);
  in[0] = 0;

  // Fourth element 0: nothing is smoothed; out[3] repeats out[1].
  std::array<int16_t, kArraySize> shortRow{};
  shortRow[1] = 7;
  shortRow[2] = 9;
  shortRow[3] = 11;
  std::array<float, kArraySize> o2{};
  o2.fill(-1);
  SmoothFivePoint(shortRow, o2);
  EXPECT_EQ(o2[1], 7);
  EXPECT_EQ(o2[2], 9);
  EXPECT_EQ(o2[3], 7);
  EXPECT_EQ(o2[4], -1);

  // A row without zeros ends at the last element.
  std::array<int16_t, kArraySize> full{};
  full.fill(100);
  std::array<float, kArraySize> o3{};
  SmoothFivePoint(full, o3);
  EXPECT_FLOAT_EQ(o3[73], 100);
  EXPECT_FLOAT_EQ(o3[75], 100);
}

TEST(FitRpmPolynomial, RecoversAPolynomialAndReportsAZeroPivot) {
  TestArrays a;
  a.sampleCount = 61;
  for (int i = 1; i <= 61; ++i) {
    double t = 0.1148 * i - 0.10091;
    a.rpmTime[i] = static_cast<float>(t);
    a.rpmSmoothed[i] = static_cast<float>(5 + 40 * t - 3 * t * t);
  }
  EXPECT_FALSE(FitRpmPolynomial(a).has_value());
  EXPECT_NEAR(a.rpmCoefficients[1], 5, 0.05);
  EXPECT_NEAR(a.rpmCoefficients[2], 40, 0.1);
  EXPECT_NEAR(a.rpmCoefficients[3], -3, 0.1);
  EXPECT_NEAR(a.rpmCoefficients[6], 0, 0.01);
  EXPECT_EQ(a.rpmCoefficients[7], 0);

  TestArrays empty;
  empty.rpmCoefficients[1] = 42;  // left as it was
  auto m = FitRpmPolynomial(empty);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->title, "Zuvo Dovu says so!");
  EXPECT_EQ(m->text, "Error: 6\nToo short a run time setting?");
  EXPECT_EQ(m->icon, MessageIcon::Information);
  EXPECT_EQ(empty.rpmCoefficients[1], 42);
}

// Coefficients that give rpm(t) = 234.375 * poly(t).
TestArrays withPolynomial(std::initializer_list<float> c, double voltage = 5) {
  TestArrays a;
  ResetForRun(a);
  int k = 1;
  for (float v : c) a.rpmCoefficients[k++] = v;
  a.dataVoltage = voltage;
  return a;
}

TEST(BuildRpmCurve, SeventyPointsOnTheSingleGrid) {
  TestArrays a = withPolynomial({0, 5});  // rising straight line, 1171.875 rev/min per s
  BuildRpmCurve(a);
  EXPECT_NEAR(a.curveTime[1], 0.1, 1e-6);
  EXPECT_NEAR(a.curveTime[70], 7.0, 1e-5);
  EXPECT_LT(a.curveTime[70], 7.0f);  // float sums fall just short of 7
  EXPECT_EQ(a.curveTime[71], 0);
  EXPECT_NEAR(a.rpmCurve[10], 1171.875, 0.01);
  EXPECT_FLOAT_EQ(a.maxRpm, a.rpmCurve[70]);
  EXPECT_EQ(a.maxRpmTime, a.curveTime[70]);
}

TEST(BuildRpmCurve, NegativeStartMovesTheGridStart) {
  TestArrays a = withPolynomial({-5, 20});  // negative until t = 0.25
  BuildRpmCurve(a);
  EXPECT_NEAR(a.curveTime[1], 0.3, 1e-5);
  EXPECT_GE(a.rpmCurve[1], 0);
  EXPECT_NEAR(a.rpmCurve[1], 234.375, 0.05);  // (-5 + 20*0.3) * 234.375
  EXPECT_NEAR(a.curveTime[68], 7.0, 1e-5);    // 68 points written
}

TEST(BuildRpmCurve, PeakHoldKeepsTheFirstMaximum) {
  // poly(t) = 40t - 5t^2: maximum 80 at t = 4, falling after.
  TestArrays a = withPolynomial({0, 40, -5});
  BuildRpmCurve(a);
  EXPECT_NEAR(a.maxRpm, 80 * 234.375, 1);
  EXPECT_NEAR(a.maxRpmTime, 4.0, 1e-5);
  for (int j = 40; j <= 70; ++j) EXPECT_EQ(a.rpmCurve[j], a.maxRpm) << j;
  EXPECT_LT(a.rpmCurve[39], a.maxRpm);

  // A bump: rises, dips, rises higher again. The curve stays at the first peak.
  TestArrays b = withPolynomial({0, 30, -12, 1.2f});  // local max near 1.9 s, then rises after 4.7 s
  BuildRpmCurve(b);
  float firstPeak = b.maxRpm;
  EXPECT_LT(b.maxRpmTime, 2.5f);
  EXPECT_EQ(b.rpmCurve[70], firstPeak);
}

TEST(BuildRpmCurve, FirstValueZeroKeepsTheWholeCurveAtZero) {
  // poly(t) = t - 0.1: exactly 0 at the first grid time, rising afterwards.
  TestArrays a = withPolynomial({-0.1f, 1});
  BuildRpmCurve(a);
  EXPECT_EQ(a.rpmCurve[1], 0);
  EXPECT_EQ(a.maxRpm, 0);
  EXPECT_EQ(a.rpmCurve[70], 0);
  EXPECT_NEAR(a.curveTime[70], 7.0, 1e-5);
}

TEST(BuildRpmCurve, VoltageScalesBeforeTheTenThousandRuleAndPeakHold) {
  TestArrays a5 = withPolynomial({0, 5, 2});  // accelerating: the rise grows everywhere
  BuildRpmCurve(a5);
  TestArrays a72 = withPolynomial({0, 5, 2}, 7.2);
  BuildRpmCurve(a72);
  EXPECT_NEAR(a72.rpmCurve[5], a5.rpmCurve[5] / 5 * 7.2, 0.01);
  // A growing rise above 10000 rev/min is held at the point before, so the
  // stored curve stays at its last value below 10000 from there on.
  auto flatFrom = [](const TestArrays& a) {
    int j = 2;
    while (j <= 70 && a.rpmCurve[j] != a.rpmCurve[j - 1]) ++j;
    return j;
  };
  int flat5 = flatFrom(a5), flat72 = flatFrom(a72);
  ASSERT_LE(flat5, 70);
  EXPECT_LE(a5.maxRpm, 10000);
  EXPECT_GT(a5.maxRpm, 9000);
  EXPECT_EQ(a5.rpmCurve[70], a5.maxRpm);
  EXPECT_LE(a72.maxRpm, 10000);
  EXPECT_EQ(a72.rpmCurve[70], a72.maxRpm);
  EXPECT_LT(flat72, flat5);  // the threshold applies to the scaled values
  EXPECT_EQ(a5.maxRpmTime, a5.curveTime[flat5 - 1]);
}

TEST(BuildAmpsCurve, InterpolatesSmoothsAndStopsAfterTheLastSample) {
  TestArrays a = simulatedRun(61);
  for (int i = 1; i <= 61; ++i) a.ampsRaw[i] = 51;  // 51 units = 30.2 A
  StampSamples(a);
  SmoothFivePoint(a.rpmRaw, a.rpmSmoothed);
  FitRpmPolynomial(a);
  BuildRpmCurve(a);
  BuildAmpsCurve(a);
  // Last AMPS stamp 6.977 s: the grid runs to 6.9 s, 69 points, count one above.
  EXPECT_EQ(a.sampleCount, 70);
  const float amps = static_cast<float>(51 * 151.0 / 255.0);
  EXPECT_FLOAT_EQ(a.ampsCurve[1], amps);
  EXPECT_FLOAT_EQ(a.ampsCurve[2], amps);
  EXPECT_FLOAT_EQ(a.ampsCurve[30], amps);
  EXPECT_FLOAT_EQ(a.ampsCurve[69], amps);  // repeated after the last average (67)
  EXPECT_EQ(a.ampsCurve[70], 0);
}

TEST(BuildAmpsCurve, SecondPointFollowsTheSpeedCurve) {
  TestArrays a = simulatedRun(61);
  RunLiveChain(a);
  // Recompute by hand from the unsmoothed first point and the smoothed third.
  TestArrays b = simulatedRun(61);
  StampSamples(b);
  SmoothFivePoint(b.rpmRaw, b.rpmSmoothed);
  FitRpmPolynomial(b);
  BuildRpmCurve(b);
  BuildAmpsCurve(b);
  const auto& r = b.rpmCurve;
  float expected = static_cast<float>(
      b.ampsCurve[1] + (static_cast<double>(r[2]) - r[1]) / (static_cast<double>(r[3]) - r[1]) *
                           (static_cast<double>(b.ampsCurve[3]) - b.ampsCurve[1]));
  EXPECT_FLOAT_EQ(b.ampsCurve[2], expected);
  EXPECT_NE(b.ampsCurve[2], b.ampsCurve[1]);
  // The live chain's reference copy holds the same 5 V values.
  EXPECT_FLOAT_EQ(a.ampsCurveRef[2], expected);
}

TEST(ComputePerformance, TorquePowerEfficiencyFromALinearSpeedRise) {
  TestArrays a;
  a.flywheelFactor = kAluminumFlywheel;
  // 1000 rev/min per 0.1 s up to 20000 at 2.0 s, flat afterwards.
  for (int j = 1; j <= 70; ++j) a.rpmCurve[j] = static_cast<float>(std::min(j, 20) * 1000);
  for (int j = 1; j <= 71; ++j) a.ampsCurve[j] = 20;
  a.ampsCurve[10] = 0;  // no current here: not scaled, no efficiency
  a.efficiencyCurve[10] = 0.123f;
  ComputePerformance(a);
  EXPECT_EQ(a.sampleCount, 70);
  EXPECT_NEAR(a.curveTime[70], 7.0, 1e-5);
  // alpha = (1000 rev/min * 2 pi / 60) / 0.1 s; B = inertia * alpha (dyn cm).
  double alpha = 1000 * 2 * 3.141592653589 / 60 / 0.1;
  double torque = kAluminumFlywheel * alpha / 981 / 1000;
  EXPECT_NEAR(a.torqueCurve[5], torque, torque * 1e-5);
  EXPECT_EQ(a.torqueCurve[0], 0);
  EXPECT_EQ(a.torqueCurve[20], 0);  // flat from the peak on
  EXPECT_EQ(a.torqueCurve[70], 0);
  EXPECT_NEAR(a.maxTorque, torque, torque * 1e-5);
  double power19 = kAluminumFlywheel * alpha * 19000 * 2 * 3.141592653589 / 1e7 / 60;
  EXPECT_NEAR(a.powerCurve[19], power19, power19 * 1e-5);
  EXPECT_EQ(a.powerCurve[20], 0);
  EXPECT_NEAR(a.maxPower, power19, power19 * 1e-5);
  EXPECT_EQ(a.rpmAtMaxPower, 19000);
  EXPECT_NEAR(a.timeAtMaxPower, 1.9, 1e-5);
  EXPECT_NEAR(a.efficiencyCurve[19], power19 / (5 * 20), 1e-5);
  EXPECT_EQ(a.ampsCurve[5], 20);  // 5 V: unchanged
  EXPECT_EQ(a.ampsCurveRef[5], 20);
  EXPECT_EQ(a.ampsCurve[10], 0);
  EXPECT_EQ(a.efficiencyCurve[10], 0.123f);
  EXPECT_EQ(a.rpmAtMaxEfficiency, 19000);
}

TEST(Chains, SixVoltsGivesOnePointTwoTorqueAndCurrentAndOnePointFourFourPower) {
  // A slow motor: below 10000 rev/min at both voltages.
  TestArrays a5 = simulatedRun(61, 34, 40);
  ASSERT_TRUE(RunLiveChain(a5).empty());
  TestArrays a6 = simulatedRun(61, 34, 40);
  a6.dataVoltage = 6.0;
  RunLiveChain(a6);
  ASSERT_GT(a5.maxPower, 1);
  ASSERT_LT(a5.maxRpm, 10000 * 5 / 6.0);  // no flattening at either voltage
  for (int i = 1; i < 60; ++i) {
    EXPECT_NEAR(a6.torqueCurve[i], 1.2 * a5.torqueCurve[i], 1e-4 * std::fabs(a5.torqueCurve[i]) + 1e-9) << i;
    EXPECT_NEAR(a6.ampsCurve[i], 1.2 * a5.ampsCurve[i], 1e-5 * a5.ampsCurve[i]) << i;
    EXPECT_NEAR(a6.powerCurve[i], 1.44 * a5.powerCurve[i], 1e-4 * std::fabs(a5.powerCurve[i]) + 1e-9) << i;
    EXPECT_NEAR(a6.efficiencyCurve[i], a5.efficiencyCurve[i], 1e-4 * std::fabs(a5.efficiencyCurve[i]) + 1e-9);
  }
  EXPECT_NEAR(a6.maxPower, 1.44 * a5.maxPower, 1e-4 * a5.maxPower);
  EXPECT_NEAR(a6.maxTorque, 1.2 * a5.maxTorque, 1e-4 * a5.maxTorque);
  EXPECT_EQ(a6.timeAtMaxPower, a5.timeAtMaxPower);
  EXPECT_NEAR(a6.maxEfficiency, a5.maxEfficiency, 1e-4 * a5.maxEfficiency);
}

TEST(Chains, RecalculationStartsFromFreshCurrents) {
  TestArrays live = simulatedRun(61);
  RunLiveChain(live);
  TestArrays once = live;
  RecalculateAtVoltage(live, 6.5, nullptr);
  RecalculateAtVoltage(live, 6.5, nullptr);  // twice: still scaled once
  TestArrays direct = simulatedRun(61);
  direct.dataVoltage = 6.5;
  RunLiveChain(direct);
  for (int i = 1; i <= 69; ++i) EXPECT_FLOAT_EQ(live.ampsCurve[i], direct.ampsCurve[i]) << i;
  EXPECT_FLOAT_EQ(live.maxPower, direct.maxPower);
  RecalculateAtVoltage(live, 5.0, nullptr);
  EXPECT_FLOAT_EQ(live.maxPower, once.maxPower);

  // A test from the file is reloaded first; a failed reload changes nothing.
  TestArrays stored = once;
  stored.liveRun = false;
  int reloads = 0;
  auto reload = [&](TestArrays& t) {
    ++reloads;
    t.rpmCoefficients = once.rpmCoefficients;
    t.ampsCurve = once.ampsCurveRef;
    return true;
  };
  RecalculateAtVoltage(stored, 6.5, reload);
  EXPECT_EQ(reloads, 1);
  EXPECT_DOUBLE_EQ(stored.dataVoltage, 6.5);
  EXPECT_NEAR(stored.maxPower, direct.maxPower, 1e-4 * direct.maxPower);
  TestArrays before = stored;
  RecalculateAtVoltage(stored, 4.0, [](TestArrays&) { return false; });
  EXPECT_DOUBLE_EQ(stored.dataVoltage, 6.5);
  EXPECT_EQ(stored.maxPower, before.maxPower);
}

TEST(Chains, RecallAndCompareChainsUseTheStoredCurves) {
  TestArrays live = simulatedRun(61);
  RunLiveChain(live);
  TestArrays recalled;
  recalled.rpmCoefficients = live.rpmCoefficients;
  recalled.ampsCurve = live.ampsCurveRef;
  recalled.flywheelFactor = live.flywheelFactor;
  RunRecallChain(recalled);
  EXPECT_EQ(recalled.maxRpm, live.maxRpm);
  EXPECT_EQ(recalled.powerFactors, live.powerFactors);
  EXPECT_EQ(recalled.maxPower, live.maxPower);
  TestArrays compared;
  compared.rpmCoefficients = live.rpmCoefficients;
  compared.ampsCurve = live.ampsCurveRef;
  RunCompareChain(compared);
  EXPECT_EQ(compared.maxPower, live.maxPower);
  EXPECT_EQ(compared.powerFactors[1], 0);  // not computed by this chain
}

TEST(ResetForRun, ClearsWhatARunClearsAndKeepsTheRest) {
  TestArrays a = simulatedRun(61);
  RunLiveChain(a);
  a.liveRun = false;
  ResetForRun(a);
  EXPECT_TRUE(a.liveRun);
  EXPECT_EQ(a.rpmTime[5], 0);
  EXPECT_EQ(a.ampsTime[5], 0);
  EXPECT_EQ(a.rpmCoefficients[1], 0);
  EXPECT_EQ(a.curveTime[5], 0);
  EXPECT_EQ(a.rpmCurve[5], 0);
  EXPECT_EQ(a.ampsCurve[5], 0);
  EXPECT_EQ(a.powerFactors[1], 0);
  EXPECT_EQ(a.maxRpmTime, 0);
  EXPECT_NE(a.rpmRaw[5], 0);
  EXPECT_NE(a.rpmSmoothed[5], 0);
  EXPECT_NE(a.torqueCurve[5], 0);
  EXPECT_NE(a.ampsCurveRef[5], 0);
}

}  // namespace
}  // namespace rotalyx
