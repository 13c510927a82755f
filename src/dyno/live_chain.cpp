// The test run's calculation: the calc chain of a live run.
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "calc/results.h"
#include "dyno/run_capture.h"

namespace rotalyx {

RunChain liveRunChain() {
  RunChain chain;
  chain.reset = [](TestArrays& a) { ResetForRun(a); };
  chain.calculate = [](TestArrays& a) {
    std::vector<Message> messages = RepairLiveRun(a);
    std::vector<Message> more = RunLiveChain(a);
    messages.insert(messages.end(), more.begin(), more.end());
    return messages;
  };
  chain.check = [](const TestArrays& a) { return UnphysicalResultReason(a); };
  return chain;
}

}  // namespace rotalyx
