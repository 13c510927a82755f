#pragma once
// Helpers of the chain: storing a computed value as Single the way an
// assignment does, with the overflow an assignment would meet turned into an
// explicit failure the caller acts on.

#include <cfloat>
#include <cmath>

#include "calc/messages.h"

namespace rotalyx::calc_detail {

// False when the value cannot be held (non-finite or beyond the float range).
inline bool toSingle(double v, float& out) {
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

// Rounds to Single; for values known to be in range (or where an out-of-range
// value is caught later).
inline float single(double v) { return static_cast<float>(v); }

// The error number of a division by zero: 0/0 is an overflow.
inline int divisionError(double numerator) {
  return numerator == 0 ? calc_text::kErrOverflow : calc_text::kErrDivisionByZero;
}

// sampleCount limited to the pairs the arrays can hold.
inline int pairCount(int sampleCount) { return sampleCount < 0 ? 0 : sampleCount > 75 ? 75 : sampleCount; }

}  // namespace rotalyx::calc_detail
