// The motor fit on exact curves, on the simulated dyno's quantized and noisy
// bytes, and every reason it refuses a run.
#include "motor/motor_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim_pairs.h"

namespace rotalyx::motor {
namespace {

using testing::motorRun;
using testing::simulatedPairs;

constexpr double kAluminum = 432.1395;
constexpr double kSteel = 914.5809;

// Readings straight from the equations on the dyno's time base, unrounded.
MotorSamples exactSamples(const MotorConstants& c, double supply, double flywheel) {
  SpinUp s{c, supply, inertiaKgM2(flywheel)};
  MotorSamples out;
  for (int i = 1; i <= 61; ++i) {
    const double tr = -0.10091 + 0.1148 * i, ta = -0.02551 + 0.1148 * i;
    out.rpm.push_back({tr, s.rpm(tr), i});
    out.amps.push_back({ta, s.amps(ta), i});
  }
  return out;
}

double rel(double got, double want) { return std::abs(got / want - 1); }

TEST(MotorFit, RecoversTheConstantsOfExactCurvesInEverySupplyMode) {
  struct Case {
    MotorConstants c;
    double supply, flywheel;
  } cases[] = {{{6000, 0.08, 3}, 5.0, kAluminum},
               {{3000, 0.3, 1.5}, 5.0, kSteel},
               {{12000, 0.045, 2}, 4.8, kAluminum},
               {{5500, 0.022, 2}, 5.2, kAluminum}};
  for (const Case& k : cases) {
    const MotorSamples s = exactSamples(k.c, k.supply, k.flywheel);
    for (SupplyMode mode : {SupplyMode::Given, SupplyMode::Fitted}) {
      FitOptions o{k.flywheel, mode, k.supply};
      const MotorFit f = fitMotor(s, o);
      SCOPED_TRACE("Kv " + std::to_string(k.c.kv) + " mode " + std::to_string(static_cast<int>(mode)));
      ASSERT_TRUE(f.ok) << f.refusal;
      EXPECT_LT(rel(f.constants.kv, k.c.kv), 1e-3);
      EXPECT_LT(rel(f.constants.resistance, k.c.resistance), 1e-3);
      EXPECT_LT(rel(f.constants.noLoadCurrent, k.c.noLoadCurrent), 1e-3);
      EXPECT_LT(rel(f.supply, k.supply), 1e-3);
      EXPECT_LT(f.rpmResidual, 1.0);
      EXPECT_LT(f.ampsResidual, 0.01);
    }
  }
  // The reference mode is the given mode at 5.00 V.
  const MotorFit f = fitMotor(exactSamples({6000, 0.08, 3}, 5.0, kAluminum), FitOptions{kAluminum});
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.supply, 5.0);
  EXPECT_LT(rel(f.constants.kv, 6000), 1e-3);
}

TEST(MotorFit, AWrongSupplyMovesTheConstantsButFittingItFindsTheTruth) {
  const MotorSamples s = exactSamples({6000, 0.08, 3}, 5.2, kAluminum);
  const MotorFit assumed = fitMotor(s, FitOptions{kAluminum});
  ASSERT_TRUE(assumed.ok);
  EXPECT_GT(rel(assumed.constants.resistance, 0.08), 0.02);
  const MotorFit fitted = fitMotor(s, FitOptions{kAluminum, SupplyMode::Fitted});
  ASSERT_TRUE(fitted.ok);
  EXPECT_LT(rel(fitted.supply, 5.2), 1e-3);
  EXPECT_GT(fitted.supplySigma, 0);
}

// Quantized bytes with the simulator's noise: the targets in nearly every
// run, and an uncertainty that covers the error.
TEST(MotorFit, QuantizedNoisyRunsMeetTheTargetsWithHonestUncertainty) {
  struct Case {
    double kv, ohms, noLoad, flywheel;
  } cases[] = {{6000, 0.08, 3, kAluminum},     // tau 0.9 s
               {5500, 0.022, 2, kAluminum},    // tau 0.3 s, the current byte saturates at first
               {3000, 0.3, 1.5, kSteel},       // tau 2.7 s, few speed units
               {12000, 0.045, 2, kAluminum}};  // tau 3 s, never near full speed
  for (const Case& k : cases) {
    int good = 0, covered = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
      const MotorFit f = fitPairs(simulatedPairs(motorRun(k.kv, k.ohms, k.noLoad, k.flywheel, seed)),
                                  FitOptions{k.flywheel});
      ASSERT_TRUE(f.ok) << f.refusal;
      const double ekv = f.constants.kv - k.kv, er = f.constants.resistance - k.ohms,
                   ei = f.constants.noLoadCurrent - k.noLoad;
      if (std::abs(ekv) < 0.01 * k.kv && std::abs(er) < 0.03 * k.ohms && std::abs(ei) < 0.05 * k.noLoad)
        ++good;
      if (std::abs(ekv) < 2 * f.sigma.kv && std::abs(er) < 2 * f.sigma.resistance &&
          std::abs(ei) < 2 * f.sigma.noLoadCurrent)
        ++covered;
      // Residuals near the byte noise (0.3 units and the rounding).
      EXPECT_LT(f.rpmResidual, 0.7 * kRpmPerUnit);
      EXPECT_LT(f.ampsResidual, 0.7 * kAmpsPerUnit);
    }
    EXPECT_GE(good, 9) << "Kv " << k.kv;
    EXPECT_GE(covered, 7) << "Kv " << k.kv;
  }
}

// A quick motor's current settles at 3.38 units, where the rounding reads 3
// twice as often as 4: least squares on those bytes takes the no-load current
// low by most of a percent, run after run. Counting the rounding in the
// likelihood of each byte takes the bias away.
TEST(MotorFit, TheRoundingOfEachByteIsCountedNotTakenForNoise) {
  const int runs = 300;
  double byteFit = 0, leastSquares = 0;
  for (unsigned seed = 1; seed <= runs; ++seed) {
    MotorSamples s = samplesFromPairs(simulatedPairs(motorRun(6000, 0.025, 2, kAluminum, seed)));
    ASSERT_TRUE(s.wholeBytes);
    const MotorFit f = fitMotor(s, FitOptions{kAluminum});
    s.wholeBytes = false;  // the same readings as plain numbers
    const MotorFit g = fitMotor(s, FitOptions{kAluminum});
    ASSERT_TRUE(f.ok && g.ok) << f.refusal << g.refusal;
    byteFit += (f.constants.noLoadCurrent / 2 - 1) * 100 / runs;
    leastSquares += (g.constants.noLoadCurrent / 2 - 1) * 100 / runs;
  }
  EXPECT_LT(leastSquares, -0.5);
  EXPECT_LT(std::abs(byteFit), 0.4);
}

TEST(MotorFit, FiguresCarryTheConstantsUncertainty) {
  const MotorFit f = fitPairs(simulatedPairs(motorRun(6000, 0.08, 3, kAluminum, 7)), FitOptions{kAluminum});
  ASSERT_TRUE(f.ok);
  const FiguresWithSigma at5 = figuresWithSigma(f, 5.0), at72 = figuresWithSigma(f, 7.2);
  const ModelFigures truth = figuresAt({6000, 0.08, 3}, 5.0);
  EXPECT_NEAR(at5.maxPower.value, truth.maxPower, 0.01 * truth.maxPower);
  EXPECT_GT(at5.maxPower.sigma, 0);
  EXPECT_LT(at5.maxPower.sigma, 0.01 * at5.maxPower.value);
  EXPECT_GT(at72.maxPower.value, at5.maxPower.value * 2);  // about (7.2/5)^2
  EXPECT_NEAR(at5.topSpeed.sigma / at5.topSpeed.value, f.sigma.kv / f.constants.kv, 0.002);
}

std::vector<RawPair> swapped(std::vector<RawPair> p) {
  for (RawPair& x : p) std::swap(x.rpm, x.amps);
  return p;
}

TEST(MotorFit, RefusesRunsItCannotTrustWithTheReason) {
  dynosim::SessionOptions normal = motorRun(6000, 0.08, 3, kAluminum);
  std::vector<RawPair> good = simulatedPairs(normal);
  ASSERT_EQ(good.size(), 61u);
  auto fault = [&](dynosim::Fault f) {
    dynosim::SessionOptions o = normal;
    o.fault = f;
    return simulatedPairs(o);
  };
  dynosim::SessionOptions noisy = normal;
  noisy.noiseUnits = 4;
  struct Case {
    const char* name;
    std::vector<RawPair> pairs;
    const char* reason;
  } cases[] = {
      {"short run", std::vector<RawPair>(good.begin(), good.begin() + 15),
       "too few sample pairs to fit the motor: 15"},
      {"dirty eyes", fault(dynosim::Fault::DirtyEyes), "a reading was lost at pair 15"},
      {"never started", std::vector<RawPair>(61, RawPair{3, 60}), "the motor never left the start"},
      {"rows swapped", swapped(good), "a byte was lost"},
      {"dropped byte", fault(dynosim::Fault::DroppedByte), "at pair 21: a byte was lost"},
      {"noise", simulatedPairs(noisy), "the residuals are"},
  };
  for (const Case& k : cases) {
    const MotorFit f = fitPairs(k.pairs, FitOptions{kAluminum});
    EXPECT_FALSE(f.ok) << k.name;
    EXPECT_NE(f.refusal.find(k.reason), std::string::npos) << k.name << ": " << f.refusal;
  }
  EXPECT_TRUE(fitPairs(good, FitOptions{kAluminum}).ok);
}

TEST(MotorFit, ASpikeIsLeftOutAndNamedAndAReadingOffTheCurveRefused) {
  dynosim::SessionOptions o = motorRun(6000, 0.08, 3, kAluminum);
  o.fault = dynosim::Fault::Spike;
  const MotorFit spiked = fitPairs(simulatedPairs(o), FitOptions{kAluminum});
  ASSERT_TRUE(spiked.ok) << spiked.refusal;
  EXPECT_EQ(spiked.spikePairs, std::vector<int>{30});
  EXPECT_LT(rel(spiked.constants.kv, 6000), 0.01);
  EXPECT_EQ(spiked.rpmSamples, 60);
  // A current reading 20 units off is no spike the program knows: refused, named.
  o.fault = dynosim::Fault::None;
  std::vector<RawPair> pairs = simulatedPairs(o);
  pairs[40].amps = static_cast<int>(pairs[40].amps + 20);
  const MotorFit off = fitPairs(pairs, FitOptions{kAluminum});
  EXPECT_FALSE(off.ok);
  EXPECT_NE(off.refusal.find("the current reading of pair 41 lies"), std::string::npos) << off.refusal;
}

TEST(MotorFit, CurrentSamplesThatDoNotMatchTheSpeedAreRefused) {
  // A speed row of one motor with the current row of another: no single
  // motor ties them together.
  std::vector<RawPair> a = simulatedPairs(motorRun(6000, 0.08, 3, kAluminum));
  std::vector<RawPair> b = simulatedPairs(motorRun(6000, 0.04, 3, kAluminum));
  for (size_t i = 0; i < a.size(); ++i) a[i].amps = b[i].amps;
  const MotorFit f = fitPairs(a, FitOptions{kAluminum});
  EXPECT_FALSE(f.ok);
  EXPECT_FALSE(f.refusal.empty());
}

}  // namespace
}  // namespace rotalyx::motor
