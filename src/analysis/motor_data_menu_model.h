#pragma once
// The analysis window's results menu page without the window: the caption of
// the data header frame and the motor ID fitted to its label. The window's
// presentation model is in motor_data_menu_window.h.

#include <functional>
#include <string>

#include "analysis/menu_texts.h"
#include "base/product_texts.h"

namespace rotalyx {

inline constexpr const auto& kMotorDataMenuCaption = menu_texts::kMenuCaption;
inline constexpr const auto& kDynoTestPageTitle = product::kDynoTestResultsTitle;

// The battery the gearing frame's option buttons describe. It is named on
// the header line only when the racer chose it there (a track chosen in the
// gearing frame, or --cells / --battery on the command line); the frame's
// own defaults are never named.
struct BatteryChoice {
  bool fourCells = true;  // optNumberOfCells(0)
  bool niCd = true;       // optBatteryType(0)
  bool chosen = false;
};
// The gearing frame's buttons as the frame opens: "6 - Cells", "Ni-MHy".
inline constexpr BatteryChoice kGearingFrameBattery{false, false, false};

// ShowDataHeaderLine: the voltage in force, always ("Data calculated at
// 6.00 Volts  - "), with the battery when one was chosen ("Data calculated
// for 4-cell, Ni-Cd at 6.00 Volts  - "), then " The Aluminum Flywheel was
// used. " (a factor below 600) or " The Steel Flywheel was used. ".
std::string dataHeaderLine(double dataVoltage, float flywheelFactor, BatteryChoice battery = {});

// FitMotorIdLabel: "ID: " + the short description, whole when it fits the
// label; otherwise as many whole words as fit, followed by "..." (a cut
// never ends mid-word without saying so).
std::string fitMotorIdLabel(const std::string& shortDescription, double labelWidth,
                            const std::function<double(const std::string&)>& textWidth);

}  // namespace rotalyx
