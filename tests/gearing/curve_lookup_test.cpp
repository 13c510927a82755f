#include "gearing/curve_lookup.h"

#include <gtest/gtest.h>

#include "curve_fixture.h"

namespace rotalyx {
namespace {

TEST(CurveLookup, InterpolatesBetweenGridPointsAndClampsToTheRpmRange) {
  TestArrays a = testing::linearCurves();
  struct Case {
    double rpm, clamped, amps;
  } cases[] = {
      {4500, 4500, 32.5},    // on point 15
      {4650, 4650, 32.25},   // half way to point 16
      {0, 300, 39.5},        // 0 becomes 26, then the lowest RPM
      {100, 300, 39.5},      // below the range
      {30000, 18000, 10.0},  // above: the first point at the top speed
      {18000, 18000, 10.0},
  };
  for (const auto& c : cases) {
    double rpm = c.rpm;
    auto v = curveValueAtRpm(a, CurveKind::Amps, rpm);
    ASSERT_TRUE(v) << c.rpm;
    EXPECT_DOUBLE_EQ(rpm, c.clamped) << c.rpm;
    EXPECT_NEAR(*v, c.amps, 1e-9) << c.rpm;
  }
  double rpm = 4650;
  EXPECT_NEAR(*curveValueAtRpm(a, CurveKind::Power, rpm), 15.5, 1e-9);
}

TEST(CurveLookup, TextFormsGiveNoValueForCalcedOrAnUnknownCurve) {
  TestArrays a = testing::linearCurves();
  EXPECT_FALSE(curveValueAtRpm(a, "Amps", "Calc'ed"));
  EXPECT_FALSE(curveValueAtRpm(a, "Torque", "4500"));
  ASSERT_TRUE(curveValueAtRpm(a, "Power", "4500"));
  EXPECT_NEAR(*curveValueAtRpm(a, "Power", "4500"), 15.0, 1e-9);
  EXPECT_FALSE(curveValueAtRpm(TestArrays{}, "Amps", "4500"));  // no curve loaded
}

TEST(CurveLookup, RpmAtAmpsTakes26ForZeroAndClampsToTheCurrentRange) {
  TestArrays a = testing::linearCurves();
  EXPECT_NEAR(*rpmAtAmps(a, 26), 8400, 1e-9);  // point 28
  EXPECT_NEAR(*rpmAtAmps(a, 0), 8400, 1e-9);
  EXPECT_NEAR(*rpmAtAmps(a, 25.75), 8550, 1e-9);
  EXPECT_NEAR(*rpmAtAmps(a, 100), 300, 1e-9);  // clamped to 39.5 A
  EXPECT_NEAR(*rpmAtAmps(a, 1), 18000, 1e-9);  // clamped to the lowest current, 5 A at point 70
}

TEST(CurveLookup, CurvesAtRpmFillsTheSlotAndGrowsTheTables) {
  TestArrays a = testing::linearCurves();
  CurveResults r;
  curvesAtRpm(a, 4650, 4, r);
  ASSERT_EQ(r.powerAt.size(), 5u);
  EXPECT_NEAR(r.curveTimeAt[4], 1.55, 1e-6);
  EXPECT_NEAR(r.ampsAt[4], 32.25, 1e-9);
  EXPECT_NEAR(r.torqueAt[4], 0.155, 1e-6);
  EXPECT_NEAR(r.powerAt[4], 15.5, 1e-9);
  EXPECT_NEAR(r.efficiencyAt[4], 0.155, 1e-6);
  EXPECT_EQ(r.powerAt[0], 0.0);
}

}  // namespace
}  // namespace rotalyx
