#include "gearing/curve_lookup.h"

#include <algorithm>

#include "base/numeric.h"
#include "gearing/gearing_messages.h"

namespace rotalyx {

namespace {

// An RPM or current of 0 means "not known yet"; the lookups take 26 instead.
constexpr double kZeroStandsFor = 26;

// The last grid index of the curves: the RPM curve ends at its first zero
// after index 1, and never runs past the grid the chain computed.
int curveEnd(const TestArrays& a) {
  int n = (a.sampleCount > 0 && a.sampleCount < kArraySize) ? a.sampleCount : kArraySize - 1;
  for (int i = 2; i <= n; ++i)
    if (a.rpmCurve[i] == 0) return i - 1;
  return n;
}

template <typename XArray, typename YArray>
std::optional<double> interpolate(const XArray& x, const YArray& y, int end, double v) {
  for (int k = 1; k <= end; ++k) {
    double xk = x[k];
    if (xk == v) return y[k];
    if (k < end) {
      double xn = x[k + 1];
      if ((xk < v && v < xn) || (xk > v && v > xn))
        return y[k] + (v - xk) / (xn - xk) * (static_cast<double>(y[k + 1]) - y[k]);
    }
  }
  return std::nullopt;
}

// Clamps rpm into [first non-zero RPM, highest RPM]; false without a curve.
bool clampRpm(const TestArrays& a, int end, double& rpm) {
  double lo = 0, hi = 0;
  for (int i = 1; i <= end; ++i) {
    double r = a.rpmCurve[i];
    if (lo == 0 && r != 0) lo = r;
    hi = std::max(hi, r);
  }
  if (lo == 0) return false;
  if (rpm == 0) rpm = kZeroStandsFor;
  rpm = std::clamp(rpm, std::min(lo, hi), hi);
  return true;
}

}  // namespace

void CurveResults::resize(std::size_t slots) {
  for (auto* t : {&curveTimeAt, &ampsAt, &torqueAt, &powerAt, &efficiencyAt}) t->resize(slots, 0.0);
}

std::optional<double> curveValueAtRpm(const TestArrays& arrays, CurveKind which, double& rpm) {
  int end = curveEnd(arrays);
  if (!clampRpm(arrays, end, rpm)) return std::nullopt;
  return which == CurveKind::Amps ? interpolate(arrays.rpmCurve, arrays.ampsCurve, end, rpm)
                                  : interpolate(arrays.rpmCurve, arrays.powerCurve, end, rpm);
}

std::optional<double> curveValueAtRpm(const TestArrays& arrays, std::string_view which,
                                      std::string_view rpmText) {
  if (rpmText == gearing_text::kCalced) return std::nullopt;
  CurveKind kind;
  if (which == "Amps")
    kind = CurveKind::Amps;
  else if (which == "Power")
    kind = CurveKind::Power;
  else
    return std::nullopt;
  double rpm = readNumber(rpmText);
  return curveValueAtRpm(arrays, kind, rpm);
}

std::optional<double> rpmAtAmps(const TestArrays& arrays, double amps) {
  int end = curveEnd(arrays);
  if (end < 1) return std::nullopt;
  double lo = arrays.ampsCurve[1], hi = arrays.ampsCurve[1];
  for (int i = 2; i <= end; ++i) {
    lo = std::min<double>(lo, arrays.ampsCurve[i]);
    hi = std::max<double>(hi, arrays.ampsCurve[i]);
  }
  if (amps == 0) amps = kZeroStandsFor;
  amps = std::clamp(amps, lo, hi);
  return interpolate(arrays.ampsCurve, arrays.rpmCurve, end, amps);
}

void curvesAtRpm(const TestArrays& arrays, double rpm, std::size_t slot, CurveResults& results) {
  if (results.powerAt.size() <= slot) results.resize(slot + 1);
  int end = curveEnd(arrays);
  if (!clampRpm(arrays, end, rpm)) return;
  auto at = [&](const auto& curve) { return interpolate(arrays.rpmCurve, curve, end, rpm).value_or(0.0); };
  results.curveTimeAt[slot] = at(arrays.curveTime);
  results.ampsAt[slot] = at(arrays.ampsCurve);
  results.torqueAt[slot] = at(arrays.torqueCurve);
  results.powerAt[slot] = at(arrays.powerCurve);
  results.efficiencyAt[slot] = at(arrays.efficiencyCurve);
}

}  // namespace rotalyx
