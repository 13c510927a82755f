#include "cli/run_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "calc/messages.h"
#include "calc/results.h"
#include "dyno/pairs_file.h"

namespace rotalyx::cli {

namespace {

std::string text9(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return buf;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> uncalculatedRun(const TestArrays& a, int pairs,
                                           const std::vector<Message>& messages) {
  if (pairs < kFewestPairs)
    return std::to_string(pairs) + (pairs == 1 ? " sample pair" : " sample pairs") +
           " is too few to calculate a run (at least " + std::to_string(kFewestPairs) + ")";
  for (const Message& m : messages)
    if (m.title == calc_text::kFitErrorTitle) return m.title + ": " + m.text;
  if (!(std::isfinite(a.maxRpm) && a.maxRpm > 0) || !std::isfinite(a.maxPower))
    return "the run shows no speed to calculate from (every RPM reading 0 or the numbers out of range)";
  if (std::optional<std::string> why = UnphysicalResultReason(a)) return "the run has no result: " + *why;
  return std::nullopt;
}

nlohmann::json number9(double value) {
  if (!std::isfinite(value)) return nullptr;
  // Rounded through its 9-digit text, so the JSON shows those digits only.
  return std::strtod(text9(value).c_str(), nullptr);
}

nlohmann::json runReportJson(const TestArrays& a, TorqueUnit unit, const std::vector<Message>& messages,
                             const TestArrays* rawSnapshot, int rawCount) {
  using nlohmann::json;
  const SheetValues sheet = ComputeSheetValues(a);
  const ResultsPage page = ShowResults(a, unit);
  json j;
  j["sampleCount"] = a.sampleCount;
  j["dataVoltage"] = number9(a.dataVoltage);
  j["flywheelFactor"] = number9(a.flywheelFactor);
  json coefficients = json::array();
  for (int k = 1; k <= 7; ++k) coefficients.push_back(number9(a.rpmCoefficients[k]));
  j["rpmCoefficients"] = coefficients;
  j["maxRpm"] = number9(a.maxRpm);
  j["maxRpmTime"] = number9(a.maxRpmTime);
  j["maxPower"] = number9(a.maxPower);
  j["rpmAtMaxPower"] = number9(a.rpmAtMaxPower);
  j["timeAtMaxPower"] = number9(a.timeAtMaxPower);
  j["maxTorque"] = number9(a.maxTorque);
  j["maxEfficiency"] = number9(a.maxEfficiency);
  j["rpmAtMaxEfficiency"] = number9(a.rpmAtMaxEfficiency);
  j["powerFactors"] =
      json::array({number9(a.powerFactors[1]), number9(a.powerFactors[2]), number9(a.powerFactors[3])});
  j["outputPowerFactor"] = sheet.outputPowerFactor;
  j["inputPowerFactor"] = sheet.inputPowerFactor;
  j["averageEfficiency"] = number9(sheet.averageEfficiency);
  j["timingAdvice"] = sheet.timingAdvice;
  j["resultsPage"] = json{
      {"txtPwrFactors", page.txtPwrFactors},
      {"barMaximum", page.barMaximum},
      {"barValues",
       json::array({number9(page.barValues[0]), number9(page.barValues[1]), number9(page.barValues[2])})},
      {"txtGenMotorInfo", page.txtGenMotorInfo},
  };
  json curves = json::array();
  const int count = std::min<int>(std::max<int>(a.sampleCount, 0), kArraySize - 1);
  for (int i = 1; i <= count; ++i) {
    curves.push_back(json{{"i", i},
                          {"time", number9(a.curveTime[i])},
                          {"rpm", number9(a.rpmCurve[i])},
                          {"amps", number9(a.ampsCurve[i])},
                          {"ampsRef", number9(a.ampsCurveRef[i])},
                          {"torque", number9(a.torqueCurve[i])},
                          {"power", number9(a.powerCurve[i])},
                          {"efficiency", number9(a.efficiencyCurve[i])}});
  }
  j["curves"] = curves;
  if (rawSnapshot) {
    json raw = json::array();
    const TestArrays& r = *rawSnapshot;
    const int n = std::min<int>(std::max(rawCount, 0), kArraySize - 1);
    for (int i = 1; i <= n; ++i) {
      raw.push_back(json{{"i", i},
                         {"rpmRaw", r.rpmRaw[i]},
                         {"ampsRaw", r.ampsRaw[i]},
                         {"rpmTime", number9(r.rpmTime[i])},
                         {"ampsTime", number9(r.ampsTime[i])},
                         {"rpmSmoothed", number9(r.rpmSmoothed[i])}});
    }
    j["raw"] = raw;
  }
  json list = json::array();
  for (const Message& m : messages) list.push_back(json{{"title", m.title}, {"text", m.text}});
  j["messages"] = list;
  return j;
}

void printJson(std::ostream& out, const nlohmann::json& value) { out << value.dump(2) << "\n"; }

void printRunReportCsv(std::ostream& out, const TestArrays& a, TorqueUnit unit,
                       const std::vector<Message>& messages) {
  const SheetValues sheet = ComputeSheetValues(a);
  const ResultsPage page = ShowResults(a, unit);
  auto row = [&](const std::string& key, const std::string& value) {
    out << csvField(key) << "," << csvField(value) << "\n";
  };
  out << "key,value\n";
  row("sampleCount", std::to_string(a.sampleCount));
  row("dataVoltage", text9(a.dataVoltage));
  row("flywheelFactor", text9(a.flywheelFactor));
  for (int k = 1; k <= 7; ++k) row("rpmCoefficient" + std::to_string(k), text9(a.rpmCoefficients[k]));
  row("maxRpm", text9(a.maxRpm));
  row("maxRpmTime", text9(a.maxRpmTime));
  row("maxPower", text9(a.maxPower));
  row("rpmAtMaxPower", text9(a.rpmAtMaxPower));
  row("timeAtMaxPower", text9(a.timeAtMaxPower));
  row("maxTorque", text9(a.maxTorque));
  row("maxEfficiency", text9(a.maxEfficiency));
  row("rpmAtMaxEfficiency", text9(a.rpmAtMaxEfficiency));
  for (int k = 1; k <= 3; ++k) row("powerFactor" + std::to_string(k), text9(a.powerFactors[k]));
  row("outputPowerFactor", std::to_string(sheet.outputPowerFactor));
  row("inputPowerFactor", std::to_string(sheet.inputPowerFactor));
  row("averageEfficiency", text9(sheet.averageEfficiency));
  row("timingAdvice", sheet.timingAdvice);
  for (int k = 0; k < 3; ++k) row("txtPwrFactors" + std::to_string(k), page.txtPwrFactors[k]);
  row("barMaximum", std::to_string(page.barMaximum));
  for (int k = 0; k < 3; ++k) row("barValue" + std::to_string(k), text9(page.barValues[k]));
  for (int k = 0; k < 4; ++k) row("txtGenMotorInfo" + std::to_string(k), page.txtGenMotorInfo[k]);
  for (const Message& m : messages) row("message", m.title + ": " + m.text);
  out << "\n";
  out << "i,time,rpm,amps,ampsRef,torque,power,efficiency\n";
  const int count = std::min<int>(std::max<int>(a.sampleCount, 0), kArraySize - 1);
  for (int i = 1; i <= count; ++i) {
    out << i << "," << text9(a.curveTime[i]) << "," << text9(a.rpmCurve[i]) << "," << text9(a.ampsCurve[i])
        << "," << text9(a.ampsCurveRef[i]) << "," << text9(a.torqueCurve[i]) << "," << text9(a.powerCurve[i])
        << "," << text9(a.efficiencyCurve[i]) << "\n";
  }
}

}  // namespace rotalyx::cli
