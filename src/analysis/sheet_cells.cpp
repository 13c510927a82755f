#include "analysis/sheet_cells.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_texts.h"
#include "base/numeric.h"

namespace rotalyx {

namespace pt = page_texts;

namespace {

// Plain digits of the whole part of a value ("whole RPM").
std::string WholeText(float v) {
  return std::isfinite(v) ? numberText(static_cast<float>(intFloor(v))) : std::string("0");
}

// Torque in the unit shown, as a Single.
float ShownTorque(float kgfcm, TorqueUnit unit) {
  return unit == TorqueUnit::Nmm ? kgfcm * 98.0f : kgfcm * 1000.0f;
}

const std::string kEmptyCell = " ";

}  // namespace

std::array<std::string, 4> SummaryValues(const TestArrays& a, TorqueUnit unit) {
  return {
      formatMask(a.maxPower, "###.#0") + pt::kAt + WholeText(a.rpmAtMaxPower),
      WholeText(a.maxRpm) + pt::kAt + formatMask(a.maxRpmTime, "#.0"),
      unit == TorqueUnit::Nmm ? formatMask(ShownTorque(a.maxTorque, unit), "###.#0 Nmm")
                              : formatMask(ShownTorque(a.maxTorque, unit), "###0 gm/cm"),
      formatMask(a.maxEfficiency * 100.0f, "##.0") + pt::kPercentAt + WholeText(a.rpmAtMaxEfficiency),
  };
}

std::array<std::string, 6> TableRowCells(const TestArrays& a, int i, TorqueUnit unit) {
  std::array<std::string, 6> cells;
  cells[0] = formatMask(a.curveTime[i], "##.#0");
  cells[1] =
      std::isfinite(a.rpmCurve[i]) ? formatMask(static_cast<float>(intFloor(a.rpmCurve[i])), "#####") : "";
  const float torque = a.torqueCurve[i];
  cells[2] = torque > 0 && std::isfinite(torque)
                 ? formatMask(ShownTorque(torque, unit), unit == TorqueUnit::Nmm ? "###.#0" : "##00")
                 : kEmptyCell;
  const float power = a.powerCurve[i];
  cells[3] = power > 0 && std::isfinite(power) ? formatMask(power, "###.00") : kEmptyCell;
  const float amps = a.ampsCurve[i];
  cells[4] = amps > 0 && std::isfinite(amps) ? formatMask(amps, "###.0") : kEmptyCell;
  const float eff = a.efficiencyCurve[i];
  cells[5] = eff > 0 && std::isfinite(eff) ? formatMask(eff * 100.0f, "##.0") + "%" : kEmptyCell;
  return cells;
}

int TableRowCount(const TestArrays& a) { return std::clamp<int>(a.sampleCount, 0, kArraySize - 1); }

}  // namespace rotalyx
