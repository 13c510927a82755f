#include "base/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rotalyx {
namespace {

TEST(Numeric, WholeNumberConversionRoundsHalfToEven) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(-3.5), -4);
  EXPECT_EQ(roundHalfEven(2.4999), 2);
  EXPECT_EQ(roundHalfEven(149.6), 150);
  EXPECT_EQ(toInteger16(40000), 32767);
  EXPECT_EQ(toInteger16(-40000), -32768);
  EXPECT_EQ(toInteger16(std::nan("")), 0);
  EXPECT_EQ(toInteger16(0.5), 0);
  EXPECT_EQ(toInteger32(1.5), 2);
  EXPECT_EQ(toInteger32(1e12), std::numeric_limits<int32_t>::max());
}

TEST(Numeric, IntFloorsFixTruncates) {
  EXPECT_EQ(intFloor(-1.5), -2);
  EXPECT_EQ(intFloor(1.9), 1);
  EXPECT_EQ(fixTrunc(-1.5), -1);
  EXPECT_EQ(fixTrunc(1.9), 1);
}

TEST(Numeric, IntegerDivisionRoundsOperandsFirst) {
  int64_t q = 0;
  ASSERT_TRUE(integerDivide(124, 50, q));
  EXPECT_EQ(q, 2);
  ASSERT_TRUE(integerDivide(149.6, 50, q));  // 150 \ 50
  EXPECT_EQ(q, 3);
  ASSERT_TRUE(integerDivide(7.5, 2.5, q));  // 8 \ 2
  EXPECT_EQ(q, 4);
  ASSERT_TRUE(integerDivide(-7, 2, q));  // toward zero
  EXPECT_EQ(q, -3);
  EXPECT_FALSE(integerDivide(5, 0.4, q));  // 0.4 rounds to 0
  EXPECT_FALSE(integerDivide(std::nan(""), 3, q));
}

TEST(Numeric, ReadNumberIsLenient) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5abc", 12.5},
      {"abc", 0},
      {"", 0},
      {"   42", 42},
      {"-3.25", -3.25},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1e3", 1000},
      {"1e", 1},
      {"2E-2x", 0.02},
      {"12 34", 12},
      {"-", 0},
      {" 6.00 V", 6},
      {"1,5", 1},
      {"1e999", std::numeric_limits<double>::max()},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numeric, FormatMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* text;
  } cases[] = {
      {0, "###", ""},
      {1234.5, "##,###", "1,235"},
      {1234567, "#,##0", "1,234,567"},
      {34.3, "###.#0 Nmm", "34.30 Nmm"},
      {350, "###0 gm/cm", "350 gm/cm"},
      {0, "###0 gm/cm", "0 gm/cm"},
      {0.5, "#.0", ".5"},
      {0, "#.0", ".0"},
      {6.3, "#.00", "6.30"},
      {0.6534, "##.0%", "65.3%"},
      {0.0523, "#0.00%", "5.23%"},
      {7, "0###", "0007"},
      {12345, "0###", "12345"},
      {5, "00", "05"},
      {5.5, "0##.0", "005.5"},
      {-3.25, "###.0", "-3.3"},
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {2.145, "#.00", "2.15"},
      {12, "0.#", "12."},
      {12.34, "0.#", "12.3"},
      {1234, "####.", "1234."},
      {1234, "####.0", "1234.0"},
      {5.0, "###.##", "5."},
      {5.1, "###.##", "5.1"},
      {64, "##k", "64k"},
      {123456, "##k", "123456k"},
      {999.96, "###.0", "1000.0"},
      {0.04, "#.0", ".0"},
      {-0.04, "#.0", ".0"},
      {123.6, "###.0", "123.6"},
      {61.5, "####.0 gr/cm", "61.5 gr/cm"},
      {0.0001, "0.00", "0.00"},
      {1e20, "0", "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMask(c.value, c.mask), c.text) << c.value << " / " << c.mask;
}

TEST(Numeric, FormatMaskOfSingleUsesTheStoredValue) {
  EXPECT_EQ(formatMask(2.145f, "#.00"), "2.14");
  EXPECT_EQ(formatMask(2.145, "#.00"), "2.15");
  EXPECT_EQ(formatMask(0.35f * 98, "###.#0 Nmm"), "34.30 Nmm");
  EXPECT_EQ(formatMask(std::nanf(""), "###.0"), "NaN");
  EXPECT_EQ(formatMask(-std::numeric_limits<double>::infinity(), "###.0"), "-Inf");
}

TEST(Numeric, NumberText) {
  EXPECT_EQ(numberText(1.0f), "1");
  EXPECT_EQ(numberText(0.5f), "0.5");
  EXPECT_EQ(numberText(0.1f), "0.1");  // 7 digits hide the binary tail
  EXPECT_EQ(numberText(static_cast<double>(0.1f)), "0.100000001490116");
  EXPECT_EQ(numberText(1234567.0f), "1234567");
  EXPECT_EQ(numberText(12345678.0f), "1.234568E+07");
  EXPECT_EQ(numberText(0.0001f), "0.0001");
  EXPECT_EQ(numberText(0.00001f), "1E-05");
  EXPECT_EQ(numberText(-2.25), "-2.25");
  EXPECT_EQ(numberText(100.0), "100");
  EXPECT_EQ(numberText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(numberText(-0.0), "0");
  EXPECT_EQ(numberText(9.5f * 100.0f), "950");
  EXPECT_EQ(numberText(0.8234f * 100.0f), "82.34");
  EXPECT_EQ(numberTextSpaced(1.0f), " 1");
  EXPECT_EQ(numberTextSpaced(0.0), " 0");
  EXPECT_EQ(numberTextSpaced(-1.0), "-1");
}

TEST(Numeric, WholeNumbersFormatLikeDoubles) {
  EXPECT_EQ(formatMask(7, "0###"), "0007");
  EXPECT_EQ(formatMask(int16_t{6298} / 10.0, "####"), "630");
  EXPECT_EQ(formatMask(int64_t{1234567}, "#,##0"), "1,234,567");
  EXPECT_EQ(numberText(int16_t{-12}), "-12");
  EXPECT_EQ(numberTextSpaced(25529), " 25529");
}

TEST(Numeric, TrimRemovesSpacesOnly) {
  EXPECT_EQ(trimSpaces("  a b \t "), "a b \t");
  EXPECT_EQ(trimLeft("  x "), "x ");
  EXPECT_EQ(trimRight("  x "), "  x");
  EXPECT_EQ(trimSpaces("   "), "");
}

}  // namespace
}  // namespace rotalyx
