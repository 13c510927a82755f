#pragma once
// How torque is shown: gram-centimetres ("gm/cm", kgf·cm x 1000) or
// newton-millimetres ("Nmm", kgf·cm x 98), the "Torque Value" setting.

namespace rotalyx {

enum class TorqueUnit { Grams, Nmm };

namespace calc_detail {
// The dyno's byte scaling: an RPM byte counts 60000/256 rev/min, an AMPS
// byte 151/255 A.
inline constexpr double kRpmPerUnit = 234.375;
inline constexpr double kAmpsPerUnit = 151.0 / 255.0;
}  // namespace calc_detail

}  // namespace rotalyx
