#pragma once
// What more than one benchmark needs: the median of its timings, and a
// motor's run as the program calculates a captured one.

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/live_run.h"
#include "calc/test_arrays.h"

namespace rotalyx::bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A motor spinning the flywheel up to 27,000 rev/min in a time constant of
// a second while its current falls from 90 A to 6 A, sampled on the dyno's
// time base for 7 seconds and calculated as a live run at 5 V.
inline TestArrays motorRun() {
  struct Pair {
    int rpm, amps;
  };
  std::vector<Pair> pairs;
  for (int i = 1; i <= 61; ++i) {
    const double tr = -0.10091 + 0.1148 * i, ta = -0.02551 + 0.1148 * i;
    pairs.push_back({static_cast<int>(std::lround(27000 * (1 - std::exp(-tr)) / 234.375)),
                     static_cast<int>(std::lround((6 + 84 * std::exp(-ta)) * 255 / 151))});
  }
  return LiveRunOfPairs(pairs, kAluminumFlywheel, 5.0);
}

}  // namespace rotalyx::bench
