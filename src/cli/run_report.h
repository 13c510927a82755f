#pragma once
// The numbers of one calculated run as JSON or CSV, shared by the commands
// that calculate a run (raw, curves, capture). Numbers use a '.' decimal
// point and 9 significant digits whatever the locale.

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "calc/units.h"

namespace rotalyx::cli {

// A number rounded to 9 significant digits (non-finite values become null).
nlohmann::json number9(double value);

// The run as one JSON object: sampleCount, dataVoltage, flywheelFactor,
// rpmCoefficients, the maxima, powerFactors, the sheet values and timing
// advice, resultsPage, curves, raw (only when rawSnapshot is given: the raw
// rows i = 1..rawCount of that snapshot) and messages.
nlohmann::json runReportJson(const TestArrays& arrays, TorqueUnit unit, const std::vector<Message>& messages,
                             const TestArrays* rawSnapshot = nullptr, int rawCount = 0);

// Why a live run gives no result, or nullopt when it does: fewer pairs than
// kFewestPairs, the fit's error among the run's messages, or a run that
// shows no speed at all (every RPM byte 0, or numbers that are not finite).
std::optional<std::string> uncalculatedRun(const TestArrays& arrays, int pairs,
                                           const std::vector<Message>& messages);

// Writes JSON with the 9-digit numbers as they are (no trailing noise).
void printJson(std::ostream& out, const nlohmann::json& value);

// The summary (key,value rows) then the 0.1 s table with a header row.
void printRunReportCsv(std::ostream& out, const TestArrays& arrays, TorqueUnit unit,
                       const std::vector<Message>& messages);

}  // namespace rotalyx::cli
