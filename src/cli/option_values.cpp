#include "cli/option_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/command.h"

namespace rotalyx::cli {

const std::string* ParsedArgs::value(const std::string& option) const {
  auto it = values.find(option);
  return it == values.end() ? nullptr : &it->second;
}

double ParsedArgs::voltage() const {
  const std::string* v = value("--voltage");
  return v ? voltageOption(*v) : 5.0;
}

TorqueUnit ParsedArgs::torque() const {
  const std::string* v = value("--torque");
  return v ? torqueOption(*v) : TorqueUnit::Grams;
}

bool ParsedArgs::aluminumFlywheel() const {
  const std::string* v = value("--flywheel");
  return !v || aluminumFlywheelOption(*v);
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flagOptions) {
  auto takes = [](const std::vector<std::string>& options, const std::string& arg) {
    return std::find(options.begin(), options.end(), arg) != options.end();
  };
  ParsedArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (takes(flagOptions, arg)) {
      parsed.flags.insert(arg);
    } else if (takes(valueOptions, arg)) {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      parsed.values[arg] = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option \"" + arg + "\""};
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return parsed;
}

bool parseDecimal(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  double read = 0;
  auto [stop, ec] = std::from_chars(text.data(), end, read);
  // "nan" and "inf" read as numbers but are none: refused before any
  // comparison or conversion sees them.
  if (ec != std::errc() || stop != end || text.empty() || !std::isfinite(read)) return false;
  value = read;
  return true;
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
