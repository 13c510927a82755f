#include "gearing/gearing_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/numeric.h"
#include "curve_fixture.h"

namespace rotalyx {
namespace {

// A frame on the 150 ft / 40 laps / 240 s track with 2.487 in tires, 12/100
// gearing, direct drive, a 6 cell Ni-MHy pack, the associated motor shown.
GearingForm trackForm() {
  GearingForm f;
  f.txtOGTrackLength = "150";
  f.txtOGLaps = "40";
  f.txtOGRunTime = "240.00";
  f.txtOGPinion = "12";
  f.txtOGSpur = "100";
  f.txtOGTransRatio = "1.00";
  f.txtOGLeftTireTrack = "2.487";
  f.txtOGRightTireTrack = "2.487";
  f.txtOGMotorAmpDraw = "26";
  f.optNumberOfCells = 1;
  f.optBatteryType = 1;
  f.cboOGShortDesc = "Motor A";
  f.txtOGAssociatedMotor = "Motor A";
  return f;
}

struct Calc {
  GearingForm form = trackForm();
  TestArrays arrays = testing::linearCurves();
  CurveResults results;
  MemorySettingsStore store;
  Settings settings{store};
  bool run() {
    GearingContext ctx{form, arrays, results, &settings};
    return computeGearing(ctx);
  }
  bool change() {
    GearingContext ctx{form, arrays, results, &settings};
    return computeCarTires(ctx);
  }
};

TEST(ComputeGearing, WorkedTrackGivesEveryResultBox) {
  Calc c;
  ASSERT_TRUE(c.run());
  // F = 27.5 ft/s rounds to the even 28: R = 9000 + 0.28 * (15000 - 9000).
  EXPECT_EQ(c.form.txtOGPossibleRpm, "10680");
  EXPECT_EQ(c.form.txtOGTestedRpm, "19198");
  // Int(100 / 4.636) = 21; 100/13 lies nearer the needed ratio than 100/12, so 22.
  EXPECT_EQ(c.form.txtOGSuggestPinion, "22");
  EXPECT_EQ(c.form.txtOGSuggestSpur, "100");
  EXPECT_EQ(c.form.txtOGNeedMPH, "17.05");
  EXPECT_EQ(c.form.txtOGActualMPH, "17.38");
  EXPECT_EQ(c.form.actualMphColours.fore, kWindowText);
  EXPECT_EQ(c.form.txtOGNeedGearRatio, "4.636");
  EXPECT_EQ(c.form.txtOGActualGearRatio, "4.545");
  EXPECT_EQ(c.form.txtOGNeedRollout, "1.685");  // C = 2.487 * pi = 7.813
  EXPECT_EQ(c.form.txtOGActualRollout, "1.719");
  // The car tires were empty: they take the race tires.
  EXPECT_EQ(c.form.txtOGLeftTireCar, "2.487");
  EXPECT_FALSE(c.form.applyEnabled);
  EXPECT_EQ(c.form.txtOGLapTime, "Calc'ed");
}

TEST(ComputeGearing, SpeedFractionRoundsHalfToEvenAndIsCappedAt99) {
  struct Case {
    const char *length, *laps, *time, *rpm;
  } cases[] = {
      {"81", "50", "198", "10320"},    // F = 22.5 exactly: 22, not 23
      {"150", "40", "240", "10680"},   // F = 27.5: 28
      {"2000", "11", "243", "14940"},  // F = 99.59: 0.99
      {"2000", "40", "243", "14940"},  // F = 362: still 0.99
  };
  for (const auto& k : cases) {
    Calc c;
    c.form.txtOGTrackLength = k.length;
    c.form.txtOGLaps = k.laps;
    c.form.txtOGRunTime = k.time;
    ASSERT_TRUE(c.run()) << k.length;
    EXPECT_EQ(c.form.txtOGPossibleRpm, k.rpm) << k.length << " " << k.laps;  // 9000 + f * 6000
  }
}

// The needed ratio G = R / W / X is set through the usable RPM (R_pow = R_eff).
void setNeededRatio(Calc& c, double g) {
  c.form.txtOGTrackLength = "100";
  c.form.txtOGLaps = "10";
  c.form.txtOGRunTime = "200";
  c.form.txtOGLeftTireTrack = "3.000";
  c.form.txtOGRightTireTrack = "3.000";
  double w = 10 * (100 * 12) / (3 * kPi) / 200 * 60;
  c.arrays.rpmAtMaxPower = c.arrays.rpmAtMaxEfficiency = static_cast<float>(g * w);
}

TEST(ComputeGearing, PinionSuggestionLooksOneToothUpFromTheEnteredPinion) {
  struct Case {
    const char* pinion;
    const char* suggestion;
  } cases[] = {{"11", "12"}, {"12", "11"}};
  for (const auto& k : cases) {
    Calc c;
    setNeededRatio(c, 8.4);
    // The float curve value moves G a little; the choice is far from the edge.
    c.form.txtOGPinion = k.pinion;
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.form.txtOGSuggestPinion, k.suggestion) << k.pinion;
  }
}

TEST(ComputeGearing, ActualSpeedTurnsRedOnlyMoreThanTwoPercentBelowTheNeed) {
  // With pinion 10 suggested the speeds stand in the ratio (100/10) / G.
  struct Case {
    double over;
    Rgb colour;
  } cases[] = {{1.0199, kWindowText}, {1.0201, kWarningRed}};
  for (const auto& k : cases) {
    Calc c;
    setNeededRatio(c, 10 / k.over);
    c.form.txtOGPinion = "10";
    ASSERT_TRUE(c.run());
    ASSERT_EQ(c.form.txtOGSuggestPinion, "10");
    EXPECT_EQ(c.form.actualMphColours.fore, k.colour) << k.over;
  }
}

TEST(ComputeGearing, ZeroTrackLengthComputesNothing) {
  Calc c;
  c.form.txtOGTrackLength = "";
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.form.txtOGPossibleRpm, "Calc'ed");
  EXPECT_EQ(c.form.txtOGLeftTireCar, "");
}

TEST(ComputeGearing, ADivisionByZeroEndsTheStepAndKeepsWhatWasWritten) {
  Calc c;
  c.form.txtOGTransRatio = "0";  // G_need = R / W / 0
  EXPECT_FALSE(c.run());
  EXPECT_EQ(c.form.txtOGPossibleRpm, "10680");      // step 5 was written
  EXPECT_EQ(c.form.txtOGSuggestPinion, "Calc'ed");  // step 7 never ran

  Calc z;
  z.form.txtOGRunTime = "0";
  EXPECT_FALSE(z.run());
  EXPECT_EQ(z.form.txtOGPossibleRpm, "Calc'ed");

  Calc p;
  p.form.txtOGPinion = "0";  // S / P
  EXPECT_FALSE(p.run());
  EXPECT_EQ(p.form.txtOGPossibleRpm, "10680");
  EXPECT_EQ(p.form.txtOGSuggestPinion, "Calc'ed");
}

TEST(ComputeCarTires, CarTireEntriesOutsideTheLimitsTakeTheRaceTires) {
  struct Case {
    const char* entry;
    const char* shown;
    std::optional<int32_t> stored;
  } cases[] = {
      {"0", "2.487", std::nullopt}, {"1.5", "2.487", std::nullopt}, {"10", "2.487", std::nullopt},
      {"1.501", "1.501", 1501},     {"2.6", "2.600", 2600},         {"abc", "2.487", std::nullopt},
  };
  for (const auto& k : cases) {
    Calc c;
    c.form.txtOGLeftTireCar = k.entry;
    c.form.txtOGRightTireCar = "2.487";
    c.change();
    EXPECT_EQ(c.form.txtOGLeftTireCar, k.shown) << k.entry;
    EXPECT_EQ(c.settings.carLeftRear(), k.stored) << k.entry;
  }
}

TEST(ComputeCarTires, CarTiresChangeTheActualSideAndWattsPerInch) {
  Calc c;
  ASSERT_TRUE(c.run());
  c.form.txtOGLeftTireCar = "2.600";
  c.form.txtOGRightTireCar = "2.600";
  ASSERT_TRUE(c.change());
  // Bigger tires need a taller ratio: G = 4.847, Int(100 / G) = 20, + 1 as above.
  EXPECT_EQ(c.form.txtOGSuggestPinion, "21");
  EXPECT_EQ(c.form.txtOGActualRollout, "1.715");  // 2.6 * pi / (100 / 21)
  // 26 A is met at point 28 (8400 rpm), power 28 W; Wpi = 28 * 2.6 * pi / (100/12) * 1.
  std::string wpi = "Watts / Inch = " + formatMask(28 * 2.6 * kPi / (100.0 / 12), "###.00");
  EXPECT_EQ(c.form.Label11, c.form.Label33);  // pack = data voltage: Label11 shows the stored figure
  c.arrays.dataVoltage = 5;
  ASSERT_TRUE(c.change());
  EXPECT_EQ(c.form.Label33, wpi);
  EXPECT_EQ(c.form.Label11, wpi);
}

TEST(ComputeCarTires, AssociatedMotorCarriesTheUsableRpmToThePackVoltage) {
  Calc c;
  c.arrays.dataVoltage = 5;
  c.form.optBatteryType = 0;  // 6.9 V
  ASSERT_TRUE(c.run());
  double r = 10680 + kVoltageScaling * (10680 / 5.0) * (6.9 - 5);
  EXPECT_EQ(c.form.txtOGPossibleRpm, numberText(roundHalfEven(r)));
  EXPECT_NEAR(kVoltageScaling, 1.0397, 1e-4);
}

TEST(ComputeCarTires, AnotherMotorIsComparedWithTheTracksCurrent) {
  // The usable RPM 10680 draws 40 - 0.5 * 35.6 = 22.2 A on the fixture curves.
  struct Case {
    const char* trackAmps;
    BoxColours possible;
    bool greyed;
  } cases[] = {
      {"20.7", {kWhite, kAmpsTooHighBack}, true},         // 22.2 > 1.07 * 20.7
      {"20.8", {kWindowText, kWindowBackground}, false},  // within 7 %
      {"23.8", {kWindowText, kWindowBackground}, false},
      {"23.9", {kWindowText, kAmpsTooLowBack}, true},  // 22.2 < 0.93 * 23.9
  };
  for (const auto& k : cases) {
    Calc c;
    c.form.txtOGAssociatedMotor = "Motor B";
    c.form.txtOGMotorAmpDraw = k.trackAmps;
    c.form.Label33 = "Watts / Inch = stored";
    ASSERT_TRUE(c.run()) << k.trackAmps;
    EXPECT_EQ(c.form.possibleRpmColours, k.possible) << k.trackAmps;
    EXPECT_EQ(c.form.needMphColours.back, k.greyed ? kGrayText : kWindowBackground) << k.trackAmps;
    EXPECT_EQ(c.form.needRolloutColours.back, c.form.needMphColours.back);
    EXPECT_EQ(c.form.needGearRatioColours.back, c.form.needMphColours.back);
    EXPECT_EQ(c.form.Label33, "Watts / Inch = stored");  // only Label11 takes another motor's figure
    EXPECT_NE(c.form.Label11, "Watts / Inch = stored");
    if (k.greyed) {
      // This motor at the track's current, at the pack voltage (= data voltage here).
      double rA = *rpmAtAmps(c.arrays, readNumber(k.trackAmps));
      EXPECT_EQ(c.form.txtOGPossibleRpm, numberText(roundHalfEven(rA)));
      EXPECT_EQ(c.form.txtOGNeedGearRatio, "4.636");  // the needed side stays
    } else {
      EXPECT_EQ(c.form.txtOGPossibleRpm, "10680");
    }
  }
}

}  // namespace
}  // namespace rotalyx
