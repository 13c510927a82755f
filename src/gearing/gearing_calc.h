#pragma once
// The gearing recalculations of the oval gearing frame: the race data of the
// track and the curves of the motor shown give the usable RPM, the pinion to
// run, speeds, ratios and rollouts. They read their inputs from the frame's
// boxes each time and write their results into its result boxes.
//
// A division by zero or an overflow (zero laps, race time, tires, pinion or
// ratio in the entries) ends a recalculation at the step where it happens:
// boxes already written keep their new values, the rest their old ones.

#include "calc/test_arrays.h"
#include "gearing/curve_lookup.h"
#include "gearing/gearing_form.h"
#include "settings/settings.h"

namespace rotalyx {

inline constexpr double kPi = 3.141592653589;
// RPM gained per volt above the data voltage, from two reference motors.
inline constexpr double kVoltageScaling = (32851.0 / 6.3) / (18406.0 / 3.67);

// Nominal pack voltage of a battery selection (cells option 0 = 4 cells,
// type option 0 = Ni-Cads): 4.6, 4.2, 6.9 or 6.3 V.
double packVoltage(int cellsOption, int typeOption);
double packVoltage(const GearingForm& form);

// What one recalculation works on: the frame, the motor's curves at the data
// voltage (arrays.dataVoltage), the result tables and the settings store that
// remembers the car's tire sizes (may be null).
struct GearingContext {
  GearingForm& form;
  const TestArrays& arrays;
  CurveResults& results;
  Settings* settings = nullptr;
};

// Gearing with the race tires; ends by running computeCarTires. Does nothing
// while the track length entry reads 0. False when a step ended it early.
bool computeGearing(GearingContext& ctx);
// The same with the car's tires now, plus the watts per inch and the
// comparison of this motor's current with the track's.
bool computeCarTires(GearingContext& ctx);

// Round to `places` decimals, halves to even.
double roundPlaces(double x, int places);

}  // namespace rotalyx
