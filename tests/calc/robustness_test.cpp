// Inputs no run should meet but a broken link or a corrupt record can give:
// the chain must finish without reading outside its arrays (the sanitizer
// build checks that) and leave finite, bounded results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/chain.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "calc/results.h"
#include "support/sample_runs.h"

namespace rotalyx {
namespace {

void expectFiniteResults(const TestArrays& a) {
  for (float v : {a.maxRpm, a.maxRpmTime, a.maxPower, a.rpmAtMaxPower, a.maxTorque, a.maxEfficiency,
                  a.rpmAtMaxEfficiency})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_GE(a.sampleCount, 0);
  EXPECT_LE(a.sampleCount, 75);
}

ResultsPage showEverything(TestArrays& a) {
  ResultsPage p = ShowResults(a, TorqueUnit::Nmm);
  ComputeSheetValues(a);
  for (double v : p.barValues) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, p.barMaximum);
  }
  return p;
}

TEST(ChainRobustness, ShortAndExtremeLiveRuns) {
  struct Case {
    const char* name;
    int pairs;
    int rpm;  // -1: the simulated motor
    int amps;
  } cases[] = {
      {"no pairs", 0, -1, -1},    {"one pair", 1, -1, -1},  {"two pairs", 2, -1, -1},
      {"75 pairs", 75, -1, -1},   {"all zeros", 61, 0, 0},  {"all 255", 61, 255, 255},
      {"75 x 255", 75, 255, 255}, {"rpm only", 61, 120, 0}, {"five pairs", 5, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestArrays a = testing::simulatedRun(c.pairs);
    if (c.rpm >= 0)
      for (int i = 1; i <= c.pairs; ++i) {
        a.rpmRaw[i] = static_cast<int16_t>(c.rpm);
        a.ampsRaw[i] = static_cast<int16_t>(c.amps);
      }
    RepairLiveRun(a);
    RunLiveChain(a);
    expectFiniteResults(a);
    showEverything(a);
    RecalculateAtVoltage(a, 7.25, nullptr);
    expectFiniteResults(a);
  }
}

TEST(ChainRobustness, NoSamplesReportsTheFitAndLeavesZeroCurves) {
  TestArrays a;
  ResetForRun(a);
  auto messages = RunLiveChain(a);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Zuvo Dovu says so!");
  EXPECT_EQ(a.maxRpm, 0);
  EXPECT_EQ(a.maxPower, 0);
  EXPECT_EQ(a.sampleCount, 70);
}

TEST(ChainRobustness, AllZeroBytesGiveZeroResults) {
  TestArrays a = testing::simulatedRun(61);
  for (int i = 1; i <= 61; ++i) a.rpmRaw[i] = a.ampsRaw[i] = 0;
  RunLiveChain(a);
  EXPECT_EQ(a.maxRpm, 0);
  EXPECT_EQ(a.maxPower, 0);
  EXPECT_EQ(a.maxTorque, 0);
  ResultsPage p = ShowResults(a, TorqueUnit::Grams);
  EXPECT_EQ(p.txtGenMotorInfo[2], "0 gm/cm");
  SheetValues v = ComputeSheetValues(a);
  EXPECT_EQ(v.inputPowerFactor, 0);
  EXPECT_EQ(v.averageEfficiency, 0);
}

TEST(ChainRobustness, StoredCoefficientsNoRunCouldGive) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::array<float, 8> c;
  } cases[] = {
      {"negative everywhere", {0, -50, -10, 0, 0, 0, 0, 0}},
      {"NaN", {0, nan, 1, 0, 0, 0, 0, 0}},
      {"infinite", {0, 1, inf, 0, 0, 0, 0, 0}},
      {"minus infinite", {0, -inf, 0, 0, 0, 0, 0, 0}},
      {"huge", {0, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 0}},
      {"tiny", {0, 1e-38f, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestArrays a;
    a.rpmCoefficients = c.c;
    for (int i = 1; i <= 76; ++i) a.ampsCurve[i] = i % 2 ? 20.0f : nan;
    RunRecallChain(a);
    expectFiniteResults(a);
    showEverything(a);
    RunCompareChain(a);
    RecalculateAtVoltage(a, 3.0, [&](TestArrays& t) {
      t.rpmCoefficients = c.c;
      return true;
    });
    expectFiniteResults(a);
  }
}

TEST(ChainRobustness, NegativePolynomialEverywhereKeepsTheCurveEmpty) {
  TestArrays a;
  ResetForRun(a);
  a.rpmCoefficients = {0, -50, -10, 0, 0, 0, 0, 0};
  a.ampsCurve.fill(20);
  RunRecallChain(a);
  EXPECT_EQ(a.maxRpm, 0);
  EXPECT_EQ(a.maxRpmTime, 0);
  // Every step overwrote slot 1; nothing was kept.
  EXPECT_EQ(a.rpmCurve[2], 0);
  EXPECT_EQ(a.maxPower, 0);
  ResultsPage p = ShowResults(a, TorqueUnit::Grams);
  EXPECT_EQ(p.txtGenMotorInfo[1], "0 @ .0");
}

TEST(ChainRobustness, ComputePerformanceStopsSilentlyAtAZeroVoltage) {
  TestArrays a = testing::simulatedRun(61);
  RunLiveChain(a);
  TestArrays b = a;
  b.ampsCurve = a.ampsCurveRef;
  b.dataVoltage = 0;  // no record holds this, but a corrupt setting might
  ComputePerformance(b);
  EXPECT_EQ(b.sampleCount, 70);
  EXPECT_EQ(b.maxEfficiency, 0);  // stopped at the first efficiency
  EXPECT_EQ(b.efficiencyCurve[1], a.efficiencyCurve[1]);
  expectFiniteResults(b);
}

}  // namespace
}  // namespace rotalyx
