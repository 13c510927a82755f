#pragma once
// How a setting's value is stored and read back. The writer decides the kind
// from the value itself: numbers, Booleans and text that reads as a number are
// stored as 32-bit integers, every other text trimmed of spaces. Readers treat
// an empty value and an empty text alike as "missing".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace rotalyx {

// True for text that reads as a number as a whole (surrounding spaces
// allowed): optional sign, digits with at most one '.', optional exponent.
bool isNumericText(std::string_view text);

// The stored form of a value. Numeric text becomes the nearest integer (halves
// to even); numeric text beyond the 32-bit range stays text, so nothing typed
// is lost to an overflow. Other text is trimmed.
SettingValue storedSettingValue(const SettingValue& value);
SettingValue settingFromText(std::string_view text);
SettingValue settingFromNumber(double number);  // nearest integer, clamped
SettingValue settingFromBool(bool flag);        // -1 true, 0 false

// Missing: empty, or an empty text.
bool isMissingSetting(const SettingValue& value);
// An integer value, or a text holding a whole number (a backend that hands
// back text); std::nullopt otherwise.
std::optional<int32_t> settingInteger(const SettingValue& value);
// A text value as stored; an integer as its decimal text; "" when empty.
std::string settingText(const SettingValue& value);

}  // namespace rotalyx
