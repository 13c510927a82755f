#pragma once
// The alternate gearing table: every stock spur/pinion pair of the 48 and 64
// pitch ranges whose ratio lies within 0.35 % of the overall ratio the
// calculation arrived at, with the rollout each gives on the car's tires.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gearing/gearing_form.h"

namespace rotalyx {

struct AlternateGearRow {
  int pinion = 0;  // or the pitch (48, 64) of a marker row
  int spur = 0;
  double ratio = 0;
  double rollout = 0;
  bool pitchMarker = false;
};

using AlternateGearTable = std::vector<AlternateGearRow>;

// Rows for the overall ratio q, tire diameter d (already rounded to 3
// decimals) and transmission ratio x: the pairs whose own ratio lies within
// 0.35 % of q / x. Empty when nothing lies in the band.
AlternateGearTable buildAlternateGearing(double q, double d, double x);

// Why the Alternate Gears button cannot build a table from the frame: the
// message text while txtOGActualGearRatio reads "Calc'ed" or the ratio entry
// is 0 (which has no rollout); nullptr when it can.
const char* alternateGearingRefusal(const GearingForm& form);
// What the Alternate Gears button builds from the frame: no value when it is refused.
std::optional<AlternateGearTable> alternateGearingFromForm(const GearingForm& form);

// The grid as shown: header row "Pinion", "Spur", "Ratio", "Rollout", then one
// row per table row (marker rows show only the pitch).
std::vector<std::array<std::string, 4>> alternateGridCells(const AlternateGearTable& table);
constexpr std::array<int, 4> kAlternateGridWidths{600, 500, 750, 750};  // twips

}  // namespace rotalyx
