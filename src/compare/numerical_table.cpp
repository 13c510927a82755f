#include "compare/numerical_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "compare/compare_messages.h"

namespace rotalyx {

namespace ct = compare_text;

namespace {

const FontSpec kTableFont{"verdana", 8, false};

}  // namespace

double effectiveAmpPoint(double storedAmpPoint) { return storedAmpPoint == 0 ? 26 : storedAmpPoint; }

AmpPointValues valuesAtAmpPoint(const CompareSet& s, double storedAmpPoint) {
  AmpPointValues out;
  const int last = s.lastPoint();
  double smallest = std::numeric_limits<double>::infinity(), largest = 0;
  int scanned = 0;  // the last point scanned
  for (int i = 1; i < last && s.amps[i + 1] != 0; ++i) {
    scanned = i;
    const double a = s.amps[i];
    if (a != 0 && a < smallest) smallest = a;
    if (a > largest) largest = a;
    if (i >= 3 && s.power[i] == 0) out.endAmps = a;
  }
  if (scanned == 0 || !std::isfinite(smallest) || !(largest > 0)) return out;

  double ap = std::clamp(effectiveAmpPoint(storedAmpPoint), smallest, largest);
  auto valuesAt = [&](int j, double f) {
    auto lerp = [&](const auto& v) { return v[j] + f * (v[j + 1] - v[j]); };
    AmpPointValues::At at;
    at.ampPoint = ap;
    if (f == 0) {
      at.rpm = s.rpm[j];
      at.time = s.time[j];
      at.torque = s.torque[j];
      at.power = s.power[j];
      at.efficiency = s.efficiency[j];
    } else {
      at.rpm = lerp(s.rpm);
      at.time = lerp(s.time);
      at.torque = lerp(s.torque);
      at.power = lerp(s.power);
      at.efficiency = lerp(s.efficiency);
    }
    return at;
  };
  for (int j = 1; j <= scanned; ++j) {
    const double a0 = s.amps[j];
    if (a0 == ap) {
      out.at = valuesAt(j, 0);
      return out;
    }
    if (j == scanned) break;
    const double a1 = s.amps[j + 1];
    if (a0 != 0 && a1 != 0 && ((a0 <= ap && ap <= a1) || (a1 <= ap && ap <= a0))) {
      out.at = valuesAt(j, (ap - a0) / (a1 - a0));
      return out;
    }
  }
  return out;
}

std::string tableName(const std::string& name, const TextMetrics& metrics) {
  std::string out = name;
  // Cut so that at least one space is left before the next column.
  while (!out.empty() && metrics.width(out + " ", kTableFont) > kTableNameWidth) utf8PopBack(out);
  while (metrics.width(out + " ", kTableFont) <= kTableNameWidth) out += ' ';
  return out;
}

namespace {

std::vector<std::string> RowCells(const CompareSet& s, double storedAmpPoint, TorqueUnit unit) {
  const bool nmm = unit == TorqueUnit::Nmm;
  std::vector<std::string> c(kGridColumns);
  c[kColName] = s.name;
  c[kColMaxPower] = formatMask(s.maxPower, "0##.0");
  c[kColRpmAtMaxPower] = formatMask(s.rpmAtMaxPower, "0#,##0");
  c[kColTimeAtMaxPower] = formatMask(s.timeAtMaxPower, "0.0");
  c[kColMaxRpm] = formatMask(s.maxRpm, "##,###");
  c[kColMaxRpmTime] = formatMask(s.maxRpmTime, "#.0");
  c[kColMaxTorque] =
      nmm ? formatMask(s.maxTorque * 98.0, "###.#0  Nmm") : formatMask(s.maxTorque * 1000.0, "####.0 gr/cm");
  c[kColMaxEfficiency] = formatMask(s.maxEfficiency, "##.0%");
  c[kColRpmAtMaxEfficiency] = formatMask(s.rpmAtMaxEfficiency, "##,###");
  const AmpPointValues v = valuesAtAmpPoint(s, storedAmpPoint);
  if (v.at) {
    // Nothing is read at the amp point of a set with no current curve.
    const auto& a = *v.at;
    if (nmm) {
      const double t = a.torque * 98;
      c[kColTorqueAtAmps] = formatMask(t, t > 99 ? "###.#0" : "##.#0");
    } else {
      const double t = a.torque * 1000;
      c[kColTorqueAtAmps] = formatMask(t, t > 999 ? "####." : "0##.0");
    }
    c[kColRpmAtAmps] = formatMask(a.rpm, "0#,###");
    c[kColTimeAtAmps] = formatMask(a.time, "0.#0");
    c[kColWattsAtAmps] = formatMask(a.power, "0##.#0");
    c[kColEfficiencyAtAmps] = formatMask(a.efficiency, "0#.0%");
  }
  c[kColEndAmps] = formatMask(v.endAmps, "###.0");
  return c;
}

}  // namespace

NumericalGrid BuildNumericalGrid(const std::vector<CompareSet>& sets, double storedAmpPoint,
                                 TorqueUnit unit) {
  NumericalGrid g;
  g.ampPointCaption = ct::kGridAt + formatMask(effectiveAmpPoint(storedAmpPoint), "00") + ct::kGridAmps;
  g.heads.assign(std::begin(ct::kGridHeads), std::end(ct::kGridHeads));
  for (const CompareSet& s : sets) g.cells.push_back(RowCells(s, storedAmpPoint, unit));
  return g;
}

std::string BuildNumericalTable(const std::vector<CompareSet>& sets, double storedAmpPoint, TorqueUnit unit,
                                const TextMetrics& metrics) {
  std::string text = "\n";
  text += ct::kTableHeading;
  text +=
      ct::kTableAt + formatMask(effectiveAmpPoint(storedAmpPoint), "00") + ct::kTableAmps + ct::kTableColumns;
  text += "\n";
  for (const CompareSet& s : sets) {
    const std::vector<std::string> c = RowCells(s, storedAmpPoint, unit);
    // The fields in one line, as the table has always been laid out.
    std::string line = "  " + tableName(s.name, metrics);
    line += c[kColMaxPower] + ct::kAt + c[kColRpmAtMaxPower] + ct::kAt + c[kColTimeAtMaxPower] + ct::kGap;
    line += c[kColMaxRpm] + ct::kAt + c[kColMaxRpmTime] + ct::kGap;
    line += c[kColMaxTorque] + ct::kGap;
    line += c[kColMaxEfficiency] + ct::kAt + c[kColRpmAtMaxEfficiency] + ct::kGap;
    line += c[kColRpmAtAmps] + ct::kGap + c[kColTimeAtAmps] + " " + c[kColTorqueAtAmps] + " " +
            c[kColWattsAtAmps] + ct::kGap + c[kColEfficiencyAtAmps] + " ";
    line += c[kColEndAmps];
    text += line + "\n";
  }
  return text;
}

}  // namespace rotalyx
