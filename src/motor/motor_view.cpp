#include "motor/motor_view.h"

#include <algorithm>

#include "calc/live_run.h"
#include "motor/decimal.h"
#include "motor/motor_messages.h"

namespace rotalyx::motor {

namespace {

namespace txt = motor_text;

std::string withSigma(double value, double sigma, int decimals, const char* unit) {
  return fixed(value, decimals) + txt::kPlusMinus + fixed(sigma, decimals) + unit;
}

std::string padTo(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

std::vector<RawPair> pairsOfLiveRun(const TestArrays& a) {
  std::vector<RawPair> pairs;
  for (int i = 1; i < kArraySize && a.rpmTime[static_cast<size_t>(i)] != 0; ++i)
    pairs.push_back({a.rpmRaw[static_cast<size_t>(i)], a.ampsRaw[static_cast<size_t>(i)]});
  return pairs;
}

TestArrays programCurves(const std::vector<RawPair>& pairs, float flywheel, double voltage) {
  return LiveRunOfPairs(pairs, flywheel, voltage);
}

MotorFit fitLoadedTest(const TestArrays& a, const FitOptions& options) {
  if (a.liveRun) return fitPairs(pairsOfLiveRun(a), options);
  // ComputePerformance keeps the reference current in ampsCurveRef wherever
  // the current is not 0; ampsCurve itself is at the data voltage by now.
  std::array<float, kAmpsArraySize> reference{};
  for (int i = 1; i <= a.sampleCount && i < kAmpsArraySize; ++i)
    if (a.ampsCurve[static_cast<size_t>(i)] != 0)
      reference[static_cast<size_t>(i)] = a.ampsCurveRef[static_cast<size_t>(i)];
  return fitMotor(
      samplesFromStoredCurves(a.rpmCoefficients.data() + 1, fitDegree + 1, reference.data(), kAmpsArraySize),
      options);
}

std::vector<std::string> motorConstantsLines(const MotorFit& fit, const TestArrays& measured,
                                             double voltage) {
  std::vector<std::string> lines;
  lines.emplace_back(txt::kViewTitle);
  if (!fit.ok) {
    lines.push_back(txt::kRefused + fit.refusal);
    return lines;
  }
  lines.push_back(txt::kKv + withSigma(fit.constants.kv, fit.sigma.kv, 0, " rev/min per volt"));
  lines.push_back(txt::kResistance + withSigma(fit.constants.resistance, fit.sigma.resistance, 5, " ohm"));
  lines.push_back(txt::kNoLoadCurrent +
                  withSigma(fit.constants.noLoadCurrent, fit.sigma.noLoadCurrent, 2, " A"));
  switch (fit.supplyMode) {
    case SupplyMode::Reference:
      lines.emplace_back(txt::kSupplyReference);
      break;
    case SupplyMode::Given:
      lines.push_back(txt::kSupplyGiven + fixed(fit.supply, 2) + " V");
      break;
    case SupplyMode::Fitted:
      lines.push_back(txt::kSupplyFitted + withSigma(fit.supply, fit.supplySigma, 3, " V"));
      break;
  }
  lines.push_back(txt::kFitQuality + fixed(fit.rpmResidual, 0) + " rev/min and " +
                  fixed(fit.ampsResidual, 2) + " A over " + std::to_string(fit.rpmSamples) + " speed and " +
                  std::to_string(fit.ampsSamples) + " current readings; time constant " +
                  fixed(fit.timeConstant, 2) + " s");
  if (!fit.spikePairs.empty()) {
    std::string pairs;
    for (int p : fit.spikePairs) pairs += (pairs.empty() ? "" : ", ") + std::to_string(p);
    lines.push_back(txt::kSpikesLeftOut + pairs);
  }
  if (fit.storedCurves) lines.emplace_back(txt::kFromStored);
  lines.emplace_back("");
  lines.push_back(txt::kFiguresAt + fixed(voltage, 2) + " V");
  const FiguresWithSigma f = figuresWithSigma(fit, voltage);
  constexpr size_t kLabel = 22, kModel = 34;
  auto row = [&](const char* label, std::string model, std::string curves) {
    lines.push_back(padTo(padTo(label, kLabel) + model, kLabel + kModel) + curves);
  };
  // The column heads stand over the columns they name.
  row("", txt::kModelColumn, txt::kCurvesColumn);
  row(txt::kMaxPower,
      withSigma(f.maxPower.value, f.maxPower.sigma, 1, " W") + " @ " + fixed(f.rpmAtMaxPower.value, 0),
      fixed(measured.maxPower, 1) + " W @ " + fixed(measured.rpmAtMaxPower, 0));
  row(txt::kTopSpeed, withSigma(f.topSpeed.value, f.topSpeed.sigma, 0, " rev/min"),
      fixed(measured.maxRpm, 0) + " rev/min @ " + fixed(measured.maxRpmTime, 1) + " s");
  row(txt::kMaxEfficiency,
      withSigma(f.maxEfficiency.value * 100, f.maxEfficiency.sigma * 100, 1, " %") + " @ " +
          fixed(f.rpmAtMaxEfficiency.value, 0),
      fixed(measured.maxEfficiency * 100.0, 1) + " % @ " + fixed(measured.rpmAtMaxEfficiency, 0));
  return lines;
}

std::vector<OverlayPoint> powerOverlay(const MotorFit& fit, double voltage, double rpmLimit, int points) {
  std::vector<OverlayPoint> out;
  if (!fit.ok || points < 2) return out;
  const double top = std::min(figuresAt(fit.constants, voltage).topSpeed, rpmLimit);
  if (!(top > 0)) return out;
  for (int i = 0; i < points; ++i) {
    const double rpm = top * i / (points - 1);
    out.push_back({rpm, std::max(0.0, pointAt(fit.constants, voltage, rpm).powerW)});
  }
  return out;
}

}  // namespace rotalyx::motor
