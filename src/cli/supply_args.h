#pragma once
// --supply V | --fit-supply: the supply the motor is fitted at, for the
// commands that fit it (motor, pages --view motor).

#include <string>

#include "motor/motor_fit.h"

namespace rotalyx::cli {

// The fit's options for the flywheel: the dyno's reference supply unless
// `supply` (the measured one, 3.00 to 7.25 V) or `fitSupply` asks otherwise.
// Both together, or a supply that is not a number in range, is a UsageError.
motor::FitOptions supplyFitOptions(float flywheel, const std::string* supply, bool fitSupply);

}  // namespace rotalyx::cli
