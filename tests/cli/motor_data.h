#pragma once
// A data set of a motor spinning up the flywheel, for the command tests that
// need a record the chain calculates.
#include <cmath>
#include <string>

#include "calc/chains.h"
#include "store/data_set_load.h"

namespace rotalyx::cli_test {

// A run of a motor with the given free speed and stall current at 5 V,
// through the live chain, kept as a data set.
inline void SaveMotor(const std::string& path, double freeRpm, double stallAmps,
                      const std::string& description) {
  TestArrays a;
  ResetForRun(a);
  a.sampleCount = 61;
  for (int i = 1; i <= 61; ++i) {
    const double tr = -0.10091 + 0.1148 * i, ta = -0.02551 + 0.1148 * i;
    a.rpmRaw[i] = static_cast<int16_t>(std::lround(freeRpm * (1 - std::exp(-tr)) / 234.375));
    a.ampsRaw[i] = static_cast<int16_t>(std::lround((6 + (stallAmps - 6) * std::exp(-ta)) * 255 / 151));
  }
  RunLiveChain(a);
  SaveRunDataSet(path, a, CurrentDataSetTexts{"Oval", description, "notes"}, true);
}

}  // namespace rotalyx::cli_test
