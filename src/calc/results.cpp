// Results page values and result sheet values.
#include "calc/results.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "calc/messages.h"

namespace rotalyx {

namespace {

// "the integer part ... as plain digits"
std::string wholeText(float value) { return numberText(static_cast<float>(intFloor(value))); }

}  // namespace

std::optional<std::string> UnphysicalResultReason(const TestArrays& a) {
  for (int i = 1; i < kArraySize; ++i) {
    if (!std::isfinite(a.powerCurve[i]) || !std::isfinite(a.efficiencyCurve[i]) ||
        !std::isfinite(a.rpmCurve[i]))
      return std::string("its curves hold numbers out of the calculation's range");
    // A current of a millionth of an ampere is no reading: the efficiency
    // from it runs past any range (and may stop the calculation short).
    if (a.ampsCurve[i] != 0 && std::fabs(a.ampsCurve[i]) < 1e-6f)
      return std::string("an amps reading too small to be real (") + numberText(a.ampsCurve[i]) + " A)";
    if (a.efficiencyCurve[i] > 1.0f)
      return "it shows an efficiency of " + formatMask(a.efficiencyCurve[i] * 100.0, "0.0") +
             "% (above 100 %: an amps reading too small to be real)";
  }
  if (!std::isfinite(a.maxPower) || !(a.maxPower > 0)) return std::string("it shows no power at all");
  return std::nullopt;
}

ResultsPage ShowResults(const TestArrays& a, TorqueUnit unit) {
  using namespace calc_text;
  ResultsPage page;
  // Bar scale in steps of 50 above the third factor. A factor that has no
  // whole-number form (non-finite) keeps the standard scale.
  int64_t fifties = 0;
  int scale = 0;
  // The quotient is clamped before the step is added back: a damaged record's
  // factor of 1e19 would overflow (fifties + 1) * 50 otherwise.
  if (integerDivide(a.powerFactors[3], 50, fifties)) {
    constexpr int64_t kMostFifties = 1000000000 / 50;
    int64_t b = (std::clamp<int64_t>(fifties, -1, kMostFifties) + 1) * 50;
    scale = static_cast<int>(std::clamp<int64_t>(b, 0, 1000000000));
  }
  page.barMaximum = std::max(150, scale);
  for (int i = 0; i < 3; ++i) {
    page.txtPwrFactors[i] = formatMask(a.powerFactors[i + 1], kMaskPowerFactor);
    // A bar shows only values within its range: those outside are clamped.
    double shown = readNumber(page.txtPwrFactors[i]);
    page.barValues[i] = std::clamp<double>(shown, 0, page.barMaximum);
  }
  page.txtGenMotorInfo[0] = formatMask(a.maxPower, kMaskMaxPower) + kAt + wholeText(a.rpmAtMaxPower);
  page.txtGenMotorInfo[1] = wholeText(a.maxRpm) + kAt + formatMask(a.maxRpmTime, kMaskRpmTime);
  // The unit conversion is not stored, so it is made in double on the Single torque.
  if (unit == TorqueUnit::Nmm)
    page.txtGenMotorInfo[2] = formatMask(static_cast<double>(a.maxTorque) * 98.0, kMaskTorqueNmm);
  else
    page.txtGenMotorInfo[2] = formatMask(static_cast<double>(a.maxTorque) * 1000.0, kMaskTorqueGrams);
  // The first two characters of the Single's text: 0.8234 gives "82", 0.095 gives "9.".
  std::string efficiency = trimLeft(numberText(a.maxEfficiency * 100.0f));
  page.txtGenMotorInfo[3] = efficiency.substr(0, 2) + kPercentAt + wholeText(a.rpmAtMaxEfficiency);
  return page;
}

void TimingAdvice(float maxEfficiency, double averageEfficiency, std::string& text, Rgb& colour) {
  using namespace calc_text;
  // In double on the stored Single: a peak stored as 0.64 gives 31, not 32.
  double half = intFloor(static_cast<double>(maxEfficiency) * 100 / 2);
  if (intFloor(averageEfficiency + 1) < half) {
    text = kTimingUp;
    colour = Rgb{0, 0, 200};
  } else if (intFloor(averageEfficiency - 1) > half) {
    text = kTimingDown;
    colour = Rgb{200, 0, 0};
  } else {
    text = kTimingGood;
    colour = Rgb{0, 200, 0};
  }
}

SheetValues ComputeSheetValues(const TestArrays& a) {
  SheetValues v;
  // The sums are brought to whole watts at every step. They are kept in 32
  // bits: a long run at a high voltage passes 32767.
  const int last = std::clamp<int>(a.sampleCount, 0, kArraySize - 1);
  for (int i = 0; i <= last; ++i) {
    if (a.powerCurve[i] == 0 && i > 2) break;
    if (a.powerCurve[i] > 0)
      v.outputPowerFactor = toInteger32(v.outputPowerFactor + static_cast<double>(a.powerCurve[i]));
    if (a.ampsCurve[i] > 0)
      v.inputPowerFactor =
          toInteger32(v.inputPowerFactor + static_cast<double>(a.ampsCurve[i]) * a.dataVoltage);
  }
  // No input power (no current measured): no efficiency to speak of.
  v.averageEfficiency =
      v.inputPowerFactor == 0 ? 0.0 : static_cast<double>(v.outputPowerFactor) / v.inputPowerFactor * 100;
  TimingAdvice(a.maxEfficiency, v.averageEfficiency, v.timingAdvice, v.timingColour);
  return v;
}

}  // namespace rotalyx
