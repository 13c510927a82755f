#include "settings/settings_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/numeric.h"

namespace rotalyx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isNumericText(std::string_view text) {
  std::string t = trimSpaces(text);
  std::size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    if (isDigit(t[i])) {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    bool expDigits = false;
    while (i < n && isDigit(t[i])) {
      expDigits = true;
      ++i;
    }
    if (!expDigits) return false;
  }
  return i == n;
}

SettingValue settingFromNumber(double number) { return SettingValue{toInteger32(number)}; }

SettingValue settingFromBool(bool flag) { return SettingValue{int32_t{flag ? -1 : 0}}; }

SettingValue settingFromText(std::string_view text) {
  if (isNumericText(text)) {
    double v = std::strtod(trimSpaces(text).c_str(), nullptr);
    double r = roundHalfEven(v);
    if (std::isfinite(r) && r >= std::numeric_limits<int32_t>::min() &&
        r <= std::numeric_limits<int32_t>::max())
      return SettingValue{static_cast<int32_t>(r)};
  }
  return SettingValue{trimSpaces(text)};
}

SettingValue storedSettingValue(const SettingValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return settingFromText(*s);
  return value;
}

bool isMissingSetting(const SettingValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const auto* s = std::get_if<std::string>(&value)) return s->empty();
  return false;
}

std::optional<int32_t> settingInteger(const SettingValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return *i;
  if (const auto* s = std::get_if<std::string>(&value)) {
    std::string t = trimSpaces(*s);
    int32_t out = 0;
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    if (ec == std::errc() && p == e && b != e) return out;
  }
  return std::nullopt;
}

std::string settingText(const SettingValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  return "";
}

}  // namespace rotalyx
