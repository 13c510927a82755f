#pragma once
// The option values several rotalyx-data commands share. Numbers are read
// with '.' as the decimal point whatever the locale, and a value that is not
// allowed is a UsageError naming the option.

#include <string>

#include "calc/units.h"

namespace rotalyx::cli {

// A whole text that is a decimal number; false for anything else.
bool parseDecimal(const std::string& text, double& value);
// --voltage: 3.00 to 7.25.
double voltageOption(const std::string& text);
// --torque: grams or Nmm.
TorqueUnit torqueOption(const std::string& text);
// --flywheel: aluminum (true) or steel (false).
bool aluminumFlywheelOption(const std::string& text);

}  // namespace rotalyx::cli
