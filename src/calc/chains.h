#pragma once
// The four named chains: a live run, a recalled record, a data set being
// compared, and the loaded test recalculated at another voltage.

#include <functional>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Start of a run: clears rpmTime, ampsTime, rpmCoefficients, curveTime,
// rpmCurve, ampsCurve and powerFactors, sets maxRpmTime to 0 and liveRun.
// rpmRaw, ampsRaw, rpmSmoothed, ampsCurveRef and the performance curves are
// left as they are, as a run always has.
void ResetForRun(TestArrays&);

// After capture and repair: StampSamples, SmoothFivePoint, FitRpmPolynomial,
// BuildRpmCurve, BuildAmpsCurve, ComputePowerFactors, ComputePerformance.
// Sets liveRun. Returns the messages to show (the fit's error).
std::vector<Message> RunLiveChain(TestArrays&);

// After a record is loaded: BuildRpmCurve, ComputePowerFactors, ComputePerformance.
void RunRecallChain(TestArrays&);

// For each compared data set: BuildRpmCurve, ComputePerformance.
void RunCompareChain(TestArrays&);

// The loaded test at another voltage. A test from the file (liveRun false) is
// first reloaded with `reload` (its record replaces coefficients and current
// curve); when that fails nothing is recalculated. Then BuildRpmCurve,
// BuildAmpsCurve for a live run only, ComputePowerFactors, ComputePerformance.
std::vector<Message> RecalculateAtVoltage(TestArrays&, double voltage,
                                          const std::function<bool(TestArrays&)>& reload);

}  // namespace rotalyx
