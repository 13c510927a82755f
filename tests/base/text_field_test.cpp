#include "base/text_field.h"

#include <gtest/gtest.h>

#include <array>

namespace rotalyx {
namespace {

TEST(TextField, Cp1252RoundTripsItsCharacters) {
  const std::string text =
      "Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x93 \xC5\xA0koda \xE2\x84\xA2";  // "Café € 5 – Škoda ™"
  std::string bytes = utf8ToCp1252(text);
  EXPECT_EQ(bytes, "Caf\xE9 \x80 5 \x96 \x8Akoda \x99");
  EXPECT_EQ(cp1252ToUtf8(bytes), text);
}

TEST(TextField, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD-\xF0\x9F\x98\x80"), "?-?");  // CJK, emoji
  EXPECT_EQ(utf8ToCp1252("a\xFF"
                         "b"),
            "a?b");                                 // malformed byte
  EXPECT_EQ(utf8ToCp1252("\xC2\x81"), "?");         // C1 control U+0081
  EXPECT_EQ(cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");  // unassigned byte
}

TEST(TextField, EncodePadsAndCuts) {
  EXPECT_EQ(encodeTextField("MOTOR", 8), "MOTOR   ");
  EXPECT_EQ(encodeTextField("LONG TRACK NAME", 4), "LONG");
  EXPECT_EQ(encodeTextField("", 3), "   ");
  EXPECT_EQ(encodeTextField("\xC3\xA9t\xC3\xA9", 2), "\xE9t");  // cut counts stored bytes
  std::array<uint8_t, 6> buf{};
  buf.fill('x');
  encodeTextField("ab", buf.data(), 4);
  EXPECT_EQ(std::string(buf.begin(), buf.end()), "ab  xx");  // writes exactly the width
}

TEST(TextField, DecodeForms) {
  const uint8_t field[] = {' ', 'O', 'v', 'a', 'l', 0, 'z', ' ', 0xE9, ' '};
  EXPECT_EQ(decodeTextField(field, 5), " Oval");
  EXPECT_EQ(decodeTextFieldTrimmed(field + 6, 4), "z \xC3\xA9");
  EXPECT_EQ(decodeTrackName(field, 10), "Oval");
  const uint8_t blank[] = {' ', ' '};
  EXPECT_EQ(decodeTextFieldTrimmed(blank, 2), "");
}

}  // namespace
}  // namespace rotalyx
