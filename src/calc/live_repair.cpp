// Repairs of a live capture: rows read out of step, and single spikes.
#include "calc/live_repair.h"

#include <utility>

#include "base/numeric.h"
#include "calc/messages.h"
#include "calc/single.h"

namespace rotalyx {

bool CheckLostCommunication(TestArrays& a) {
  const int n = calc_detail::pairCount(a.sampleCount);
  // Fewer than two pairs have no first and last three to compare.
  if (n < 2) return false;
  const auto& r = a.rpmRaw;
  double first = (static_cast<double>(r[1]) + r[2] + r[3]) / 3;
  double last = (static_cast<double>(r[n - 2]) + r[n - 1] + r[n]) / 3;
  if (!(last < first)) return false;
  // A motor slows down only when the bytes were taken out of step.
  for (int i = 0; i <= n; ++i) std::swap(a.rpmRaw[i], a.ampsRaw[i]);
  return true;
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
