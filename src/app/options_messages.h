#pragma once
// The fixed texts of the Options menu.

#include "base/product_texts.h"

namespace rotalyx::options_text {

inline constexpr const auto& kVoltageTitle = product::kMakerProgramTitle;
inline constexpr char kVoltagePrompt[] = "Enter a voltage from 3.00 to 7.25 to display your test results.";
inline constexpr char kVoltageOutOfRange[] =
    "You have selected a voltage out of range.\nNo less than 3 and no more than 7.25 volts, please.";
inline constexpr char kVoltageCaption[] = "View all Data at this Voltage Setting - ";

inline constexpr char kAmpPointTitle[] = "Compare Screen Amp Point Setting";
inline constexpr char kAmpPointPrompt[] =
    "At what Amp Draw Point do you want to see the Numerical Data on the Comparison Screens?\n\n"
    "Between 10 and 100 Amps.";
inline constexpr char kAmpPointCaption[] = "Set Amp Point for Data Set Comparison Screens - ";
// An entry outside the range, told in the voltage box's way (information icon).
inline constexpr char kAmpPointOutOfRange[] =
    "You have selected an Amp Draw Point out of range.\nNo less than 10 and no more than 99 Amps, please.";

inline constexpr char kMaxDataSetsTitle[] = "Maximum number of Data Sets to show.";
inline constexpr char kMaxDataSetsPrompt[] =
    "Enter the MAXIMUM ALLOWABLE number of motors to be shown on the Comparison Screens.\n\n"
    "A value from 2 to 12 may be entered.";
inline constexpr char kMaxDataSetsCaption[] = "Maximum Data Sets to Compare - ";
inline constexpr char kMaxDataSetsOutOfRange[] =
    "You have selected a number of Data Sets out of range.\nNo less than 2 and no more than 12, please.";

}  // namespace rotalyx::options_text
