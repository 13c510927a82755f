#include "base/numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace rotalyx {

double roundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  // nearbyint follows the default rounding mode, which is to-nearest-even.
  return std::nearbyint(x);
}

namespace {

template <typename T>
T clampedWhole(double x) {
  if (std::isnan(x)) return 0;
  double r = roundHalfEven(x);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

}  // namespace

int16_t toInteger16(double x) { return clampedWhole<int16_t>(x); }
int32_t toInteger32(double x) { return clampedWhole<int32_t>(x); }

double intFloor(double x) { return std::floor(x); }
double fixTrunc(double x) { return std::trunc(x); }

bool integerDivide(double a, double b, int64_t& quotient) {
  double ra = roundHalfEven(a);
  double rb = roundHalfEven(b);
  if (!std::isfinite(ra) || !std::isfinite(rb) || rb == 0) return false;
  double q = std::trunc(ra / rb);
  if (q >= 9.2e18 || q <= -9.2e18) return false;
  quotient = static_cast<int64_t>(q);
  return true;
}

double readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string number;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  // An exponent counts only when at least one digit follows it ("1e" is 1).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exponent += text[j++];
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  if (number.front() == '.') number.insert(number.begin(), '0');
  double value = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as the largest finite number, too small as 0: never inf.
    bool large = number.find("e-") == std::string::npos;
    value = large ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

// ---------------------------------------------------------------- masks

namespace {

struct MaskToken {
  enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
  std::string text;  // for literals
};

std::vector<MaskToken> tokenize(std::string_view mask) {
  std::vector<MaskToken> out;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    switch (c) {
      case '0':
        out.push_back({MaskToken::Zero, {}});
        break;
      case '#':
        out.push_back({MaskToken::Hash, {}});
        break;
      case '.':
        out.push_back({MaskToken::Point, {}});
        break;
      case ',':
        out.push_back({MaskToken::Comma, {}});
        break;
      case '%':
        out.push_back({MaskToken::Percent, {}});
        break;
      case '\\':
        if (i + 1 < mask.size()) out.push_back({MaskToken::Literal, std::string(1, mask[++i])});
        break;
      case '"': {
        std::size_t end = mask.find('"', i + 1);
        if (end == std::string_view::npos) end = mask.size();
        out.push_back({MaskToken::Literal, std::string(mask.substr(i + 1, end - i - 1))});
        i = end;
        break;
      }
      default:
        out.push_back({MaskToken::Literal, std::string(1, c)});
        break;
    }
  }
  return out;
}

bool isDigitToken(const MaskToken& t) { return t.kind == MaskToken::Zero || t.kind == MaskToken::Hash; }

// Rounds |value| half away from zero to `decimals` places on its
// 15-significant-digit decimal form. Gives the integer digits (no leading
// zeros, empty for 0) and exactly `decimals` fraction digits.
void roundDecimal(double magnitude, int decimals, std::string& intDigits, std::string& fracDigits) {
  intDigits.clear();
  fracDigits.assign(static_cast<std::size_t>(decimals), '0');
  if (magnitude == 0) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, buf + 16);
  int exp10 = std::atoi(buf + 17);
  // value = 0.d1d2...d15 x 10^(exp10+1)
  int pointPos = exp10 + 1;  // digits before the decimal point
  int keep = pointPos + decimals;
  if (keep < 0) return;
  std::string kept;
  bool roundUp = false;
  if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else {
    kept = digits.substr(0, static_cast<std::size_t>(keep));
    roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
  }
  if (roundUp) {
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      ++kept[static_cast<std::size_t>(k)];
    } else {
      kept.insert(kept.begin(), '1');
      ++pointPos;
    }
  }
  // Split at the point: kept holds pointPos integer digits then decimals.
  int intCount = static_cast<int>(kept.size()) - decimals;
  if (intCount > 0) {
    intDigits = kept.substr(0, static_cast<std::size_t>(intCount));
    fracDigits = kept.substr(static_cast<std::size_t>(intCount));
  } else {
    fracDigits = std::string(static_cast<std::size_t>(-intCount), '0') + kept;
  }
  std::size_t nz = intDigits.find_first_not_of('0');
  intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

std::string nonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Inf" : "Inf";
}

}  // namespace

std::string formatMask(double value, std::string_view mask) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::vector<MaskToken> tokens = tokenize(mask);

  std::size_t pointAt = tokens.size();
  bool percent = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == MaskToken::Point && pointAt == tokens.size()) pointAt = i;
    if (tokens[i].kind == MaskToken::Percent) percent = true;
  }
  // forcedWidth: integer places from the first '0' place to the point.
  int intPlaces = 0, decimals = 0, forcedWidth = 0;
  bool grouping = false, seenIntDigit = false;
  for (std::size_t i = 0; i < pointAt; ++i) {
    if (isDigitToken(tokens[i])) {
      ++intPlaces;
      seenIntDigit = true;
      if (forcedWidth > 0 || tokens[i].kind == MaskToken::Zero) ++forcedWidth;
    } else if (tokens[i].kind == MaskToken::Comma && seenIntDigit) {
      grouping = true;
    }
  }
  for (std::size_t i = pointAt + 1; i < tokens.size(); ++i)
    if (isDigitToken(tokens[i])) ++decimals;

  double v = percent ? value * 100 : value;
  std::string intDigits, fracDigits;
  roundDecimal(std::fabs(v), decimals, intDigits, fracDigits);
  bool negative = v < 0 && (!intDigits.empty() || fracDigits.find_first_not_of('0') != std::string::npos);

  if (static_cast<int>(intDigits.size()) < forcedWidth)
    intDigits.insert(intDigits.begin(), static_cast<std::size_t>(forcedWidth) - intDigits.size(), '0');

  // Trailing '#' decimal places drop their trailing zeros.
  std::vector<bool> showFrac(static_cast<std::size_t>(decimals), true);
  {
    int d = decimals - 1;
    for (std::size_t i = tokens.size(); i-- > pointAt + 1;) {
      if (!isDigitToken(tokens[i])) continue;
      if (tokens[i].kind == MaskToken::Hash && fracDigits[static_cast<std::size_t>(d)] == '0') {
        showFrac[static_cast<std::size_t>(d)] = false;
        --d;
      } else {
        break;
      }
    }
  }

  std::string out;
  if (negative) out += '-';
  // Integer part. With grouping the whole grouped number goes where the first
  // digit place stands; otherwise digits fill the places from the right and
  // surplus digits go into the first place.
  std::string grouped = grouping ? groupThousands(intDigits) : intDigits;
  int slot = 0;
  int surplus = static_cast<int>(intDigits.size()) - intPlaces;
  for (std::size_t i = 0; i < pointAt; ++i) {
    const MaskToken& t = tokens[i];
    if (isDigitToken(t)) {
      if (grouping) {
        if (slot == 0) out += grouped;
      } else if (surplus >= 0) {
        if (slot == 0)
          out += intDigits.substr(0, static_cast<std::size_t>(surplus) + 1);
        else
          out += intDigits[static_cast<std::size_t>(surplus + slot)];
      } else if (slot + surplus >= 0) {
        out += intDigits[static_cast<std::size_t>(slot + surplus)];
      }
      ++slot;
    } else if (t.kind == MaskToken::Comma) {
      if (!seenIntDigit) out += ',';
    } else if (t.kind == MaskToken::Percent) {
      out += '%';
    } else if (t.kind == MaskToken::Literal) {
      out += t.text;
    }
  }
  if (intPlaces == 0 && !intDigits.empty() && pointAt < tokens.size()) out += intDigits;
  if (pointAt < tokens.size()) {
    out += '.';
    int d = 0;
    for (std::size_t i = pointAt + 1; i < tokens.size(); ++i) {
      const MaskToken& t = tokens[i];
      if (isDigitToken(t)) {
        if (showFrac[static_cast<std::size_t>(d)]) out += fracDigits[static_cast<std::size_t>(d)];
        ++d;
      } else if (t.kind == MaskToken::Percent) {
        out += '%';
      } else if (t.kind == MaskToken::Literal) {
        out += t.text;
      } else if (t.kind == MaskToken::Comma) {
        out += ',';
      } else if (t.kind == MaskToken::Point) {
        out += '.';
      }
    }
  }
  return out;
}

std::string formatMask(float value, std::string_view mask) {
  // A double holds a float exactly, so the 15-digit form is that of the
  // float's own value.
  return formatMask(static_cast<double>(value), mask);
}

// ---------------------------------------------------------------- number text

namespace {

std::string generalText(double v, int precision) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", precision, v);
  std::string s = buf;
  std::size_t e = s.find('e');
  if (e != std::string::npos) {
    // "1.5e+07" -> "1.5E+07"
    s[e] = 'E';
  }
  return s;
}

}  // namespace

std::string numberText(float value) { return generalText(static_cast<double>(value), 7); }
std::string numberText(double value) { return generalText(value, 15); }

std::string numberTextSpaced(float value) {
  std::string s = numberText(value);
  return s.front() == '-' ? s : " " + s;
}
std::string numberTextSpaced(double value) {
  std::string s = numberText(value);
  return s.front() == '-' ? s : " " + s;
}

std::string trimLeft(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string trimRight(std::string_view text) {
  std::size_t i = text.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string trimSpaces(std::string_view text) { return trimLeft(trimRight(text)); }

}  // namespace rotalyx
