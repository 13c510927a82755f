#pragma once
// What the analysis window shows of the motor constants: the lines of the
// "Motor Constants" view (constants, supply, fit quality, the model's
// figures at the voltage in force beside those of the measured curves) and
// the model's power curve for the dashed overlay on the performance graph.

#include <string>
#include <vector>

#include "calc/test_arrays.h"
#include "motor/motor_fit.h"

namespace rotalyx::motor {

// The loaded test's fit: a live run from its sample pairs, a stored data set
// (which keeps only its curves) from its speed polynomial and its current
// curve at the reference. Call after the chain has run on the arrays.
MotorFit fitLoadedTest(const TestArrays& arrays, const FitOptions& options);

// The sample pairs of a live run still in the arrays (rpmRaw, ampsRaw for
// every stamped pair).
std::vector<RawPair> pairsOfLiveRun(const TestArrays& arrays);

// The program's own curves of raw pairs at `voltage`: the live repair and the
// live chain, as a captured run gets them (for the figures beside the model's).
TestArrays programCurves(const std::vector<RawPair>& pairs, float flywheel, double voltage);

// The view's lines, one text each; `measured` is the loaded test after the
// chain at `voltage` (its maxima are shown beside the model's).
std::vector<std::string> motorConstantsLines(const MotorFit& fit, const TestArrays& measured, double voltage);

struct OverlayPoint {
  double rpm = 0;
  double powerW = 0;
};
// The model's shaft power from standstill up to the top speed at `voltage`,
// cut at `rpmLimit` (the end of the graph's RPM axis) when that is lower.
// Empty for a refused fit.
std::vector<OverlayPoint> powerOverlay(const MotorFit& fit, double voltage, double rpmLimit, int points = 60);

}  // namespace rotalyx::motor
