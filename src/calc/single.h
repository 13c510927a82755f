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

// x to the power k (k >= 0), rounded once to the nearest double. The powers
// are carried as a double-double (Dekker's exact product), so the result is
// the correctly rounded one (as glibc's pow gives it, which stored fits were
// made with), on every platform: a library pow may be up to a unit in the
// last place off, and the ill-conditioned fit magnifies that.
inline double integerPower(double x, int k) {
  if (k <= 0) return 1;
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double xc = kSplitter * x;
  const double xh = xc - (xc - x), xl = x - xh;
  double hi = x, lo = 0;
  for (int i = 2; i <= k; ++i) {
    const double p = hi * x;
    if (!std::isfinite(p)) return p;
    const double hc = kSplitter * hi;
    const double hh = hc - (hc - hi), hl = hi - hh;
    const double exact = ((hh * xh - p) + hh * xl + hl * xh) + hl * xl;  // hi * x - p, exactly
    const double e = exact + lo * x;
    const double sum = p + e;
    lo = e - (sum - p);
    hi = sum;
  }
  return hi;
}

// The error number of a division by zero: 0/0 is an overflow.
inline int divisionError(double numerator) {
  return numerator == 0 ? calc_text::kErrOverflow : calc_text::kErrDivisionByZero;
}

// sampleCount limited to the pairs the arrays can hold.
inline int pairCount(int sampleCount) { return sampleCount < 0 ? 0 : sampleCount > 75 ? 75 : sampleCount; }

}  // namespace rotalyx::calc_detail
