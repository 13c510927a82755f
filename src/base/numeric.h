#pragma once
// The program's number rules: whole-number conversion, Int, lenient reading of
// typed text, format masks and the decimal text of a number. Every window,
// sheet and file that turns a number into text or text into a number goes
// through here, so the figures match the stored files and printed sheets.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace rotalyx {

// Whole-number conversion: nearest integer, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double x);
// Same, clamped into the 16-bit / 32-bit range (NaN becomes 0), for the places
// that store the result in an Integer or Long.
int16_t toInteger16(double x);
int32_t toInteger32(double x);

// Int(x): the largest whole number not above x (Int(-1.5) = -2).
double intFloor(double x);
// Fix(x): truncation toward zero.
double fixTrunc(double x);
// a \ b: both operands rounded half to even first, then the quotient truncated
// toward zero. b rounding to 0 is a division by zero: returns false.
bool integerDivide(double a, double b, int64_t& quotient);

// Lenient reading of typed text: leading spaces skipped, then as many
// characters as can form a number (sign, digits, one '.', an exponent);
// anything else ends it; empty or unreadable text is 0. "12.5abc" -> 12.5.
double readNumber(std::string_view text);

// Format masks: '0' digit always shown, '#' digit shown when significant,
// ',' grouping by thousands, '.' decimal point, '%' multiplies by 100 and
// shows "%", every other character literal in place. Rounds half away from
// zero on the value's 15-significant-digit decimal form.
std::string formatMask(double value, std::string_view mask);
// For a value stored as Single: the same, on the exact value the float holds
// (a Single 2.145 is 2.14499998... and gives "2.14" with "#.00").
std::string formatMask(float value, std::string_view mask);

// Decimal text of a number as the program shows it: at most 7 significant
// digits for a Single, 15 for a double, no trailing zeros, "0.5" with a
// leading zero, exponent form only for very large or small values.
std::string numberText(float value);
std::string numberText(double value);
// The variant with a leading space for values >= 0 (" 1", "-1").
std::string numberTextSpaced(float value);
std::string numberTextSpaced(double value);

// Whole numbers (counts, 16-bit fields, sums) format as the double they equal;
// without these an int would be ambiguous between the two overloads above.
template <std::integral T>
std::string formatMask(T value, std::string_view mask) {
  return formatMask(static_cast<double>(value), mask);
}
template <std::integral T>
std::string numberText(T value) {
  return numberText(static_cast<double>(value));
}
template <std::integral T>
std::string numberTextSpaced(T value) {
  return numberTextSpaced(static_cast<double>(value));
}

// Trimming removes spaces only.
std::string trimSpaces(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

}  // namespace rotalyx
