#include "gearing/alternate_gearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace rotalyx {
namespace {

bool listed(const AlternateGearTable& t, int pinion, int spur) {
  for (const auto& r : t)
    if (!r.pitchMarker && r.pinion == pinion && r.spur == spur) return true;
  return false;
}

TEST(AlternateGearing, BothBlocksWithTheirMarkerRowsInScanOrder) {
  // Q = 3.333: band 3.3213 .. 3.3447; spurs outer, pinions inner.
  AlternateGearTable t = buildAlternateGearing(3.333, 2.5, 1);
  std::vector<std::pair<int, int>> rows;  // (spur, pinion); markers as (0, pitch)
  for (const auto& r : t)
    rows.push_back(r.pitchMarker ? std::pair{0, r.pinion} : std::pair{r.spur, r.pinion});
  std::vector<std::pair<int, int>> expected{{0, 48},   {70, 21},  {80, 24},  {90, 27},  {93, 28},  {100, 30},
                                            {0, 64},   {90, 27},  {93, 28},  {100, 30}, {103, 31}, {107, 32},
                                            {110, 33}, {113, 34}, {117, 35}, {120, 36}, {123, 37}, {127, 38}};
  EXPECT_EQ(rows, expected);
  EXPECT_DOUBLE_EQ(t[1].ratio, 70.0 / 21);
  // Rollout: 2.5 * pi / (70/21 * 1) = 2.356.
  EXPECT_DOUBLE_EQ(t[1].rollout, 2.356);
}

TEST(AlternateGearing, RatiosExactlyOnTheBandEdgesAreNotListed) {
  // Find targets whose computed band edge is exactly 100/30 (then nudge by ulps).
  const double r = 100.0 / 30;
  for (double sign : {+1.0, -1.0}) {
    double q = r / (1 + sign * 0.0035);
    bool found = false;
    for (int i = 0; i < 64 && !found; ++i) {
      double edge = sign > 0 ? q + 0.0035 * q : q - 0.0035 * q;
      if (edge == r) {
        found = true;
        break;
      }
      q = std::nextafter(q, edge < r ? 1e9 : -1e9);
    }
    ASSERT_TRUE(found);
    EXPECT_FALSE(listed(buildAlternateGearing(q, 2.5, 1), 30, 100)) << sign;
    EXPECT_TRUE(listed(buildAlternateGearing(r, 2.5, 1), 30, 100));
  }
}

TEST(AlternateGearing, ARatioOnlySixtyFourPitchGivesStartsWithItsMarker) {
  AlternateGearTable t = buildAlternateGearing(13.0, 2.5, 1);  // 130/10
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(t[0].pitchMarker);
  EXPECT_EQ(t[0].pinion, 64);
  EXPECT_EQ(t[1].spur, 130);
  EXPECT_EQ(t[1].pinion, 10);
  EXPECT_TRUE(buildAlternateGearing(50.0, 2.5, 1).empty());
}

TEST(AlternateGearing, FromTheFrameAndAsGridCells) {
  GearingForm f;
  EXPECT_FALSE(alternateGearingFromForm(f));  // still "Calc'ed"
  f.actualGearRatio = "3.333";
  f.transmissionRatio = "1.00";
  // Empty car tires: every rollout 0.000.
  auto t = alternateGearingFromForm(f);
  ASSERT_TRUE(t);
  auto cells = alternateGridCells(*t);
  ASSERT_EQ(cells.size(), t->size() + 1);
  EXPECT_EQ(cells[0], (std::array<std::string, 4>{"Pinion", "Spur", "Ratio", "Rollout"}));
  EXPECT_EQ(cells[1], (std::array<std::string, 4>{"48", "", "", ""}));
  EXPECT_EQ(cells[2], (std::array<std::string, 4>{"21", "70", "3.333", ".000"}));

  f.leftTireCar = "2.4";
  f.rightTireCar = "2.6";
  t = alternateGearingFromForm(f);
  ASSERT_TRUE(t);
  EXPECT_EQ(alternateGridCells(*t)[2][3], "2.356");  // 2.5 * pi / 3.333
}

// The pairs give the ratio before the transmission: with an overall ratio of
// 8.0 and a transmission of 2 they must be 4.000, and each rollout is the
// one of the whole drive, 2.5 * pi / 8.
TEST(AlternateGearing, ATransmissionRatioDividesTheTargetOfThePairs) {
  GearingForm f;
  f.actualGearRatio = "8.000";
  f.leftTireCar = "2.5";
  f.rightTireCar = "2.5";
  f.transmissionRatio = "2";
  auto t = alternateGearingFromForm(f);
  ASSERT_TRUE(t);
  ASSERT_FALSE(t->empty());
  for (const auto& row : *t) {
    if (row.pitchMarker) continue;
    EXPECT_NEAR(row.ratio, 4.0, 4.0 * 0.0035) << row.spur << "/" << row.pinion;
    EXPECT_DOUBLE_EQ(row.rollout, 0.982);
  }
  EXPECT_TRUE(listed(*t, 20, 80));
  EXPECT_TRUE(listed(*t, 25, 100));
  // A transmission of 1 lists exactly what it always did.
  EXPECT_EQ(buildAlternateGearing(3.333, 2.5, 1).size(), buildAlternateGearing(6.666, 2.5, 2).size());
}

}  // namespace
}  // namespace rotalyx
