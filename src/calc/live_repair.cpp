// Repairs of a live capture: bytes lost from the stream, and single spikes.
#include "calc/live_repair.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"
#include "calc/messages.h"
#include "calc/single.h"

namespace rotalyx {

namespace {

// Bytes carry no framing, so a lost byte makes every later RPM byte an AMPS
// byte and the other way round. On a spin-up the RPM bytes rise and the AMPS
// bytes fall, so the traded rows run against those directions, by far more
// than measuring noise (a raw unit or two) does.
constexpr int kMinimumGain = 8;  // raw units of wrong-way steps a repair must remove
constexpr int kMaxLostBytes = 4;

struct Rows {
  std::vector<int> rpm, amps;  // [0..count]
  int count = 0;
};

Rows asCaptured(const TestArrays& a, int n) {
  Rows r;
  r.count = n;
  r.rpm.assign(a.rpmRaw.begin(), a.rpmRaw.begin() + n + 1);
  r.amps.assign(a.ampsRaw.begin(), a.ampsRaw.begin() + n + 1);
  // A run that ended before the AMPS byte of its last pair arrived.
  if (n >= 2 && r.amps[n] == 0) r.amps[n] = r.amps[n - 1];
  return r;
}

// The missing byte of pair k from its neighbours in the row. Before pair 1
// the motor is at rest (RPM 0); the current has no such value.
int fromNeighbours(const std::vector<int>& row, int k, bool rpmRow) {
  if (k <= 1) return rpmRow ? row[2] / 2 : row[2];
  return (row[k - 1] + row[k + 1]) / 2;  // bytes: the integer part
}

Rows repaired(const TestArrays& a, int n, const LostByte& lost) {
  Rows r = asCaptured(a, n);
  const int k = lost.pair;
  if (k < 1 || k > n) return r;
  for (int i = k + 1; i <= n; ++i) {
    r.rpm[i] = a.ampsRaw[i - 1];
    r.amps[i] = a.rpmRaw[i];
  }
  if (k == n) {
    // Nothing follows: the incomplete pair is dropped.
    r.count = n - 1;
    r.rpm.resize(static_cast<std::size_t>(n));
    r.amps.resize(static_cast<std::size_t>(n));
    return r;
  }
  if (lost.rpmLost) {
    r.amps[k] = a.rpmRaw[k];
    r.rpm[k] = fromNeighbours(r.rpm, k, true);
  } else {
    r.rpm[k] = a.rpmRaw[k];
    r.amps[k] = fromNeighbours(r.amps, k, false);
  }
  return r;
}

// Raw units the rows step the wrong way for a spin-up.
int wrongWaySteps(const Rows& r) {
  int sum = 0;
  for (int i = 2; i <= r.count; ++i)
    sum += std::max(0, r.rpm[i - 1] - r.rpm[i]) + std::max(0, r.amps[i] - r.amps[i - 1]);
  return sum;
}

}  // namespace

std::optional<LostByte> FindLostByte(const TestArrays& a) {
  const int n = calc_detail::pairCount(a.sampleCount);
  // Too few pairs to tell a spin-up from its traded rows.
  if (n < 4) return std::nullopt;
  const int inStep = wrongWaySteps(asCaptured(a, n));
  std::optional<LostByte> best;
  int bestCost = inStep - kMinimumGain + 1;
  for (int k = 1; k <= n; ++k) {
    for (bool rpmLost : {false, true}) {
      // A lost last AMPS byte is an incomplete last pair, which the chain
      // already completes.
      if (k == n && !rpmLost) continue;
      const LostByte lost{k, rpmLost};
      const int cost = wrongWaySteps(repaired(a, n, lost));
      if (cost < bestCost) {
        bestCost = cost;
        best = lost;
      }
    }
  }
  return best;
}

void RepairLostByte(TestArrays& a, const LostByte& lost) {
  const int n = calc_detail::pairCount(a.sampleCount);
  Rows r = repaired(a, n, lost);
  for (int i = 1; i <= r.count; ++i) {
    a.rpmRaw[i] = static_cast<int16_t>(r.rpm[i]);
    a.ampsRaw[i] = static_cast<int16_t>(r.amps[i]);
  }
  for (int i = r.count + 1; i <= n; ++i) {
    a.rpmRaw[i] = 0;
    a.ampsRaw[i] = 0;
  }
  a.sampleCount = static_cast<int16_t>(r.count);
}

bool CheckLostCommunication(TestArrays& a) {
  bool found = false;
  for (int i = 0; i < kMaxLostBytes; ++i) {
    std::optional<LostByte> lost = FindLostByte(a);
    if (!lost) break;
    RepairLostByte(a, *lost);
    found = true;
  }
  return found;
}

void RepairSpikes(TestArrays& a) {
  const int n = calc_detail::pairCount(a.sampleCount);
  auto& r = a.rpmRaw;
  for (int i = 1; i <= n; ++i) {
    if (r[i] <= r[i - 1] + 50) continue;
    if (i + 1 > n) {
      r[i] = r[i - 1];
    } else if (r[i + 1] <= r[i] - 2 || r[i + 1] >= r[i] + 2) {
      r[i] = static_cast<int16_t>(intFloor((r[i - 1] + r[i + 1]) / 2.0));
    } else {
      r[i] = r[i - 1];  // the next value stays within 1 of the jump
    }
  }
}

std::vector<Message> RepairLiveRun(TestArrays& a) {
  std::vector<Message> messages;
  if (CheckLostCommunication(a))
    messages.push_back(Message{calc_text::kLostCommTitle, calc_text::kLostCommText, MessageIcon::Critical});
  RepairSpikes(a);
  return messages;
}

}  // namespace rotalyx
