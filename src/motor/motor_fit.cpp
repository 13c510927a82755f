#include "motor/motor_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "motor/decimal.h"
#include "motor/least_squares.h"
#include "motor/motor_messages.h"

namespace rotalyx::motor {

namespace {

namespace txt = motor_text;

// The dyno's time base: pair i's RPM byte and AMPS byte.
constexpr double kPairSeconds = 0.1148;
constexpr double kRpmOffset = -0.10091;
constexpr double kAmpsOffset = -0.02551;

constexpr int kMinPairs = 20;
constexpr int kMinReadings = 10;
constexpr int kStartedUnits = 8;  // an RPM byte of at least this: the motor turned
constexpr int kFallUnits = 8;     // a speed reading this far below the highest: out of step
constexpr int kSpikeUnits = 20;   // a single reading this far above both neighbours
// Byte noise is about 0.3 units plus the rounding (0.29); far above it:
constexpr double kOutlierUnits = 8;
constexpr double kResidualUnits = 1.5;
// A stored data set's curves are a polynomial and a smoothed row: the model
// cannot match them as closely as raw bytes.
constexpr double kStoredOutlierUnits = 25;
constexpr double kStoredResidualUnits = 6;
constexpr double kClippedAmps = 250 * kAmpsPerUnit;  // near the 255 that ends the scale
constexpr double kQuantumUnits = 0.29;               // sd of a rounding, the least a row's noise can be

struct Shape {
  double ke = 0, resistance = 0, noLoad = 0, supply = 0;
};

// A first guess: for each time constant the speed row is A (1 - e) and the
// current row I0 + B e with e = exp(-t / tau), both linear; the best time
// constant gives ke, R, I0 and the supply in closed form.
std::optional<Shape> firstGuess(const MotorSamples& s, double inertia) {
  struct Linear {
    double a = 0, i0 = 0, b = 0, ss = 0;
  };
  auto solve = [&](double tau) {
    Linear l;
    double syy = 0, sy1 = 0, s11 = 0;
    for (const Sample& x : s.rpm) {
      const double one = -std::expm1(-x.t / tau) * kRpmPerUnit;
      sy1 += x.value * one;
      s11 += one * one;
      syy += x.value * x.value;
    }
    l.a = s11 > 0 ? sy1 / s11 : 0;
    double rss = syy - 2 * l.a * sy1 + l.a * l.a * s11;
    double n = 0, se = 0, see = 0, sy = 0, sye = 0;
    for (const Sample& x : s.amps) {
      const double e = std::exp(-x.t / tau);
      n += 1;
      se += e;
      see += e * e;
      sy += x.value;
      sye += x.value * e;
    }
    const double det = n * see - se * se;
    if (det > 0) {
      l.b = (n * sye - se * sy) / det;
      l.i0 = (sy - l.b * se) / n;
    }
    double ra = 0;
    for (const Sample& x : s.amps) {
      const double r = (l.i0 + l.b * std::exp(-x.t / tau) - x.value) / kAmpsPerUnit;
      ra += r * r;
    }
    l.ss = rss / (kRpmPerUnit * kRpmPerUnit) + ra;
    return l;
  };
  double bestTau = 0, bestSs = 1e300;
  for (int k = 0; k <= 240; ++k) {
    const double tau = 0.01 * std::pow(10.0, k / 80.0);  // 0.01 .. 10 s
    const Linear l = solve(tau);
    if (l.a > 0 && l.b > 0 && l.ss < bestSs) {
      bestSs = l.ss;
      bestTau = tau;
    }
  }
  if (bestTau <= 0) return std::nullopt;
  // Golden-section search on log tau around the best grid point.
  double lo = std::log(bestTau) - std::log(10.0) / 80, hi = std::log(bestTau) + std::log(10.0) / 80;
  for (int k = 0; k < 40; ++k) {
    const double m1 = hi - (hi - lo) * 0.618034, m2 = lo + (hi - lo) * 0.618034;
    if (solve(std::exp(m1)).ss < solve(std::exp(m2)).ss)
      hi = m2;
    else
      lo = m1;
  }
  const double tau = std::exp((lo + hi) / 2);
  const Linear l = solve(tau);
  if (!(l.a > 0 && l.b > 0)) return std::nullopt;
  const double wTop = l.a * kRpmPerUnit * 2 * kPi / 60;  // A was in byte units
  Shape g;
  g.ke = inertia * wTop / (l.b * tau);
  g.resistance = wTop * g.ke / l.b;
  g.noLoad = l.i0;
  g.supply = g.resistance * (l.b + l.i0);
  if (!(g.ke > 0 && g.resistance > 0 && std::isfinite(g.supply))) return std::nullopt;
  return g;
}

double rms(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x * x;
  return v.empty() ? 0 : std::sqrt(s / static_cast<double>(v.size()));
}

// (1 + r) / (1 - r) for the lag-one correlation r of a row of residuals:
// how many readings count as one independent one.
double correlationFactor(const std::vector<double>& v) {
  double num = 0, den = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    den += v[i] * v[i];
    if (i > 0) num += v[i] * v[i - 1];
  }
  const double r = den > 0 ? std::clamp(num / den, 0.0, 0.98) : 0.0;
  return (1 + r) / (1 - r);
}

std::string rpmText(double rpm) { return fixed(rpm, 0) + " rev/min"; }

// The RPM byte of pair i + 1 jumps far above both its neighbours, which
// agree with each other.
bool isSpike(const std::vector<RawPair>& pairs, int i) {
  if (i < 1 || i + 1 >= static_cast<int>(pairs.size())) return false;
  const int before = pairs[static_cast<size_t>(i - 1)].rpm, r = pairs[static_cast<size_t>(i)].rpm,
            after = pairs[static_cast<size_t>(i + 1)].rpm;
  return r >= before + kSpikeUnits && r >= after + kSpikeUnits && std::abs(after - before) < kSpikeUnits;
}

// Constants a motor can have: finite, no negative no-load current, and a
// supply left to turn it once the no-load current has crossed the circuit.
bool isMotor(const SpinUp& m) {
  return std::isfinite(m.c.kv) && std::isfinite(m.c.resistance) && std::isfinite(m.c.noLoadCurrent) &&
         std::isfinite(m.supply) && m.c.noLoadCurrent >= 0 && m.supply > 0 &&
         m.c.noLoadCurrent * m.c.resistance < m.supply;
}

// The probability of byte k from a reading of mean `mean` (byte units) and
// normal noise of `sigma` before the rounding, as a logarithm.
double logByteProbability(long k, double mean, double sigma) {
  const double lo = (static_cast<double>(k) - 0.5 - mean) / sigma;
  const double hi = (static_cast<double>(k) + 0.5 - mean) / sigma;
  const double root2 = std::sqrt(2.0);
  // Each side's tail from erfc, so that a byte far out keeps its precision.
  double p;
  if (lo > 0)
    p = 0.5 * (std::erfc(lo / root2) - std::erfc(hi / root2));
  else if (hi < 0)
    p = 0.5 * (std::erfc(-hi / root2) - std::erfc(-lo / root2));
  else
    p = 1 - 0.5 * std::erfc(-lo / root2) - 0.5 * std::erfc(hi / root2);
  return std::log(std::max(p, 1e-300));
}

struct ByteFit {
  Vector params;  // as the least-squares fit's
  Matrix covariance{0};
  double rpmResidualUnits = 0, ampsResidualUnits = 0;  // root mean square
};

// Refines the least-squares fit for readings that are whole bytes. The dyno
// rounds each reading, noise and all, to a unit; least squares counts the
// rounding as more noise, which pulls a row that settles near the edge of a
// byte (a current of 3.4 units reads 3 twice as often as 4) and with it the
// constants. The likelihood of each byte, from the model's value and a normal
// noise of its row's own size (fitted with them), counts the rounding as it
// is. Nullopt when the search finds no clear maximum of the likelihood (the
// least-squares fit stands).
template <class SpinUpOf>
std::optional<ByteFit> fitWholeBytes(const MotorSamples& s, const Vector& start, double rpmRms,
                                     double ampsRms, const SpinUpOf& spinUpOf) {
  const size_t np = start.size();
  // Each row's noise, at least kLeastNoiseUnits: a row of exact readings
  // would otherwise drive it to 0.
  constexpr double kLeastNoiseUnits = 0.05;
  auto noiseOf = [](double q) { return kLeastNoiseUnits + std::exp(q); };
  auto startNoise = [](double rmsUnits) {
    // The residuals hold the rounding's 1/12 unit^2 besides the noise.
    return std::log(
        std::max(std::sqrt(std::max(rmsUnits * rmsUnits - 1.0 / 12, 0.0)) - kLeastNoiseUnits, 0.05));
  };
  auto bytesOf = [](const std::vector<Sample>& row, double unit) {
    std::vector<long> b;
    for (const Sample& x : row) b.push_back(std::lround(x.value / unit));
    return b;
  };
  const std::vector<long> rpmBytes = bytesOf(s.rpm, kRpmPerUnit), ampsBytes = bytesOf(s.amps, kAmpsPerUnit);
  auto negativeLogLikelihood = [&](const Vector& p) {
    const SpinUp m = spinUpOf(p);
    const double sr = noiseOf(p[np]), sa = noiseOf(p[np + 1]);
    double sum = 0;
    for (size_t i = 0; i < s.rpm.size(); ++i)
      sum -= logByteProbability(rpmBytes[i], m.rpm(s.rpm[i].t) / kRpmPerUnit, sr);
    for (size_t i = 0; i < s.amps.size(); ++i)
      sum -= logByteProbability(ampsBytes[i], m.amps(s.amps[i].t) / kAmpsPerUnit, sa);
    return sum;
  };
  Vector p = start;
  p.push_back(startNoise(rpmRms));
  p.push_back(startNoise(ampsRms));
  if (!std::isfinite(negativeLogLikelihood(p))) return std::nullopt;
  const MinimumResult best = minimizeSmooth(negativeLogLikelihood, p);
  if (!best.converged) return std::nullopt;
  std::optional<Matrix> inv = inverseSpd(best.hessian);
  if (!inv) return std::nullopt;
  ByteFit out;
  out.params.assign(best.params.begin(), best.params.begin() + static_cast<long>(np));
  out.covariance = Matrix(static_cast<int>(np));
  for (int a = 0; a < static_cast<int>(np); ++a)
    for (int b = 0; b < static_cast<int>(np); ++b) out.covariance.at(a, b) = inv->at(a, b);
  const SpinUp m = spinUpOf(out.params);
  std::vector<double> r;
  for (const Sample& x : s.rpm) r.push_back((m.rpm(x.t) - x.value) / kRpmPerUnit);
  out.rpmResidualUnits = rms(r);
  r.clear();
  for (const Sample& x : s.amps) r.push_back((m.amps(x.t) - x.value) / kAmpsPerUnit);
  out.ampsResidualUnits = rms(r);
  return out;
}

}  // namespace

MotorSamples samplesFromPairs(const std::vector<RawPair>& pairs) {
  MotorSamples s;
  s.wholeBytes = true;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const int pair = static_cast<int>(k) + 1;
    const RawPair& p = pairs[k];
    if (isSpike(pairs, static_cast<int>(k)))
      s.spikePairs.push_back(pair);
    else if (p.rpm > 0 && p.rpm < 255)
      s.rpm.push_back({kRpmOffset + kPairSeconds * pair, p.rpm * kRpmPerUnit, pair});
    if (p.amps > 0 && p.amps < 255)
      s.amps.push_back({kAmpsOffset + kPairSeconds * pair, p.amps * kAmpsPerUnit, pair});
  }
  return s;
}

MotorSamples samplesFromStoredCurves(const float* rpmCoefficients, int coefficientCount,
                                     const float* ampsCurve, int ampsCount) {
  MotorSamples s;
  s.storedCurves = true;
  double last = -1;
  for (int k = 1; k <= 70; ++k) {
    const double t = 0.1 * k;
    double raw = 0;
    for (int c = coefficientCount - 1; c >= 0; --c) raw = raw * t + rpmCoefficients[c];
    const double rpm = raw * kRpmPerUnit;
    if (rpm < 0) continue;
    if (rpm <= last) break;  // the stored curve holds its first peak from here on
    last = rpm;
    s.rpm.push_back({t, rpm, 0});
  }
  // A current at the top of the byte scale was clipped, and the curve's
  // five-point smoothing carries that two points on.
  int clippedUpTo = 0;
  for (int k = 1; k < ampsCount && k <= 70; ++k)
    if (ampsCurve[k] >= kClippedAmps) clippedUpTo = k + 2;
  for (int k = clippedUpTo + 1; k < ampsCount && k <= 70; ++k)
    if (ampsCurve[k] > 0) s.amps.push_back({0.1 * k, ampsCurve[k], 0});
  return s;
}

std::optional<std::string> checkPairs(const std::vector<RawPair>& pairs) {
  const int n = static_cast<int>(pairs.size());
  if (n < kMinPairs) return txt::kTooFewPairs + std::to_string(n) + txt::kTooFewPairsTail;
  for (int i = 1; i < n; ++i)
    if (pairs[static_cast<size_t>(i)].rpm == 0 && pairs[static_cast<size_t>(i)].amps == 0)
      return txt::kLostReadingAt + std::to_string(i + 1) + txt::kLostReadingTail;
  int top = 0;
  for (const RawPair& p : pairs) top = std::max(top, p.rpm);
  if (top < kStartedUnits) return txt::kNeverStarted + rpmText(top * kRpmPerUnit);
  // A flywheel under power never slows down: a fall that lasts means the
  // rows slipped out of step. A single reading far above both neighbours is
  // a spike (left out of the fit, as the program repairs it).
  int highest = 0;
  for (int i = 0; i < n; ++i) {
    if (isSpike(pairs, i)) continue;
    const int r = pairs[static_cast<size_t>(i)].rpm;
    bool lasting = r < 255 && r + kFallUnits <= highest && i + 2 < n;
    for (int k = i + 1; lasting && k <= i + 2; ++k)
      lasting = pairs[static_cast<size_t>(k)].rpm + kFallUnits <= highest;
    if (lasting)
      return txt::kSpeedFallsAt + fixed(highest * kRpmPerUnit, 0) + " to " + rpmText(r * kRpmPerUnit) +
             " at pair " + std::to_string(i + 1) + txt::kSpeedFallsTail;
    highest = std::max(highest, r);
  }
  // The program's own lost-communication test.
  const double first = (pairs[0].rpm + pairs[1].rpm + pairs[2].rpm) / 3.0;
  const double last = (pairs[static_cast<size_t>(n - 3)].rpm + pairs[static_cast<size_t>(n - 2)].rpm +
                       pairs[static_cast<size_t>(n - 1)].rpm) /
                      3.0;
  if (last < first) return std::string(txt::kOutOfStep);
  return std::nullopt;
}

MotorFit fitMotor(const MotorSamples& samples, const FitOptions& options) {
  MotorFit out;
  out.supplyMode = options.supplyMode;
  out.storedCurves = samples.storedCurves;
  out.flywheelGcm2 = options.flywheelGcm2;
  out.rpmSamples = static_cast<int>(samples.rpm.size());
  out.ampsSamples = static_cast<int>(samples.amps.size());
  out.spikePairs = samples.spikePairs;
  auto refuse = [&](std::string why) {
    out.ok = false;
    out.refusal = std::move(why);
    return out;
  };
  if (out.rpmSamples < kMinReadings || out.ampsSamples < kMinReadings) return refuse(txt::kTooFewReadings);

  const double inertia = inertiaKgM2(options.flywheelGcm2);
  const std::optional<Shape> guess = firstGuess(samples, inertia);
  if (!guess) return refuse(txt::kNoMotor);
  const bool fitSupply = options.supplyMode == SupplyMode::Fitted;
  const double supply = options.supplyMode == SupplyMode::Given ? options.supply : kReferenceSupply;

  // Parameters: log ke, log R, I0 (and the supply): the logs keep ke and R
  // positive and the steps even.
  auto spinUpOf = [&](const Vector& p) {
    return SpinUp{
        {60 / (2 * kPi * std::exp(p[0])), std::exp(p[1]), p[2]}, fitSupply ? p[3] : supply, inertia};
  };
  double wRpm = 1, wAmps = 1;  // one over each row's noise, in byte units
  auto residuals = [&](const Vector& p) {
    const SpinUp m = spinUpOf(p);
    Vector r;
    r.reserve(samples.rpm.size() + samples.amps.size());
    for (const Sample& x : samples.rpm) r.push_back((m.rpm(x.t) - x.value) / kRpmPerUnit * wRpm);
    for (const Sample& x : samples.amps) r.push_back((m.amps(x.t) - x.value) / kAmpsPerUnit * wAmps);
    return r;
  };

  Vector start{std::log(guess->ke), std::log(guess->resistance), guess->noLoad};
  if (fitSupply) {
    start.push_back(guess->supply);
  } else {
    // With the supply fixed the same currents need another R (and ke with
    // it): start from the guess scaled to the supply.
    const double scale = supply / guess->supply;
    start[0] += std::log(scale);
    start[1] += std::log(scale);
  }
  LeastSquaresResult fit = minimize(residuals, start);
  // Weigh each row by its own noise, then fit again.
  std::vector<double> rr, ra;
  auto split = [&](const LeastSquaresResult& f) {
    rr.assign(f.residuals.begin(), f.residuals.begin() + static_cast<long>(samples.rpm.size()));
    ra.assign(f.residuals.begin() + static_cast<long>(samples.rpm.size()), f.residuals.end());
    for (double& x : rr) x /= wRpm;
    for (double& x : ra) x /= wAmps;
  };
  split(fit);
  wRpm = 1 / std::max(rms(rr), kQuantumUnits);
  wAmps = 1 / std::max(rms(ra), kQuantumUnits);
  fit = minimize(residuals, fit.params);
  split(fit);

  const SpinUp m = spinUpOf(fit.params);
  if (!isMotor(m)) return refuse(txt::kNoMotor);

  out.constants = m.c;
  out.supply = m.supply;
  out.timeConstant = m.timeConstant();
  out.rpmResidual = rms(rr) * kRpmPerUnit;
  out.ampsResidual = rms(ra) * kAmpsPerUnit;

  // Residuals far above the noise: a spike first, then the whole run.
  const double outlier = samples.storedCurves ? kStoredOutlierUnits : kOutlierUnits;
  const double limit = samples.storedCurves ? kStoredResidualUnits : kResidualUnits;
  auto worst = [](const std::vector<double>& v) {
    size_t at = 0;
    for (size_t i = 1; i < v.size(); ++i)
      if (std::abs(v[i]) > std::abs(v[at])) at = i;
    return at;
  };
  const size_t wr = worst(rr), wa = worst(ra);
  const bool rpmWorse = std::abs(rr[wr]) >= std::abs(ra[wa]);
  const double worstUnits = rpmWorse ? std::abs(rr[wr]) : std::abs(ra[wa]);
  // Far off the curve and far beyond the rest of its row: one bad reading.
  const std::vector<double>& row = rpmWorse ? rr : ra;
  const double others = std::sqrt(
      std::max(0.0, (rms(row) * rms(row) * static_cast<double>(row.size()) - worstUnits * worstUnits) /
                        static_cast<double>(std::max<size_t>(row.size() - 1, 1))));
  if (worstUnits > outlier && worstUnits > 5 * others) {
    const Sample& x = rpmWorse ? samples.rpm[wr] : samples.amps[wa];
    std::string where =
        samples.storedCurves
            ? std::string(rpmWorse ? txt::kOffCurveStoredRpm : txt::kOffCurveStoredAmps) + fixed(x.t, 1) +
                  " s"
            : std::string(rpmWorse ? txt::kOffCurveRpm : txt::kOffCurveAmps) + std::to_string(x.pair);
    std::string off =
        rpmWorse ? rpmText(worstUnits * kRpmPerUnit) : fixed(worstUnits * kAmpsPerUnit, 1) + " A";
    return refuse(where + " lies " + off + txt::kOffCurveTail);
  }
  if (rms(rr) > limit || rms(ra) > limit)
    return refuse(txt::kResidualsHigh + rpmText(out.rpmResidual) + " and " + fixed(out.ampsResidual, 2) +
                  " A" + txt::kResidualsTail);

  // Covariance of the parameters from the curvature, scaled by the residuals
  // left.
  const size_t np = fit.params.size();
  const size_t nObs = fit.residuals.size();
  std::optional<Matrix> inv = inverseSpd(fit.normal);
  if (!inv || nObs <= np) return refuse(txt::kNoMotor);
  double s2 = fit.sumSquares / static_cast<double>(nObs - np);
  // A stored curve's residuals run in long waves (a polynomial, a smoothed
  // row), not as independent noise: count them as fewer readings.
  if (samples.storedCurves) s2 *= std::max(correlationFactor(rr), correlationFactor(ra));
  for (double& x : inv->v) x *= s2;
  Matrix covariance = *inv;

  if (samples.wholeBytes) {
    if (std::optional<ByteFit> refined = fitWholeBytes(samples, fit.params, rms(rr), rms(ra), spinUpOf)) {
      const SpinUp r = spinUpOf(refined->params);
      if (isMotor(r)) {
        out.constants = r.c;
        out.supply = r.supply;
        out.timeConstant = r.timeConstant();
        out.rpmResidual = refined->rpmResidualUnits * kRpmPerUnit;
        out.ampsResidual = refined->ampsResidualUnits * kAmpsPerUnit;
        covariance = refined->covariance;
      }
    }
  }

  // d(Kv, R, I0, V) / d(log ke, log R, I0, V)
  const double d[4] = {-out.constants.kv, out.constants.resistance, 1, 1};
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) out.covariance[a][b] = covariance.at(a, b) * d[a] * d[b];
  out.sigma.kv = std::sqrt(out.covariance[0][0]);
  out.sigma.resistance = std::sqrt(out.covariance[1][1]);
  out.sigma.noLoadCurrent = std::sqrt(out.covariance[2][2]);
  if (fitSupply) out.supplySigma = std::sqrt(covariance.at(3, 3));
  out.ok = true;
  return out;
}

MotorFit fitPairs(const std::vector<RawPair>& pairs, const FitOptions& options) {
  if (std::optional<std::string> why = checkPairs(pairs)) {
    MotorFit out;
    out.supplyMode = options.supplyMode;
    out.flywheelGcm2 = options.flywheelGcm2;
    out.refusal = *why;
    return out;
  }
  return fitMotor(samplesFromPairs(pairs), options);
}

FiguresWithSigma figuresWithSigma(const MotorFit& fit, double voltage) {
  FiguresWithSigma out;
  auto values = [&](const MotorConstants& c) {
    const ModelFigures f = figuresAt(c, voltage);
    return std::array<double, 5>{f.maxPower, f.rpmAtMaxPower, f.topSpeed, f.maxEfficiency,
                                 f.rpmAtMaxEfficiency};
  };
  const std::array<double, 5> base = values(fit.constants);
  // Gradients by central differences over (Kv, R, I0).
  std::array<std::array<double, 5>, 3> grad{};
  for (int k = 0; k < 3; ++k) {
    MotorConstants up = fit.constants, down = fit.constants;
    double* pu = k == 0 ? &up.kv : k == 1 ? &up.resistance : &up.noLoadCurrent;
    double* pd = k == 0 ? &down.kv : k == 1 ? &down.resistance : &down.noLoadCurrent;
    const double h = 1e-6 * std::max(std::abs(*pu), 1e-9);
    *pu += h;
    *pd -= h;
    const std::array<double, 5> a = values(up), b = values(down);
    for (int i = 0; i < 5; ++i)
      grad[static_cast<size_t>(k)][static_cast<size_t>(i)] =
          (a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) / (2 * h);
  }
  Estimate* est[5] = {&out.maxPower, &out.rpmAtMaxPower, &out.topSpeed, &out.maxEfficiency,
                      &out.rpmAtMaxEfficiency};
  for (size_t i = 0; i < 5; ++i) {
    double var = 0;
    for (size_t a = 0; a < 3; ++a)
      for (size_t b = 0; b < 3; ++b) var += grad[a][i] * fit.covariance[a][b] * grad[b][i];
    est[i]->value = base[i];
    est[i]->sigma = std::sqrt(std::max(var, 0.0));
  }
  return out;
}

}  // namespace rotalyx::motor
