#pragma once
// The words the settings store for the flywheel and the torque unit.

namespace rotalyx::settings_text {

inline constexpr char kFlywheelAluminum[] = "aluminum";
inline constexpr char kFlywheelSteel[] = "steel";
inline constexpr char kTorqueGrams[] = "grams";
inline constexpr char kTorqueNmm[] = "Nmm";

}  // namespace rotalyx::settings_text
