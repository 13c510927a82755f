// The test run's calculation: the calc chain of a live run.
#include "calc/chains.h"
#include "calc/live_repair.h"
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
  return chain;
}

}  // namespace rotalyx
