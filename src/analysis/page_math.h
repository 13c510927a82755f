#pragma once
// The whole-number arithmetic the page layout is written in.

#include <cmath>
#include <cstdint>

#include "base/numeric.h"

namespace rotalyx {

// a \ b: both rounded half to even, the quotient truncated toward zero; a
// divisor rounding to 0 gives 0 (the layout never divides by it).
inline double IntDiv(double a, double b) {
  int64_t q = 0;
  if (!std::isfinite(a) || !std::isfinite(b) || !integerDivide(a, b, q)) return 0;
  return static_cast<double>(q);
}

// a Mod b with both operands rounded half to even first.
inline double IntMod(double a, double b) {
  double ra = roundHalfEven(a), rb = roundHalfEven(b);
  if (rb == 0 || !std::isfinite(ra)) return 0;
  return std::fmod(ra, rb);
}

// Curve points are drawn at whole twips.
inline double WholeTwips(double v) { return roundHalfEven(v); }

}  // namespace rotalyx
