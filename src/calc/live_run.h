#pragma once
// A captured run's raw byte pairs (RPM byte, AMPS byte, in the order the dyno
// sent them) as the program calculates a live run: the live repair, then the
// live chain at `voltage`, on this flywheel. Pairs beyond what the arrays
// hold are left out.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/dialogs.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "calc/test_arrays.h"

namespace rotalyx {

struct LiveRunMessages {
  std::vector<Message> repair;  // the lost-communication message, when it applies
  std::vector<Message> chain;   // the speed fit's error, when it did not calculate
};

// `Pairs` is any sequence of items with `rpm` and `amps` members.
template <class Pairs>
TestArrays LiveRunOfPairs(const Pairs& pairs, float flywheelFactor, double voltage,
                          LiveRunMessages* messages = nullptr) {
  TestArrays a;
  ResetForRun(a);
  a.flywheelFactor = flywheelFactor;
  a.dataVoltage = voltage;
  std::size_t n = 0;
  for (const auto& p : pairs) {
    if (n + 1 >= static_cast<std::size_t>(kArraySize)) break;
    ++n;
    a.rpmRaw[n] = static_cast<int16_t>(p.rpm);
    a.ampsRaw[n] = static_cast<int16_t>(p.amps);
  }
  a.sampleCount = static_cast<int16_t>(n);
  std::vector<Message> repair = RepairLiveRun(a);
  std::vector<Message> chain = RunLiveChain(a);
  if (messages) *messages = {std::move(repair), std::move(chain)};
  return a;
}

}  // namespace rotalyx
