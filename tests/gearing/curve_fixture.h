#pragma once
// Small hand-made motor curves for the gearing tests: RPM rising by 300 per
// grid point to 18000 at point 60 and flat after, current falling from 39.5 A
// by 0.5 A per point, power rising by 1 W per point.

#include "calc/test_arrays.h"

namespace rotalyx::testing {

inline TestArrays linearCurves(double rpmAtMaxPower = 9000, double rpmAtMaxEfficiency = 15000) {
  TestArrays a;
  a.sampleCount = 70;
  for (int i = 1; i <= 70; ++i) {
    a.curveTime[i] = static_cast<float>(0.1 * i);
    a.rpmCurve[i] = static_cast<float>(i <= 60 ? 300 * i : 18000);
    a.ampsCurve[i] = static_cast<float>(40 - 0.5 * i);
    a.torqueCurve[i] = static_cast<float>(0.01 * i);
    a.powerCurve[i] = static_cast<float>(i);
    a.efficiencyCurve[i] = static_cast<float>(0.01 * i);
  }
  a.rpmAtMaxPower = static_cast<float>(rpmAtMaxPower);
  a.rpmAtMaxEfficiency = static_cast<float>(rpmAtMaxEfficiency);
  a.dataVoltage = 6.3;
  return a;
}

}  // namespace rotalyx::testing
