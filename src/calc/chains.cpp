// The named chains, in their fixed order.
#include "calc/chains.h"

#include "calc/chain.h"

namespace rotalyx {

void ResetForRun(TestArrays& a) {
  a.rpmTime.fill(0);
  a.ampsTime.fill(0);
  a.rpmCoefficients.fill(0);
  a.curveTime.fill(0);
  a.rpmCurve.fill(0);
  a.ampsCurve.fill(0);
  a.powerFactors.fill(0);
  a.maxRpmTime = 0;
  a.liveRun = true;
}

std::vector<Message> RunLiveChain(TestArrays& a) {
  std::vector<Message> messages;
  a.liveRun = true;
  StampSamples(a);
  SmoothFivePoint(a.rpmRaw, a.rpmSmoothed);
  if (auto m = FitRpmPolynomial(a)) messages.push_back(*m);
  BuildRpmCurve(a);
  BuildAmpsCurve(a);
  ComputePowerFactors(a);
  ComputePerformance(a);
  return messages;
}

void RunRecallChain(TestArrays& a) {
  BuildRpmCurve(a);
  ComputePowerFactors(a);
  ComputePerformance(a);
}

void RunCompareChain(TestArrays& a) {
  BuildRpmCurve(a);
  ComputePerformance(a);
}

std::vector<Message> RecalculateAtVoltage(TestArrays& a, double voltage,
                                          const std::function<bool(TestArrays&)>& reload) {
  // The current curve is scaled in place, so it must come fresh from the
  // record (or, for a live run, from the raw samples) every time.
  if (!a.liveRun && (!reload || !reload(a))) return {};
  a.dataVoltage = voltage;
  BuildRpmCurve(a);
  if (a.liveRun) BuildAmpsCurve(a);
  ComputePowerFactors(a);
  ComputePerformance(a);
  return {};
}

}  // namespace rotalyx
