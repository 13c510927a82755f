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

// The battery the gearing frame's option buttons describe (used only when
// the data are shown at another voltage than 5).
struct BatteryChoice {
  bool fourCells = true;  // optNumberOfCells(0)
  bool niCd = true;       // optBatteryType(0)
};
// The gearing frame's buttons as the frame opens: "6 - Cells", "Ni-MHy".
inline constexpr BatteryChoice kGearingFrameBattery{false, false};

// ShowDataHeaderLine: "Data calculated for 4-cell, Ni-Cd  - " when the data
// voltage is not 5, then " The Aluminum Flywheel was used. " (a factor below
// 600) or " The Steel Flywheel was used. ".
std::string dataHeaderLine(double dataVoltage, float flywheelFactor, BatteryChoice battery = {});

// FitMotorIdLabel: "ID: " + the short description, cut until it fits the
// label; a cut text still longer than 50 characters is cut back to a word
// end and ends in "...".
std::string fitMotorIdLabel(const std::string& shortDescription, double labelWidth,
                            const std::function<double(const std::string&)>& textWidth);

}  // namespace rotalyx
