#pragma once
// The option values several rotalyx-data commands share. Numbers are read
// with '.' as the decimal point whatever the locale, and a value that is not
// allowed is a UsageError naming the option.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/units.h"

namespace rotalyx::cli {

// A command's arguments sorted out: the options it takes with a value, the
// flags it takes alone, and the positional arguments in order. An option the
// command does not take, or one without its value, is a UsageError.
struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // the last one given wins
  std::set<std::string> flags;

  bool has(const std::string& flag) const { return flags.count(flag) != 0; }
  // The option's value, or nullptr when it was not given.
  const std::string* value(const std::string& option) const;
  // The shared options, checked, or their defaults when not given:
  // --voltage 5, --torque grams, --flywheel aluminum (true).
  double voltage() const;
  TorqueUnit torque() const;
  bool aluminumFlywheel() const;
};
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flagOptions = {});

// A whole text that is a finite decimal number; false for anything else
// ("nan" and "inf" included), leaving value as it was.
bool parseDecimal(const std::string& text, double& value);
// --voltage: 3.00 to 7.25.
double voltageOption(const std::string& text);
// --torque: grams or Nmm.
TorqueUnit torqueOption(const std::string& text);
// --flywheel: aluminum (true) or steel (false).
bool aluminumFlywheelOption(const std::string& text);

}  // namespace rotalyx::cli
