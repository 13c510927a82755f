#pragma once
// A live run of a known DC motor, as the dyno's bytes would carry it (the
// spin-up of the motor equations on the dyno's time base, rounded to whole
// bytes), repaired and calculated as the main window leaves a capture.

#include <algorithm>
#include <cmath>

#include "calc/chains.h"
#include "calc/live_repair.h"
#include "calc/test_arrays.h"
#include "motor/motor_model.h"

namespace rotalyx::testing {

inline constexpr motor::MotorConstants kTestMotor{6000, 0.08, 3.0};

inline TestArrays DcMotorRun(const motor::MotorConstants& c = kTestMotor, float flywheel = kAluminumFlywheel,
                             double voltage = 5.0) {
  const motor::SpinUp spin{c, motor::kReferenceSupply, motor::inertiaKgM2(flywheel)};
  TestArrays a;
  ResetForRun(a);
  a.flywheelFactor = flywheel;
  a.dataVoltage = voltage;
  const int pairs = 61;  // 7 seconds
  auto byte = [](double v) { return static_cast<int16_t>(std::clamp<long>(std::lround(v), 1, 254)); };
  for (int i = 1; i <= pairs; ++i) {
    a.rpmRaw[static_cast<std::size_t>(i)] = byte(spin.rpm(-0.10091 + 0.1148 * i) / motor::kRpmPerUnit);
    a.ampsRaw[static_cast<std::size_t>(i)] = byte(spin.amps(-0.02551 + 0.1148 * i) / motor::kAmpsPerUnit);
  }
  a.sampleCount = pairs;
  RepairLiveRun(a);
  RunLiveChain(a);
  return a;
}

}  // namespace rotalyx::testing
