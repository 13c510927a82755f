// Torque, output power, efficiency and their maxima on the 0.1 s grid, and
// the scaling of the current to the data voltage.
#include <cmath>

#include "calc/chain.h"
#include "calc/single.h"

namespace rotalyx {

using calc_detail::toSingle;

namespace {
constexpr double kPi = 3.141592653589;
constexpr int kWorkSize = 201;
}  // namespace

void ComputePerformance(TestArrays& a) {
  // An overflow, a division by zero or an index past the arrays ends the
  // operation at once, silently; what was written so far stays.
  a.sampleCount = 0;
  double omega[kWorkSize] = {};
  float accel[kWorkSize] = {};  // accelerating torque, dyn·cm

  int count = 0;
  for (float t = 0.1f; t <= static_cast<float>(runSeconds); t += 0.1f) {
    if (count + 1 > kArraySize - 1) return;
    ++count;
    a.sampleCount = static_cast<int16_t>(count);
    omega[count] = static_cast<double>(a.rpmCurve[count]) * 2 * kPi / 60;
    if (!std::isfinite(omega[count])) return;
    a.curveTime[count] = t;
  }

  for (int i = 1; i <= count - 1; ++i) {
    if (omega[i] == omega[i + 1]) continue;  // the flat part after the peak
    double dt = static_cast<double>(a.curveTime[i + 1]) - a.curveTime[i];
    if (dt == 0) return;
    float alpha = 0;
    if (!toSingle((omega[i + 1] - omega[i]) / dt, alpha)) return;
    if (!toSingle(static_cast<double>(a.flywheelFactor) * alpha, accel[i])) return;
  }

  a.maxTorque = 0;
  for (int i = 0; i <= count; ++i) {
    a.torqueCurve[i] = static_cast<float>(static_cast<double>(accel[i]) / 981 / 1000);
    if (a.torqueCurve[i] > a.maxTorque) a.maxTorque = a.torqueCurve[i];
  }

  a.maxPower = 0;
  a.rpmAtMaxPower = 0;
  a.maxEfficiency = 0;
  a.rpmAtMaxEfficiency = 0;
  const double voltage = a.dataVoltage;
  for (int i = 1; i <= count; ++i) {
    double p = static_cast<double>(accel[i]) * a.rpmCurve[i] * 2 * kPi / 100 / 100 / 60 / 1000;
    if (!toSingle(p, a.powerCurve[i])) return;
    if (a.ampsCurve[i] != 0) {
      if (!std::isfinite(a.ampsCurve[i])) return;
      a.ampsCurveRef[i] = a.ampsCurve[i];
      if (!toSingle(static_cast<double>(a.ampsCurve[i]) / 5 * voltage, a.ampsCurve[i])) return;
      double input = voltage * a.ampsCurve[i];
      if (input == 0) return;
      if (!toSingle(a.powerCurve[i] / input, a.efficiencyCurve[i])) return;
      if (a.efficiencyCurve[i] > a.maxEfficiency) {
        a.maxEfficiency = a.efficiencyCurve[i];
        a.rpmAtMaxEfficiency = a.rpmCurve[i];
      }
    }
    if (a.powerCurve[i] > a.maxPower) {
      a.maxPower = a.powerCurve[i];
      a.rpmAtMaxPower = a.rpmCurve[i];
      a.timeAtMaxPower = a.curveTime[i];
    }
  }
}

}  // namespace rotalyx
