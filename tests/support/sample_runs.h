#pragma once
// A simulated dyno run for the chain tests: a motor spinning a flywheel up
// towards its top speed while the current falls, sampled as the dyno does.

#include <cmath>

#include "calc/chains.h"
#include "calc/test_arrays.h"

namespace rotalyx::testing {

// pairs = 61 is a normal 7 s run.
inline TestArrays simulatedRun(int pairs = 61, double topRaw = 110, double ampsStartRaw = 80) {
  TestArrays a;
  ResetForRun(a);
  a.sampleCount = static_cast<int16_t>(pairs);
  for (int i = 1; i <= pairs; ++i) {
    double t = -0.10091 + 0.1148 * i;
    int wobble = (i % 3) - 1;  // a little measuring noise
    a.rpmRaw[i] = static_cast<int16_t>(std::lround(topRaw * (1 - std::exp(-t / 1.3))) + wobble);
    a.ampsRaw[i] = static_cast<int16_t>(std::lround(18 + (ampsStartRaw - 18) * std::exp(-t / 1.6)) - wobble);
  }
  return a;
}

}  // namespace rotalyx::testing
