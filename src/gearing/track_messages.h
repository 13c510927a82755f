#pragma once
// The fixed texts of the track settings.

#include "base/product_texts.h"

namespace rotalyx::track_text {

inline constexpr const auto& kWoopsTitle = product::kWoopsTitle;
inline constexpr char kOutOfRange[] =
    "One or more of your entries is out of range.\n\nLook for entries in RED and make the necessary changes.";
inline constexpr char kTireSpinPrefix[] = "Tire Spin: ";
inline constexpr char kWattsPerInchPrefix[] = "Watts / Inch = ";

}  // namespace rotalyx::track_text
