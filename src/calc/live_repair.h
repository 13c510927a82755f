#pragma once
// Repairs of a live capture before the chain runs: the lost-communication
// check (pairs read out of step are swapped back) and the spike repair of the
// RPM row.

#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// True when the check found the rows out of step and swapped them (i = 0..n).
bool CheckLostCommunication(TestArrays&);
// Replaces single upward jumps of more than 50 raw units in rpmRaw[1..n].
void RepairSpikes(TestArrays&);

// Both, in order; returns the lost-communication message when it applies.
std::vector<Message> RepairLiveRun(TestArrays&);

}  // namespace rotalyx
