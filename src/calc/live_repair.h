#pragma once
// Repairs of a live capture before the chain runs: the lost-communication
// check (the sample pairs re-paired from the byte where the stream fell out
// of step) and the spike repair of the RPM row.

#include <optional>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Where the stream fell out of step: pair `pair` lost its RPM byte
// (rpmLost) or its AMPS byte, so every byte after it was taken one place
// early and the rows traded places from there on.
struct LostByte {
  int pair = 0;
  bool rpmLost = false;
  bool operator==(const LostByte&) const = default;
};

// The lost byte that best explains the rows, if any: the one whose re-pairing
// turns them back into a spin-up (RPM bytes rising, AMPS bytes falling) by a
// clear margin. Pairs in step give none.
std::optional<LostByte> FindLostByte(const TestArrays&);

// Re-pairs the bytes after the lost one; the pair that lost it takes the
// missing byte from its neighbours in the same row (keeping the 0.1148 s time
// base of every later pair), or is dropped when it is the last pair.
void RepairLostByte(TestArrays&, const LostByte&);

// Finds and repairs lost bytes (more than one, one after the other); true
// when any was found.
bool CheckLostCommunication(TestArrays&);
// Replaces single upward jumps of more than 50 raw units in rpmRaw[1..n].
void RepairSpikes(TestArrays&);

// Both, in order; returns the lost-communication message when it applies.
std::vector<Message> RepairLiveRun(TestArrays&);

}  // namespace rotalyx
