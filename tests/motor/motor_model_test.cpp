// The motor equations: the closed-form figures against a scan of the curves,
// and the spin-up against the torque balance it comes from.
#include "motor/motor_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rotalyx::motor {
namespace {

struct ModelCase {
  MotorConstants c;
  double voltage;
};

class Figures : public ::testing::TestWithParam<ModelCase> {};

TEST_P(Figures, ClosedFormMatchesAFineScanOfTheCurves) {
  const ModelCase k = GetParam();
  const ModelFigures f = figuresAt(k.c, k.voltage);
  double bestP = 0, rpmP = 0, bestE = 0, rpmE = 0;
  const std::vector<ModelPoint> curve = curvesAt(k.c, k.voltage, 200001);
  for (const ModelPoint& p : curve) {
    if (p.powerW > bestP) bestP = p.powerW, rpmP = p.rpm;
    if (p.efficiency > bestE) bestE = p.efficiency, rpmE = p.rpm;
  }
  EXPECT_NEAR(f.maxPower, bestP, 1e-6 * bestP);
  EXPECT_NEAR(f.rpmAtMaxPower, rpmP, 1e-4 * f.topSpeed);
  EXPECT_NEAR(f.maxEfficiency, bestE, 1e-8);
  EXPECT_NEAR(f.rpmAtMaxEfficiency, rpmE, 1e-3 * f.topSpeed);
  EXPECT_DOUBLE_EQ(f.topSpeed, curve.back().rpm);
  EXPECT_NEAR(curve.back().powerW, 0, 1e-9 * bestP);  // free running: no torque left
  EXPECT_NEAR(curve.front().amps, k.voltage / k.c.resistance, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Motors, Figures,
                         ::testing::Values(ModelCase{{6000, 0.08, 3}, 5.0}, ModelCase{{3000, 0.3, 1.5}, 7.2},
                                           ModelCase{{12000, 0.02, 2.5}, 3.0},
                                           ModelCase{{5500, 0.022, 2}, 7.25}));

TEST(SpinUp, FollowsTheTorqueBalanceOfTheFlywheel) {
  SpinUp s{{6000, 0.08, 3}, 5.0, inertiaKgM2(432.1395)};
  const double ke = backEmfConstant(6000);
  for (double t : {0.05, 0.5, 1.0, 3.0}) {
    const double h = 1e-5;
    const double alpha = (s.rpm(t + h) - s.rpm(t - h)) / (2 * h) * 2 * kPi / 60;
    EXPECT_NEAR(s.inertia * alpha, ke * (s.amps(t) - 3), 1e-6) << t;
    // The current is what the supply drives through the resistance against the back EMF.
    EXPECT_NEAR(s.amps(t), (5.0 - ke * s.rpm(t) * 2 * kPi / 60) / 0.08, 1e-9) << t;
  }
  EXPECT_NEAR(s.rpm(60), s.topRpm(), 1e-6);
  EXPECT_DOUBLE_EQ(s.topRpm(), figuresAt(s.c, 5.0).topSpeed);
}

TEST(Figures, AMotorThatCannotTurnHasNoFigures) {
  // I0 R above the supply: no volts left to turn the shaft.
  const ModelFigures f = figuresAt({6000, 2.0, 3}, 5.0);
  EXPECT_EQ(f.maxPower, 0);
  EXPECT_EQ(f.topSpeed, 0);
  EXPECT_TRUE(curvesAt({6000, 2.0, 3}, 5.0, 10).empty());
}

}  // namespace
}  // namespace rotalyx::motor
