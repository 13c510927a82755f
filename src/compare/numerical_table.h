#pragma once
// The comparison window's numerical table: each data set's maxima and its
// values at the amp point ("Compare Screen Amp Point Setting").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/text_metrics.h"
#include "calc/units.h"
#include "compare/compare_sets.h"

namespace rotalyx {

// The name column is this wide (twips, verdana 8).
inline constexpr double kTableNameWidth = 1500;

struct AmpPointValues {
  // Empty when the set has no current curve to read at the amp point.
  struct At {
    double ampPoint = 0;  // the amp point used: the stored one within the set's currents
    double rpm = 0, time = 0, torque = 0, power = 0, efficiency = 0;
  };
  std::optional<At> at;
  double endAmps = 0;  // the current at the last scanned point (from 3) with no power
};

// The stored amp point (0 counts as 26 A) cut into the set's current range,
// and the set's values there, interpolated between the two points whose
// currents enclose it. The scan stops where the next current is 0 and at the
// set's last point.
AmpPointValues valuesAtAmpPoint(const CompareSet& set, double storedAmpPoint);

// The amp point the table heads with: the stored one, 0 counting as 26.
double effectiveAmpPoint(double storedAmpPoint);

// The table's fields, one column each, as the window's grid shows them: the
// whole name, then each figure exactly as its mask gives it (empty where a
// set has no current curve to read at the amp point).
enum GridColumn {
  kColName,
  kColMaxPower,
  kColRpmAtMaxPower,
  kColTimeAtMaxPower,
  kColMaxRpm,
  kColMaxRpmTime,
  kColMaxTorque,
  kColMaxEfficiency,
  kColRpmAtMaxEfficiency,
  kColRpmAtAmps,
  kColTimeAtAmps,
  kColTorqueAtAmps,
  kColWattsAtAmps,
  kColEfficiencyAtAmps,
  kColEndAmps,
  kGridColumns
};

struct NumericalGrid {
  std::string ampPointCaption;                  // "At 26 Amps", over the amp point's columns
  std::vector<std::string> heads;               // one per column
  std::vector<std::vector<std::string>> cells;  // one row per set, one cell per column
};

NumericalGrid BuildNumericalGrid(const std::vector<CompareSet>& sets, double storedAmpPoint, TorqueUnit unit);

// The table's text: a blank line, the heading, one line per data set, each
// line ending in "\n".
std::string BuildNumericalTable(const std::vector<CompareSet>& sets, double storedAmpPoint, TorqueUnit unit,
                                const TextMetrics& metrics);

// The name cut by its last characters while it and one space are wider than
// the column (so it never runs into the next column), then padded with
// spaces up to the column's width.
std::string tableName(const std::string& name, const TextMetrics& metrics);

}  // namespace rotalyx
