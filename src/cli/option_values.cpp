#include "cli/option_values.h"

#include <charconv>

#include "cli/command.h"

namespace rotalyx::cli {

bool parseDecimal(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end && !text.empty();
}

double voltageOption(const std::string& text) {
  double v = 0;
  if (!parseDecimal(text, v) || !(v >= 3.0 && v <= 7.25))
    throw UsageError{"--voltage must be a number from 3.00 to 7.25, not \"" + text + "\""};
  return v;
}

TorqueUnit torqueOption(const std::string& text) {
  if (text == "grams") return TorqueUnit::Grams;
  if (text == "Nmm") return TorqueUnit::Nmm;
  throw UsageError{"--torque must be grams or Nmm, not \"" + text + "\""};
}

bool aluminumFlywheelOption(const std::string& text) {
  if (text == "aluminum") return true;
  if (text == "steel") return false;
  throw UsageError{"--flywheel must be aluminum or steel, not \"" + text + "\""};
}

}  // namespace rotalyx::cli
