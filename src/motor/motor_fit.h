#pragma once
// The motor's constants from one spin-up: the DC motor equations (see
// motor_model.h) fitted to the speed and the current samples at once, in the
// dyno's byte units so both rows count by their own resolution: least squares
// first, then, for the dyno's own readings, the likelihood of each whole byte
// (its rounding counted, each row's noise fitted too). The supply is the
// dyno's 5 V reference unless a measured one is given or it is fitted too.
//
// A run the model does not describe well enough to trust is refused with its
// reason in plain words: too few pairs, a motor that never left the start,
// a lost byte, residuals far above the byte noise.

#include <optional>
#include <string>
#include <vector>

#include "motor/motor_model.h"

namespace rotalyx::motor {

enum class SupplyMode { Reference, Given, Fitted };

struct FitOptions {
  double flywheelGcm2 = 432.1395;
  SupplyMode supplyMode = SupplyMode::Reference;
  double supply = kReferenceSupply;  // with SupplyMode::Given
};

// One reading: seconds after the start byte, rev/min or amperes.
struct Sample {
  double t = 0;
  double value = 0;
  int pair = 0;  // 1-based pair number, 0 for a point of a stored curve
};

struct MotorSamples {
  std::vector<Sample> rpm, amps;
  std::vector<int> spikePairs;  // speed readings left out as spikes
  bool storedCurves = false;    // from a stored data set's curves, not raw bytes
  bool wholeBytes = false;      // the dyno's own readings, each a whole byte times its unit
};

// Raw byte pairs as the dyno sent them (RPM byte, AMPS byte), before any
// repair.
struct RawPair {
  int rpm = 0;
  int amps = 0;
};

struct MotorFit {
  bool ok = false;
  std::string refusal;  // why not, when !ok

  MotorConstants constants;
  MotorConstants sigma;  // one standard deviation each, from the fit
  double supply = kReferenceSupply;
  double supplySigma = 0;  // 0 unless fitted
  SupplyMode supplyMode = SupplyMode::Reference;
  bool storedCurves = false;

  // Root mean square of the residuals, rev/min and A.
  double rpmResidual = 0;
  double ampsResidual = 0;
  int rpmSamples = 0;
  int ampsSamples = 0;
  std::vector<int> spikePairs;  // pairs whose speed reading was left out as a spike
  double timeConstant = 0;      // s, at the supply of the run
  double flywheelGcm2 = 0;

  // Covariance of (Kv, resistance, no-load current), row by row.
  double covariance[3][3] = {};
};

// The readings of raw pairs on the dyno's time base. Bytes at the ends of
// the scale (0 and 255) are left out: the true reading may lie beyond them;
// so is a single speed reading far above both its neighbours (a spike).
MotorSamples samplesFromPairs(const std::vector<RawPair>& pairs);

// The readings a stored data set keeps: its speed polynomial (raw units over
// time, at the 5 V reference) up to its peak and its current curve on the
// 0.1 s grid.
MotorSamples samplesFromStoredCurves(const float* rpmCoefficients, int coefficientCount,
                                     const float* ampsCurve, int ampsCount);

// The checks on raw pairs that come before any fit (lost bytes, a run that
// never started); the refusal text, or nullopt when the pairs may be fitted.
std::optional<std::string> checkPairs(const std::vector<RawPair>& pairs);

MotorFit fitMotor(const MotorSamples& samples, const FitOptions& options);
// checkPairs, then the fit of samplesFromPairs.
MotorFit fitPairs(const std::vector<RawPair>& pairs, const FitOptions& options);

// A figure with its standard deviation.
struct Estimate {
  double value = 0;
  double sigma = 0;
};
struct FiguresWithSigma {
  Estimate maxPower, rpmAtMaxPower, topSpeed, maxEfficiency, rpmAtMaxEfficiency;
};
// The model's figures at a voltage, their uncertainty carried from the
// constants' covariance.
FiguresWithSigma figuresWithSigma(const MotorFit& fit, double voltage);

}  // namespace rotalyx::motor
