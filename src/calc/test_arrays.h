#pragma once
// The arrays and scalars of the one test currently loaded, live or recalled.
// Arrays are fixed-size and used from index 1; index 0 exists and some loops
// read it as 0. Element types follow the stored data: 16-bit for the raw
// bytes and counts, float (Single) for everything measured or computed.

#include <array>
#include <cstdint>

namespace rotalyx {

constexpr int kArraySize = 76;      // indexes 0..75
constexpr int kAmpsArraySize = 77;  // indexes 0..76

// Fixed processing constants, set before every run and every load.
constexpr int16_t runSeconds = 7;
constexpr int16_t fitDegree = 5;
constexpr int16_t powerFactorSeconds = 3;
constexpr int16_t powerFactorSegments = 3;

// Flywheel moments of inertia, g·cm².
constexpr float kAluminumFlywheel = 432.1395f;
constexpr float kSteelFlywheel = 914.5809f;

struct TestArrays {
  std::array<int16_t, kArraySize> rpmRaw{};
  std::array<int16_t, kArraySize> ampsRaw{};
  std::array<float, kArraySize> rpmTime{};
  std::array<float, kArraySize> ampsTime{};
  std::array<float, kArraySize> rpmSmoothed{};
  std::array<float, 8> rpmCoefficients{};  // 1..7 used (1..6 by the degree-5 fit)
  std::array<float, kArraySize> curveTime{};
  std::array<float, kArraySize> rpmCurve{};
  std::array<float, kAmpsArraySize> ampsCurve{};
  std::array<float, kAmpsArraySize> ampsCurveRef{};
  std::array<float, kArraySize> torqueCurve{};
  std::array<float, kArraySize> powerCurve{};
  std::array<float, kArraySize> efficiencyCurve{};
  std::array<float, 4> powerFactors{};  // 1..3 used

  int16_t sampleCount = 0;
  float flywheelFactor = kAluminumFlywheel;

  float maxRpm = 0;
  float maxRpmTime = 0;
  float maxPower = 0;
  float rpmAtMaxPower = 0;
  float timeAtMaxPower = 0;
  float maxTorque = 0;
  float maxEfficiency = 0;
  float rpmAtMaxEfficiency = 0;

  double dataVoltage = 5.0;  // 3.00..7.25, two decimals; 5 is the reference
  bool liveRun = false;
};

}  // namespace rotalyx
