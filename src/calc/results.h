#pragma once
// The figures a user reads first: the results page values and the values of
// the result sheets (power factors, average efficiency, timing advice).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/colour.h"
#include "calc/test_arrays.h"
#include "calc/units.h"

namespace rotalyx {

struct ResultsPage {
  std::array<std::string, 3> txtPwrFactors;  // powerFactors[1..3] as "###.0"
  int barMaximum = 150;                      // the same for all three bars
  std::array<double, 3> barValues{};         // read back from the texts, within 0..barMaximum
  // 0: max power @ rpm, 1: max rpm @ time, 2: max torque, 3: max efficiency @ rpm
  std::array<std::string, 4> txtGenMotorInfo;
};

// Why the calculated figures of a run or a data set cannot be a motor's, as
// a text to follow "nothing is calculated from it:": no power at all, an
// efficiency above 100 % or a curve number out of range. nullopt when they
// can; figures it refuses are never shown as a result.
std::optional<std::string> UnphysicalResultReason(const TestArrays&);

// Values only; the window shows them and sets routeTarget.
ResultsPage ShowResults(const TestArrays&, TorqueUnit);

struct SheetValues {
  int32_t outputPowerFactor = 0;  // sum of output power over the grid, W (kept wider than 16 bits)
  int32_t inputPowerFactor = 0;   // sum of input power, W
  double averageEfficiency = 0;   // percent; 0 when inputPowerFactor is 0
  std::string timingAdvice;
  Rgb timingColour;
};

SheetValues ComputeSheetValues(const TestArrays&);

// The advice alone, from the peak efficiency (fraction, as stored) and the
// average efficiency (percent).
void TimingAdvice(float maxEfficiency, double averageEfficiency, std::string& text, Rgb& colour);

}  // namespace rotalyx
