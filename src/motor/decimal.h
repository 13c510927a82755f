#pragma once
// Numbers in the motor texts: fixed decimals with a '.' point whatever the
// locale (a Qt program takes the user's locale for printf).

#include <charconv>
#include <cmath>
#include <string>

namespace rotalyx::motor {

inline std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0.00"
  return s;
}

}  // namespace rotalyx::motor
