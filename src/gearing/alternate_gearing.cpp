#include "gearing/alternate_gearing.h"

#include "base/numeric.h"
#include "gearing/gearing_calc.h"

namespace rotalyx {

namespace {

struct Block {
  int pitch, spurFrom, spurTo, pinionFrom, pinionTo;
};
constexpr Block kBlocks[] = {{48, 70, 100, 15, 30}, {64, 85, 130, 10, 38}};

}  // namespace

AlternateGearTable buildAlternateGearing(double q, double d, double x) {
  // The spur/pinion pairs give the ratio before the transmission: the band
  // lies around the overall ratio divided by the transmission ratio (with a
  // transmission of 1 that is the overall ratio itself).
  const double target = x != 0 ? q / x : q;
  double hi = target + 0.0035 * target, lo = target - 0.0035 * target;
  AlternateGearTable table;
  for (const Block& b : kBlocks) {
    bool marked = false;
    for (int spur = b.spurFrom; spur <= b.spurTo; ++spur) {
      for (int pinion = b.pinionFrom; pinion <= b.pinionTo; ++pinion) {
        double r = static_cast<double>(spur) / pinion;
        if (!(lo < r && r < hi)) continue;
        if (!marked) {
          table.push_back({b.pitch, 0, 0, 0, true});
          marked = true;
        }
        table.push_back({pinion, spur, r, roundPlaces(d * kPi / (r * x), 3), false});
      }
    }
  }
  return table;
}

const char* alternateGearingRefusal(const GearingForm& form) {
  if (form.actualGearRatio == gearing_text::kCalced) return gearing_text::kNoGearRatioYet;
  // A zero ratio has no rollout; the table is not built.
  if (readNumber(form.transmissionRatio) == 0) return gearing_text::kNoTransmissionRatio;
  return nullptr;
}

std::optional<AlternateGearTable> alternateGearingFromForm(const GearingForm& form) {
  if (alternateGearingRefusal(form)) return std::nullopt;
  double q = readNumber(form.actualGearRatio);
  double d = roundPlaces((readNumber(form.leftTireCar) + readNumber(form.rightTireCar)) / 2, 3);
  return buildAlternateGearing(q, d, readNumber(form.transmissionRatio));
}

std::vector<std::array<std::string, 4>> alternateGridCells(const AlternateGearTable& table) {
  std::vector<std::array<std::string, 4>> cells;
  cells.push_back({"Pinion", "Spur", "Ratio", "Rollout"});
  for (const auto& row : table) {
    if (row.pitchMarker)
      cells.push_back({std::to_string(row.pinion), "", "", ""});
    else
      cells.push_back({std::to_string(row.pinion), std::to_string(row.spur), formatMask(row.ratio, "##.000"),
                       formatMask(row.rollout, "##.000")});
  }
  return cells;
}

}  // namespace rotalyx
