#pragma once
// Window sizes are given in twips (1440 per inch): 15 twips per pixel at
// 96 dpi, scaled for the screen's real dpi.

#include <cmath>

namespace rotalyx {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

inline int twipsToPixels(double twips, double dpi = 96.0) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}
inline double pixelsToTwips(int pixels, double dpi = 96.0) { return pixels * kTwipsPerInch / dpi; }

}  // namespace rotalyx
