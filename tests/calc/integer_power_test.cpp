// The chain's integer powers are rounded once, the same on every platform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "calc/single.h"

namespace {

using rotalyx::calc_detail::integerPower;
__extension__ typedef unsigned __int128 Exact;  // GCC's and Clang's, on every platform here

// m^k exactly in 128 bits, rounded to a double by the compiler's own
// conversion (round half to even), then scaled by 2^(e k): the correctly
// rounded x^k for x = m * 2^e.
double exactPower(std::uint64_t m, int e, int k) {
  Exact p = 1;
  for (int i = 0; i < k; ++i) p *= m;
  return std::ldexp(static_cast<double>(p), e * k);
}

TEST(IntegerPower, IsTheCorrectlyRoundedPowerOfSinglesAsTheFitUsesThem) {
  std::mt19937_64 random(20270102);
  for (int round = 0; round < 20000; ++round) {
    // A Single's 24-bit mantissa, times (like the fit's times and curve
    // times) between 1/16 and 16 s; powers up to 5, whose every bit fits in 128
    // (from the third on, more than a double holds).
    const std::uint64_t m = (random() & 0x7FFFFF) | 0x800000;
    const int e = -23 + static_cast<int>(random() % 9) - 4;
    const double x = std::ldexp(static_cast<double>(m), e);
    for (int k = 0; k <= 5; ++k) ASSERT_EQ(integerPower(x, k), exactPower(m, e, k)) << x << "^" << k;
  }
  // Shorter mantissas for the higher powers.
  for (int round = 0; round < 20000; ++round) {
    const std::uint64_t m = (random() & 0x7FF) | 0x800;
    const int e = -11 + static_cast<int>(random() % 7) - 3;
    const double x = std::ldexp(static_cast<double>(m), e);
    for (int k = 6; k <= 10; ++k) ASSERT_EQ(integerPower(x, k), exactPower(m, e, k)) << x << "^" << k;
  }
}

TEST(IntegerPower, EdgeCases) {
  EXPECT_EQ(integerPower(0.0, 0), 1.0);
  EXPECT_EQ(integerPower(7.25, 1), 7.25);
  EXPECT_EQ(integerPower(-2.0, 3), -8.0);
  EXPECT_EQ(integerPower(3.0, 33), 5559060566555523.0);  // below 2^53: exact
  EXPECT_TRUE(std::isinf(integerPower(1e200, 2)));
}

}  // namespace
