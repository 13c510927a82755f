// The LOW/MID/HIGH range power factors: the integral of the raw-unit speed
// polynomial over each second of the first three, with the speed held at its
// maximum once the top speed is reached.
#include <cmath>

#include "calc/chain.h"
#include "calc/single.h"
#include "calc/units.h"

namespace rotalyx {

using calc_detail::integerPower;
using calc_detail::kRpmPerUnit;
using calc_detail::toSingle;

namespace {

// F(t) = sum c[k] t^k / k, accumulated into a Single. False when it overflows.
bool antiderivative(const std::array<float, 8>& c, double t, float& value) {
  float acc = 0;
  for (int k = 1; k <= fitDegree + 1; ++k)
    if (!toSingle(static_cast<double>(acc) + static_cast<double>(c[k]) * integerPower(t, k) / k, acc))
      return false;
  value = acc;
  return true;
}

}  // namespace

void ComputePowerFactors(TestArrays& a) {
  const double window = powerFactorSeconds;
  const int segments = powerFactorSegments;
  const double step = window / segments;
  const double peakTime = a.maxRpmTime;
  const double topUnits = static_cast<double>(a.maxRpm) / kRpmPerUnit;
  float q[4] = {};  // work row of the segment ends

  // A value that overflows a Single stops the operation, factors untouched.
  const double until = window <= peakTime ? window : peakTime;
  int j = 0;
  double t = 0;
  for (; t <= until; t += step) {
    if (j > segments) break;
    if (!antiderivative(a.rpmCoefficients, t, q[j])) return;
    ++j;
  }
  if (window > peakTime && j <= segments) {
    float atPeak = 0;
    if (!antiderivative(a.rpmCoefficients, peakTime, atPeak)) return;
    if (!toSingle(atPeak + topUnits * (t - peakTime), q[j])) return;
    for (double u = t + step; u <= window; u += step) {
      if (j + 1 > segments) break;
      ++j;
      if (!toSingle(q[j - 1] + topUnits * step, q[j])) return;
    }
  }
  for (int i = 1; i <= segments; ++i)
    a.powerFactors[i] = static_cast<float>(static_cast<double>(q[i]) - q[i - 1]);
}

}  // namespace rotalyx
