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
  f.trackLength = "150";
  f.laps = "40";
  f.runTime = "240.00";
  f.pinion = "12";
  f.spur = "100";
  f.transmissionRatio = "1.00";
  f.leftTireTrack = "2.487";
  f.rightTireTrack = "2.487";
  f.motorAmpDraw = "26";
  f.cellsChoice = 1;
  f.batteryTypeChoice = 1;
  f.shortDescText = "Motor A";
  f.associatedMotor = "Motor A";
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
  EXPECT_EQ(c.form.possibleRpm, "10680");
  EXPECT_EQ(c.form.testedRpm, "19198");
  // Int(100 / 4.636) = 21; 100/13 lies nearer the needed ratio than 100/12, so 22.
  EXPECT_EQ(c.form.suggestedPinion, "22");
  EXPECT_EQ(c.form.suggestedSpur, "100");
  EXPECT_EQ(c.form.neededMph, "17.05");
  EXPECT_EQ(c.form.actualMph, "17.38");
  EXPECT_EQ(c.form.actualMphColours.fore, kWindowText);
  EXPECT_EQ(c.form.neededGearRatio, "4.636");
  EXPECT_EQ(c.form.actualGearRatio, "4.545");
  EXPECT_EQ(c.form.neededRollout, "1.685");  // C = 2.487 * pi = 7.813
  EXPECT_EQ(c.form.actualRollout, "1.719");
  // The car tires were empty: they take the race tires.
  EXPECT_EQ(c.form.leftTireCar, "2.487");
  EXPECT_FALSE(c.form.applyEnabled);
  EXPECT_EQ(c.form.lapTime, "Calc'ed");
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
    c.form.trackLength = k.length;
    c.form.laps = k.laps;
    c.form.runTime = k.time;
    ASSERT_TRUE(c.run()) << k.length;
    EXPECT_EQ(c.form.possibleRpm, k.rpm) << k.length << " " << k.laps;  // 9000 + f * 6000
  }
}

// The needed ratio G = R / W / X is set through the usable RPM (R_pow = R_eff).
void setNeededRatio(Calc& c, double g) {
  c.form.trackLength = "100";
  c.form.laps = "10";
  c.form.runTime = "200";
  c.form.leftTireTrack = "3.000";
  c.form.rightTireTrack = "3.000";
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
    c.form.pinion = k.pinion;
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.form.suggestedPinion, k.suggestion) << k.pinion;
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
    c.form.pinion = "10";
    ASSERT_TRUE(c.run());
    ASSERT_EQ(c.form.suggestedPinion, "10");
    EXPECT_EQ(c.form.actualMphColours.fore, k.colour) << k.over;
  }
}

TEST(ComputeGearing, ZeroTrackLengthComputesNothing) {
  Calc c;
  c.form.trackLength = "";
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.form.possibleRpm, "Calc'ed");
  EXPECT_EQ(c.form.leftTireCar, "");
}

TEST(ComputeGearing, ADivisionByZeroEndsTheStepAndKeepsWhatWasWritten) {
  Calc c;
  c.form.transmissionRatio = "0";  // G_need = R / W / 0
  EXPECT_FALSE(c.run());
  EXPECT_EQ(c.form.possibleRpm, "10680");        // step 5 was written
  EXPECT_EQ(c.form.suggestedPinion, "Calc'ed");  // step 7 never ran

  Calc z;
  z.form.runTime = "0";
  EXPECT_FALSE(z.run());
  EXPECT_EQ(z.form.possibleRpm, "Calc'ed");

  Calc p;
  p.form.pinion = "0";  // S / P
  EXPECT_FALSE(p.run());
  EXPECT_EQ(p.form.possibleRpm, "10680");
  EXPECT_EQ(p.form.suggestedPinion, "Calc'ed");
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
    c.form.leftTireCar = k.entry;
    c.form.rightTireCar = "2.487";
    c.change();
    EXPECT_EQ(c.form.leftTireCar, k.shown) << k.entry;
    EXPECT_EQ(c.settings.carLeftRear(), k.stored) << k.entry;
  }
}

TEST(ComputeCarTires, CarTiresChangeTheActualSideAndWattsPerInch) {
  Calc c;
  ASSERT_TRUE(c.run());
  c.form.leftTireCar = "2.600";
  c.form.rightTireCar = "2.600";
  ASSERT_TRUE(c.change());
  // Bigger tires need a taller ratio: G = 4.847, Int(100 / G) = 20, + 1 as above.
  EXPECT_EQ(c.form.suggestedPinion, "21");
  EXPECT_EQ(c.form.actualRollout, "1.715");  // 2.6 * pi / (100 / 21)
  // 26 A is met at point 28 (8400 rpm), power 28 W; Wpi = 28 * 2.6 * pi / (100/12) * 1.
  std::string wpi = "Watts / Inch = " + formatMask(28 * 2.6 * kPi / (100.0 / 12), "###.00");
  EXPECT_EQ(c.form.motorWattsPerInchCaption,
            c.form.trackWattsPerInchCaption);  // pack = data voltage: Label11 shows the stored figure
  c.arrays.dataVoltage = 5;
  ASSERT_TRUE(c.change());
  EXPECT_EQ(c.form.trackWattsPerInchCaption, wpi);
  EXPECT_EQ(c.form.motorWattsPerInchCaption, wpi);
}

TEST(ComputeCarTires, AssociatedMotorCarriesTheUsableRpmToThePackVoltage) {
  Calc c;
  c.arrays.dataVoltage = 5;
  c.form.batteryTypeChoice = 0;  // 6.9 V
  ASSERT_TRUE(c.run());
  double r = 10680 + kVoltageScaling * (10680 / 5.0) * (6.9 - 5);
  EXPECT_EQ(c.form.possibleRpm, numberText(roundHalfEven(r)));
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
    c.form.associatedMotor = "Motor B";
    c.form.motorAmpDraw = k.trackAmps;
    c.form.trackWattsPerInchCaption = "Watts / Inch = stored";
    ASSERT_TRUE(c.run()) << k.trackAmps;
    EXPECT_EQ(c.form.possibleRpmColours, k.possible) << k.trackAmps;
    EXPECT_EQ(c.form.needMphColours.back, k.greyed ? kGrayText : kWindowBackground) << k.trackAmps;
    EXPECT_EQ(c.form.needRolloutColours.back, c.form.needMphColours.back);
    EXPECT_EQ(c.form.needGearRatioColours.back, c.form.needMphColours.back);
    EXPECT_EQ(c.form.trackWattsPerInchCaption,
              "Watts / Inch = stored");  // only Label11 takes another motor's figure
    EXPECT_NE(c.form.motorWattsPerInchCaption, "Watts / Inch = stored");
    if (k.greyed) {
      // This motor at the track's current, at the pack voltage (= data voltage here).
      double rA = *rpmAtAmps(c.arrays, readNumber(k.trackAmps));
      EXPECT_EQ(c.form.possibleRpm, numberText(roundHalfEven(rA)));
      EXPECT_EQ(c.form.neededGearRatio, "4.636");  // the needed side stays
    } else {
      EXPECT_EQ(c.form.possibleRpm, "10680");
    }
  }
}

}  // namespace
}  // namespace rotalyx
