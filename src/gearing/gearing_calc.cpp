#include "gearing/gearing_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/numeric.h"

namespace rotalyx {

namespace {

// a / b where the program would have stopped with a division by zero or an overflow.
bool quotient(double a, double b, double& r) {
  if (b == 0) return false;
  r = a / b;
  return std::isfinite(r);
}

std::string wholeText(double x) { return numberText(roundHalfEven(x)); }

// The race figures shared by both tire sets (steps 1 to 6).
struct RaceFigures {
  double S = 0, P = 0, X = 0;
  double C = 0, W = 0, vNeed = 0, R = 0, gNeed = 0;
};

// Suggested pinion, actual speed, actual ratio and rollout for a usable RPM
// `r` and needed ratio `gNeed` (steps 7, 9 to 12). With `testedRpm`, step 8
// runs between 7 and 9; with `needSide`, the needed boxes are written too.
bool actualSide(GearingForm& f, const RaceFigures& g, double r, double gNeed, bool testedRpm, bool needSide) {
  double t1, t2;
  if (!quotient(g.S, gNeed, t1)) return false;
  double pSug = intFloor(t1);
  if (!quotient(g.S, g.P + 1, t1) || !quotient(g.S, g.P, t2)) return false;
  if (std::fabs(t1 - gNeed) < std::fabs(t2 - gNeed)) pSug += 1;
  f.suggestedPinion = numberText(pSug);
  f.suggestedSpur = numberText(g.S);

  if (testedRpm) {
    double w = g.W * t2 * g.X;
    if (!std::isfinite(w)) return false;
    f.testedRpm = numberText(intFloor(w));
  }

  double gSug, vAct;
  if (!quotient(g.S, pSug, gSug)) return false;
  if (!quotient(r, gSug, t1) || !quotient(t1, g.X, t2)) return false;
  vAct = t2 * g.C / 1056;
  if (!std::isfinite(vAct)) return false;

  f.actualMph = formatMask(vAct, "#0.00");
  if (needSide) f.neededMph = formatMask(g.vNeed, "#0.00");
  f.actualMphColours.fore = g.vNeed > 1.02 * vAct ? kWarningRed : kWindowText;

  f.actualGearRatio = formatMask(gSug * g.X, "0.000");
  if (needSide) f.neededGearRatio = formatMask(gNeed * g.X, "0.000");

  if (!quotient(g.C, gSug * g.X, t1)) return false;
  f.actualRollout = formatMask(t1, "0.000");
  if (needSide) {
    if (!quotient(g.C, gNeed * g.X, t1)) return false;
    f.neededRollout = formatMask(t1, "0.000");
  }
  return true;
}

// Steps 1 to 12 of the gearing with tire diameters dl, dr.
bool gearingSteps(GearingForm& f, const TestArrays& a, double dl, double dr, RaceFigures& g) {
  double L = readNumber(f.trackLength);
  double N = readNumber(f.laps);
  double T = readNumber(f.runTime);
  g.P = readNumber(f.pinion);
  g.S = readNumber(f.spur);
  g.X = readNumber(f.transmissionRatio);

  double F, t1, t2;
  if (!quotient(N * L * 1.1, T, F)) return false;
  double fraction = std::min(roundHalfEven(F), 99.0) / 100;

  double D = roundPlaces((dl + dr) / 2, 3);
  g.C = D * kPi;

  if (!quotient(N * (L * 12), g.C, t1) || !quotient(t1, T, t2)) return false;
  g.W = t2 * 60;
  g.vNeed = g.C / 12 * g.W / 5280 * 60;

  double rPow = a.rpmAtMaxPower, rEff = a.rpmAtMaxEfficiency;
  g.R = rPow + fraction * (rEff - rPow);
  f.possibleRpm = wholeText(g.R);

  if (!quotient(g.R, g.W, t1) || !quotient(t1, g.X, g.gNeed)) return false;
  return actualSide(f, g, g.R, g.gNeed, true, true);
}

void resetWarningColours(GearingForm& f) {
  f.possibleRpmColours = BoxColours{};
  f.needMphColours = BoxColours{};
  f.needGearRatioColours = BoxColours{};
  f.needRolloutColours = BoxColours{};
}

}  // namespace

double roundPlaces(double x, int places) {
  double scale = std::pow(10.0, places);
  return roundHalfEven(x * scale) / scale;
}

double packVoltage(int cellsOption, int typeOption) {
  if (cellsOption == 0) return typeOption == 0 ? 4.6 : 4.2;
  return typeOption == 0 ? 6.9 : 6.3;
}

double packVoltage(const GearingForm& form) { return packVoltage(form.cellsChoice, form.batteryTypeChoice); }

bool computeGearing(GearingContext& ctx) {
  GearingForm& f = ctx.form;
  if (readNumber(f.trackLength) == 0) return true;
  RaceFigures g;
  if (!gearingSteps(f, ctx.arrays, readNumber(f.leftTireTrack), readNumber(f.rightTireTrack), g))
    return false;
  return computeCarTires(ctx);
}

bool computeCarTires(GearingContext& ctx) {
  GearingForm& f = ctx.form;
  const TestArrays& a = ctx.arrays;
  f.applyEnabled = false;

  struct Side {
    std::string& car;
    const std::string& race;
    bool left;
  };
  for (Side s : {Side{f.leftTireCar, f.leftTireTrack, true}, Side{f.rightTireCar, f.rightTireTrack, false}}) {
    double v = readNumber(s.car);
    if (v == 0 || !(v > 1.5 && v < 10)) {
      s.car = s.race;
    } else {
      s.car = formatMask(v, "0.000");
      if (ctx.settings) {
        if (s.left)
          ctx.settings->saveCarLeftRear(v);
        else
          ctx.settings->saveCarRightRear(v);
      }
    }
  }

  double dl = readNumber(f.leftTireCar), dr = readNumber(f.rightTireCar);
  RaceFigures g;
  if (!gearingSteps(f, a, dl, dr, g)) return false;

  double vPack = packVoltage(f);
  double vData = a.dataVoltage;
  double cCar = (dl + dr) / 2 * kPi;
  double amps = readNumber(f.motorAmpDraw);

  std::optional<double> rA = rpmAtAmps(a, amps);
  if (!rA) return false;
  curvesAtRpm(a, *rA, 0, ctx.results);
  double ratio, wpi;
  if (!quotient(g.S, g.P, ratio) || !quotient(ctx.results.powerAt[0] * cCar, ratio, wpi)) return false;
  wpi *= g.X;
  std::string caption = gearing_text::kWattsPerInchPrefix + formatMask(wpi, "###.00");

  // The usable RPM carried from the data voltage up to the pack voltage.
  auto carryToPack = [&]() -> bool {
    if (vPack <= vData) return true;
    double perVolt;
    if (!quotient(g.R, vData, perVolt)) return false;
    f.possibleRpm = wholeText(g.R + kVoltageScaling * perVolt * (vPack - vData));
    return true;
  };

  resetWarningColours(f);
  if (f.associatedMotorShown()) {
    if (!carryToPack()) return false;
    if (vPack != vData) {
      f.trackWattsPerInchCaption = caption;
      f.motorWattsPerInchCaption = caption;
    } else {
      f.motorWattsPerInchCaption = f.trackWattsPerInchCaption;
    }
    return true;
  }

  f.motorWattsPerInchCaption = caption;
  double r = g.R;
  double aR = curveValueAtRpm(a, CurveKind::Amps, r).value_or(0.0);
  bool high = aR > 1.07 * amps;
  bool low = !high && aR < amps - 0.07 * amps;
  if (!high && !low) return carryToPack();

  if (high)
    f.possibleRpmColours = BoxColours{kWhite, kAmpsTooHighBack};
  else
    f.possibleRpmColours.back = kAmpsTooLowBack;
  // The needed side does not apply to this motor: grey boxes, their text in
  // white to stay readable (5.2:1; black on this grey is 4.1:1).
  for (BoxColours* c : {&f.needMphColours, &f.needGearRatioColours, &f.needRolloutColours})
    *c = BoxColours{kWhite, kGrayText};

  // This motor at the track's current, carried to the pack voltage.
  double rB, gNeedB, t;
  if (!quotient(*rA * vPack, vData, rB)) return false;
  f.possibleRpm = wholeText(rB);
  if (!quotient(rB, g.W, t) || !quotient(t, g.X, gNeedB)) return false;
  return actualSide(f, g, rB, gNeedB, false, false);
}

}  // namespace rotalyx
