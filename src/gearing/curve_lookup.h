#pragma once
// Curve values at a chosen RPM or current, read off the curves of the data set
// shown (at the current data voltage) by linear interpolation.

#include <optional>
#include <string_view>
#include <vector>

#include "calc/test_arrays.h"

namespace rotalyx {

// The five result tables: curve values at chosen RPMs, one slot per motor
// (slots 0 and 1 for the gearing frame, 0..n for the track comparison).
struct CurveResults {
  std::vector<double> curveTimeAt, ampsAt, torqueAt, powerAt, efficiencyAt;
  CurveResults() { resize(2); }
  void resize(std::size_t slots);
};

enum class CurveKind { Amps, Power };

// The value of the amps or power curve at `rpm`. `rpm` is in-out: 0 becomes 26,
// then it is clamped to the motor's RPM range. No value without a curve.
std::optional<double> curveValueAtRpm(const TestArrays& arrays, CurveKind which, double& rpm);
// The same with the texts a caller holds: a `which` other than "Amps" or
// "Power", or an rpm text reading "Calc'ed" (a result box not yet computed),
// gives no value.
std::optional<double> curveValueAtRpm(const TestArrays& arrays, std::string_view which,
                                      std::string_view rpmText);

// The RPM at which the amps curve passes `amps` (0 becomes 26, then clamped to
// the range of the amps curve).
std::optional<double> rpmAtAmps(const TestArrays& arrays, double amps);

// Time, amps, torque, power and efficiency at `rpm` (treated as above) into
// slot `slot` of the tables (which grow to hold it).
void curvesAtRpm(const TestArrays& arrays, double rpm, std::size_t slot, CurveResults& results);

}  // namespace rotalyx
