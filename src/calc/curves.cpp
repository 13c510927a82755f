// The fitted speed curve and the current curve on the 0.1 s grid.
#include <cmath>

#include "calc/chain.h"
#include "calc/single.h"
#include "calc/units.h"

namespace rotalyx {

using calc_detail::integerPower;
using calc_detail::kAmpsPerUnit;
using calc_detail::kRpmPerUnit;
using calc_detail::single;
using calc_detail::toSingle;

namespace {
constexpr int kLastIndex = kArraySize - 1;
}  // namespace

void BuildRpmCurve(TestArrays& a) {
  const std::array<float, 8>& c = a.rpmCoefficients;
  const double voltage = a.dataVoltage;
  a.maxRpm = 0;
  bool peaked = false;
  int j = 1;
  // A Single loop counter, accumulated: 70 grid points for 7 s.
  for (float t = 0.1f; t <= static_cast<float>(runSeconds); t += 0.1f) {
    if (j > kLastIndex) return;
    auto& r = a.rpmCurve;
    r[j] = 0;
    a.curveTime[j] = t;
    float sum = 0;
    for (int k = 1; k <= fitDegree + 1; ++k) {
      // A value that no Single can hold ends the curve here.
      if (!toSingle(static_cast<double>(sum) +
                        integerPower(static_cast<double>(t), k - 1) * static_cast<double>(c[k]),
                    sum))
        return;
    }
    r[j] = sum;
    if (!toSingle(static_cast<double>(r[j]) * kRpmPerUnit, r[j])) return;
    if (voltage != 5) {
      if (!toSingle(static_cast<double>(r[j]) / 5 * voltage, r[j])) return;
    }
    // Leading negative values are dropped: the next t takes the same slot.
    if (r[j] < 0) continue;
    if (j >= 2) {
      float before = single(static_cast<double>(r[j - 1]) - r[j - 2]);
      float now = single(static_cast<double>(r[j]) - r[j - 1]);
      // Above 10000 rev/min the stored curve never bends upwards.
      if (r[j] > 10000 && before < now) r[j] = r[j - 1];
    }
    // Peak hold, one if/else: the curve rises to its first maximum and stays flat.
    if (r[j] > a.maxRpm) {
      if (peaked) {
        r[j] = a.maxRpm;
      } else {
        a.maxRpm = r[j];
        a.maxRpmTime = a.curveTime[j];
      }
    } else {
      peaked = true;
      r[j] = a.maxRpm;
    }
    ++j;
  }
}

void BuildAmpsCurve(TestArrays& a) {
  const auto& raw = a.ampsRaw;
  const auto& times = a.ampsTime;
  const auto& rpm = a.rpmCurve;
  auto& out = a.ampsCurve;
  // The working row; elements never written count as 0 (empty).
  double w[kArraySize] = {};
  int count = 1;
  int j = 1;
  bool more = true;
  for (double t = 0.1; more && t <= runSeconds; t += 0.1) {
    // Bracket t between two AMPS stamps; a 0 stamp (or the end of the row)
    // means no further samples.
    for (int guard = 0;; ++guard) {
      if (j < 0 || j + 1 > kLastIndex || times[j + 1] == 0 || guard > 4 * kArraySize) {
        more = false;
        break;
      }
      if (times[j] < t && t < times[j + 1]) break;
      if (times[j] > t)
        --j;
      else
        ++j;
    }
    if (!more) break;
    if (count > kLastIndex) break;
    double span = static_cast<double>(times[j + 1]) - times[j];
    w[count] = (raw[j] - (t - times[j]) / span * (raw[j] - raw[j + 1])) * kAmpsPerUnit;
    ++j;
    ++count;
  }
  a.sampleCount = static_cast<int16_t>(count);

  constexpr int h = 2;
  int i = h;
  while (i + 1 + h <= kLastIndex && w[i + 1 + h] != 0) {
    ++i;
    out[i] = single((w[i - 2] + w[i - 1] + w[i] + w[i + 1] + w[i + 2]) / 5);
  }
  for (int k = 1; k <= h; ++k) {
    out[k] = single(w[k]);
    out[i + k] = out[i];
  }
  // The second point follows the shape of the speed curve. A flat start
  // (rpm[3] = rpm[1]) gives no shape: the point keeps its own value.
  double rise = static_cast<double>(rpm[3]) - rpm[1];
  if (rise != 0) {
    float second = 0;
    if (toSingle(
            out[1] + (static_cast<double>(rpm[2]) - rpm[1]) / rise * (static_cast<double>(out[3]) - out[1]),
            second))
      out[2] = second;
  }
}

}  // namespace rotalyx
