#pragma once
// How torque is shown: gram-centimetres ("gm/cm", kgf·cm x 1000) or
// newton-millimetres ("Nmm", kgf·cm x 98), the "Torque Value" setting.

namespace rotalyx {

enum class TorqueUnit { Grams, Nmm };

}  // namespace rotalyx
