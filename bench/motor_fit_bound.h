#pragma once
// What one run's readings can tell at best: the Cramér-Rao bound of the motor
// fit. Each reading is the motor's value plus normal noise, rounded to a byte
// (as the simulated dyno sends it); the Fisher information of those readings
// at the true constants gives the covariance no unbiased estimator can beat.
// Drawing constants from a normal with that covariance gives the share of
// runs an estimator at the bound would bring within the targets, the figure
// to set beside the share the fit reaches.

#include <cmath>
#include <random>
#include <vector>

#include "motor/least_squares.h"
#include "motor/motor_fit.h"
#include "motor/motor_model.h"

namespace rotalyx::bench {

// The targets: Kv 1 %, circuit resistance 3 %, no-load current 5 %, the
// model's figures 1 % at 5.00 V and 7.20 V; with the supply fitted, Kv, top
// speed at 5.00 V and the supply 1 %.
inline constexpr double kKvLimit = 1, kResistanceLimit = 3, kNoLoadLimit = 5, kFigureLimit = 1;
inline constexpr double kTargetVoltages[] = {5.0, 7.2};

inline double errorPercent(double got, double want) { return want != 0 ? (got / want - 1) * 100 : 0; }

inline bool constantsMeetTargets(const motor::MotorConstants& fit, const motor::MotorConstants& truth) {
  if (std::abs(errorPercent(fit.kv, truth.kv)) >= kKvLimit ||
      std::abs(errorPercent(fit.resistance, truth.resistance)) >= kResistanceLimit ||
      std::abs(errorPercent(fit.noLoadCurrent, truth.noLoadCurrent)) >= kNoLoadLimit)
    return false;
  for (double v : kTargetVoltages) {
    const motor::ModelFigures a = motor::figuresAt(fit, v), b = motor::figuresAt(truth, v);
    if (std::abs(errorPercent(a.maxPower, b.maxPower)) >= kFigureLimit ||
        std::abs(errorPercent(a.topSpeed, b.topSpeed)) >= kFigureLimit ||
        std::abs(errorPercent(a.maxEfficiency, b.maxEfficiency)) >= kFigureLimit)
      return false;
  }
  return true;
}

inline bool fittedSupplyMeetsTargets(const motor::MotorConstants& fit, double supply,
                                     const motor::MotorConstants& truth, double trueSupply) {
  return std::abs(errorPercent(fit.kv, truth.kv)) < kKvLimit &&
         std::abs(errorPercent(motor::figuresAt(fit, 5.0).topSpeed, motor::figuresAt(truth, 5.0).topSpeed)) <
             kFigureLimit &&
         std::abs(errorPercent(supply, trueSupply)) < kFigureLimit;
}

// Fisher information about the mean of one reading: a normal of `sigma`
// (byte units) around `mean`, rounded to the nearest byte.
inline double roundedReadingInformation(double mean, double sigma) {
  auto cdf = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
  auto pdf = [](double z) { return std::exp(-0.5 * z * z) / std::sqrt(2 * motor::kPi); };
  double info = 0;
  const int lo = static_cast<int>(std::floor(mean - 8 * sigma)) - 1;
  const int hi = static_cast<int>(std::ceil(mean + 8 * sigma)) + 1;
  for (int k = std::max(lo, 1); k <= std::min(hi, 254); ++k) {
    const double a = (k - 0.5 - mean) / sigma, b = (k + 0.5 - mean) / sigma;
    const double p = cdf(b) - cdf(a);
    const double dp = (pdf(a) - pdf(b)) / sigma;
    if (p > 1e-300) info += dp * dp / p;
  }
  return info;
}

struct BoundShares {
  double reference = 0;  // share meeting every target, supply known (%)
  double fitted = 0;     // share meeting the fitted-supply targets (%)
};

// The share of runs an estimator at the bound meets the targets in, for a
// motor at `supply` volts with readings of `noiseUnits` noise.
inline BoundShares boundShares(const motor::MotorConstants& truth, double flywheelGcm2, double supply,
                               double noiseUnits, int draws = 20000) {
  // The readings' times, as the fit takes them from a full run of pairs.
  const motor::MotorSamples grid = motor::samplesFromPairs(std::vector<motor::RawPair>(61, {128, 128}));
  const double inertia = motor::inertiaKgM2(flywheelGcm2);
  BoundShares out;
  for (int fitSupply = 0; fitSupply < 2; ++fitSupply) {
    const int n = fitSupply ? 4 : 3;
    // Parameters (Kv, R, I0, supply); the readings' means in byte units.
    auto means = [&](const std::vector<double>& p) {
      const motor::SpinUp m{{p[0], p[1], p[2]}, n == 4 ? p[3] : supply, inertia};
      std::vector<double> mu;
      for (const motor::Sample& s : grid.rpm) mu.push_back(m.rpm(s.t) / motor::kRpmPerUnit);
      for (const motor::Sample& s : grid.amps) mu.push_back(m.amps(s.t) / motor::kAmpsPerUnit);
      return mu;
    };
    std::vector<double> p0{truth.kv, truth.resistance, truth.noLoadCurrent};
    if (n == 4) p0.push_back(supply);
    const std::vector<double> mu0 = means(p0);
    std::vector<std::vector<double>> d;
    for (int k = 0; k < n; ++k) {
      std::vector<double> up = p0, down = p0;
      const double h = 1e-6 * p0[static_cast<size_t>(k)];
      up[static_cast<size_t>(k)] += h;
      down[static_cast<size_t>(k)] -= h;
      const std::vector<double> a = means(up), b = means(down);
      std::vector<double> col(a.size());
      for (size_t i = 0; i < a.size(); ++i) col[i] = (a[i] - b[i]) / (2 * h);
      d.push_back(std::move(col));
    }
    motor::Matrix fisher(n);
    for (size_t i = 0; i < mu0.size(); ++i) {
      if (mu0[i] < 0.5 || mu0[i] > 254.5) continue;  // a 0 or 255 byte, which the fit leaves out
      const double info = roundedReadingInformation(mu0[i], noiseUnits);
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
          fisher.at(a, b) += d[static_cast<size_t>(a)][i] * d[static_cast<size_t>(b)][i] * info;
    }
    const std::optional<motor::Matrix> cov = motor::inverseSpd(fisher);
    if (!cov) continue;
    // Cholesky factor of the covariance, for the draws.
    motor::Matrix l(n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        double s = cov->at(i, j);
        for (int k = 0; k < j; ++k) s -= l.at(i, k) * l.at(j, k);
        l.at(i, j) = i == j ? std::sqrt(std::max(s, 0.0)) : s / l.at(j, j);
      }
    std::mt19937 rng(20261224);
    std::normal_distribution<double> normal;
    int met = 0;
    for (int t = 0; t < draws; ++t) {
      double z[4] = {}, x[4] = {};
      for (int i = 0; i < n; ++i) z[i] = normal(rng);
      for (int i = 0; i < n; ++i) {
        x[i] = p0[static_cast<size_t>(i)];
        for (int j = 0; j <= i; ++j) x[i] += l.at(i, j) * z[j];
      }
      const motor::MotorConstants c{x[0], x[1], x[2]};
      met += (n == 4 ? fittedSupplyMeetsTargets(c, x[3], truth, supply) : constantsMeetTargets(c, truth)) ? 1
                                                                                                          : 0;
    }
    (n == 4 ? out.fitted : out.reference) = 100.0 * met / draws;
  }
  return out;
}

}  // namespace rotalyx::bench
