#include "calc/results.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/chain.h"
#include "calc/chains.h"
#include "support/sample_runs.h"

namespace rotalyx {
namespace {

// F(t) of the polynomial 20 + 30t - 2t^2 (raw units), exact.
double F(double t) { return 20 * t + 15 * t * t - 2.0 / 3 * t * t * t; }

TestArrays polynomialTest(float peakTime, float maxRpm) {
  TestArrays a;
  a.rpmCoefficients[1] = 20;
  a.rpmCoefficients[2] = 30;
  a.rpmCoefficients[3] = -2;
  a.maxRpmTime = peakTime;
  a.maxRpm = maxRpm;
  return a;
}

TEST(ComputePowerFactors, AroundTheTopSpeed) {
  const float top = 23437.5f;  // 100 raw units
  const double m = 100;
  struct Case {
    float peak;
    double f1, f2, f3;
  } cases[] = {
      {7.0f, F(1), F(2) - F(1), F(3) - F(2)},
      {3.0f, F(1), F(2) - F(1), F(3) - F(2)},  // exactly 3: only the polynomial
      {2.5f, F(1), F(2) - F(1), F(2.5) - F(2) + m * 0.5},
      {0.5f, F(0.5) + m * 0.5, m, m},
      {1.0f, F(1), m, m},
  };
  for (const auto& c : cases) {
    TestArrays a = polynomialTest(c.peak, top);
    ComputePowerFactors(a);
    EXPECT_NEAR(a.powerFactors[1], c.f1, 1e-4) << c.peak;
    EXPECT_NEAR(a.powerFactors[2], c.f2, 1e-4) << c.peak;
    EXPECT_NEAR(a.powerFactors[3], c.f3, 1e-4) << c.peak;
  }
  // At another voltage the held part uses the scaled maxRpm, the polynomial part not.
  TestArrays a = polynomialTest(0.5f, top * 6 / 5);
  ComputePowerFactors(a);
  EXPECT_NEAR(a.powerFactors[1], F(0.5) + 120 * 0.5, 1e-4);
  EXPECT_NEAR(a.powerFactors[3], 120, 1e-4);
}

TestArrays withFactors(float f1, float f2, float f3) {
  TestArrays a;
  a.powerFactors = {0, f1, f2, f3};
  return a;
}

TEST(ShowResults, BarScaleFollowsTheThirdFactor) {
  struct Case {
    float third;
    int maximum;
  } cases[] = {{149.4f, 150},
               {149.6f, 200},
               {123.6f, 150},
               {160, 200},
               {0, 150},
               {-80, 150},
               {260, 300},
               {NAN, 150},
               {INFINITY, 150},
               // A damaged record's factor: the scale stops at its ceiling.
               {1e19f, 1000000000},
               {4e20f, 1000000000},
               {-1e19f, 150}};
  for (const auto& c : cases) {
    ResultsPage p = ShowResults(withFactors(100, 120, c.third), TorqueUnit::Grams);
    EXPECT_EQ(p.barMaximum, c.maximum) << c.third;
  }
  ResultsPage p = ShowResults(withFactors(61.54f, 149.6f, 149.6f), TorqueUnit::Grams);
  EXPECT_EQ(p.txtPwrFactors[0], "61.5");
  EXPECT_EQ(p.txtPwrFactors[1], "149.6");
  EXPECT_DOUBLE_EQ(p.barValues[0], 61.5);  // the number the box shows
  EXPECT_DOUBLE_EQ(p.barValues[2], 149.6);
}

TEST(ShowResults, BarValuesOutsideTheirRangeAreClamped) {
  ResultsPage p = ShowResults(withFactors(-12.3f, 400, 120), TorqueUnit::Grams);
  EXPECT_EQ(p.txtPwrFactors[0], "-12.3");
  EXPECT_EQ(p.barValues[0], 0);
  EXPECT_EQ(p.barMaximum, 150);
  EXPECT_EQ(p.barValues[1], 150);
  EXPECT_EQ(p.barValues[2], 120);
}

TEST(ShowResults, MotorInfoTextsInBothTorqueUnits) {
  TestArrays a;
  a.maxPower = 61.456f;
  a.rpmAtMaxPower = 18234.9f;
  a.maxRpm = 25529.8f;
  a.maxRpmTime = 6.95f;
  a.maxTorque = 0.35f;
  a.maxEfficiency = 0.8234f;
  a.rpmAtMaxEfficiency = 21000.7f;
  ResultsPage g = ShowResults(a, TorqueUnit::Grams);
  EXPECT_EQ(g.txtGenMotorInfo[0], "61.46 @ 18234");
  EXPECT_EQ(g.txtGenMotorInfo[1], "25529 @ 6.9");  // the Single 6.95 is 6.9499998
  EXPECT_EQ(g.txtGenMotorInfo[2], "350 gm/cm");
  EXPECT_EQ(g.txtGenMotorInfo[3], "82% @ 21000");
  ResultsPage n = ShowResults(a, TorqueUnit::Nmm);
  EXPECT_EQ(n.txtGenMotorInfo[2], "34.30 Nmm");
  EXPECT_EQ(n.txtGenMotorInfo[0], g.txtGenMotorInfo[0]);

  a.maxEfficiency = 0.095f;
  a.maxPower = 0;
  a.rpmAtMaxPower = 0;
  a.maxTorque = 0;
  EXPECT_EQ(ShowResults(a, TorqueUnit::Grams).txtGenMotorInfo[3], "9.% @ 21000");
  EXPECT_EQ(ShowResults(a, TorqueUnit::Grams).txtGenMotorInfo[0], ".00 @ 0");
  EXPECT_EQ(ShowResults(a, TorqueUnit::Grams).txtGenMotorInfo[2], "0 gm/cm");
  EXPECT_EQ(ShowResults(a, TorqueUnit::Nmm).txtGenMotorInfo[2], ".00 Nmm");
  a.maxEfficiency = 0;
  EXPECT_EQ(ShowResults(a, TorqueUnit::Grams).txtGenMotorInfo[3], "0% @ 21000");
}

TEST(TimingAdvice, HalfThePeakEfficiencyWithOnePointOfTolerance) {
  struct Case {
    float peak;
    double average;
    const char* text;
    Rgb colour;
  } cases[] = {
      {0.625f, 29.5, "Turn up the timing a little.", {0, 0, 200}},
      {0.625f, 32.9, "The timing looks good right there!", {0, 200, 0}},
      {0.625f, 33.5, "Turn down the timing a little.", {200, 0, 0}},
      {0.625f, 30.0, "The timing looks good right there!", {0, 200, 0}},  // Int(31) is not below 31
      {0.64f, 29.5, "Turn up the timing a little.", {0, 0, 200}},         // stored 0.64: h = 31
      {0.64f, 30.5, "The timing looks good right there!", {0, 200, 0}},   // 31 < 31 fails: h is not 32
      {0, 0, "The timing looks good right there!", {0, 200, 0}},
  };
  for (const auto& c : cases) {
    std::string text;
    Rgb colour;
    TimingAdvice(c.peak, c.average, text, colour);
    EXPECT_EQ(text, c.text) << c.peak << " " << c.average;
    EXPECT_EQ(colour, c.colour) << c.peak << " " << c.average;
  }
}

TEST(SheetValues, SumsWholeWattsAndStopAtTheFirstZeroPowerAfterIndexTwo) {
  TestArrays a;
  a.sampleCount = 10;
  a.dataVoltage = 6;
  const float power[] = {0, 0, 10.4f, -3, 20.6f, 0.5f, 0, 99, 99, 99, 99};
  for (int i = 0; i <= 10; ++i) {
    a.powerCurve[i] = power[i];
    a.ampsCurve[i] = i == 0 ? 0 : 10.25f;
  }
  a.ampsCurve[3] = -1;  // negative current is skipped too
  a.maxEfficiency = 0.5f;
  SheetValues v = ComputeSheetValues(a);
  // output: 10.4 -> 10, +20.6 -> 31, +0.5 -> 31.5 -> 32 (halves to even); stop at i = 6
  EXPECT_EQ(v.outputPowerFactor, 32);
  // input, 61.5 W a point: 61.5 -> 62, 123.5 -> 124, (i = 3 skipped), 185.5 -> 186, 247.5 -> 248
  EXPECT_EQ(v.inputPowerFactor, 248);
  EXPECT_DOUBLE_EQ(v.averageEfficiency, 32.0 / 248 * 100);
  EXPECT_EQ(v.timingAdvice, "Turn up the timing a little.");  // Int(13.9) < 25
}

TEST(SheetValues, WideSumsAndZeroInputPower) {
  TestArrays a;
  a.sampleCount = 70;
  a.dataVoltage = 7.25;
  for (int i = 1; i <= 70; ++i) {
    a.powerCurve[i] = 600;
    a.ampsCurve[i] = 150;
  }
  SheetValues v = ComputeSheetValues(a);
  EXPECT_EQ(v.outputPowerFactor, 42000);  // past 32767: kept
  EXPECT_EQ(v.inputPowerFactor, 76160);   // 1087.5 a point; every half rounds up to the even sum
  TestArrays none;
  none.sampleCount = 70;
  for (int i = 1; i <= 70; ++i) none.powerCurve[i] = 1;
  SheetValues z = ComputeSheetValues(none);
  EXPECT_EQ(z.inputPowerFactor, 0);
  EXPECT_EQ(z.averageEfficiency, 0);
}

TEST(Results, RealisticRunGivesSensibleFigures) {
  TestArrays a = testing::simulatedRun(61);
  RunLiveChain(a);
  EXPECT_GT(a.maxRpm, 20000);
  EXPECT_LT(a.maxRpm, 27000);
  EXPECT_GT(a.maxPower, 0);
  EXPECT_GT(a.maxEfficiency, 0);
  EXPECT_LT(a.maxEfficiency, 1);
  EXPECT_GT(a.powerFactors[1], 0);
  EXPECT_GT(a.powerFactors[2], a.powerFactors[1]);  // faster in the second second
  SheetValues v = ComputeSheetValues(a);
  EXPECT_GT(v.outputPowerFactor, 0);
  EXPECT_GT(v.inputPowerFactor, v.outputPowerFactor);
}

}  // namespace
}  // namespace rotalyx
