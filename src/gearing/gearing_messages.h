#pragma once
// The fixed texts of the oval gearing frame, its calculations, the alternate
// gearing table and the track comparison table, exactly as the program shows them.

#include "base/product_texts.h"

namespace rotalyx::gearing_text {

inline constexpr const auto& kTitleProgram = product::kProgram;
inline constexpr const auto& kTitleMaker = product::kMaker;

inline constexpr char kFrameCaption[] = "Oval Gearing Calculations";
inline constexpr char kWindowCaption[] = "The Rotalyx Machine II - Oval Gearing Calculations Window";

// Result boxes show this until they are first computed.
inline constexpr char kCalced[] = "Calc'ed";
// After the text naming a damaged track record.
inline constexpr char kNothingCalculated[] = ". Nothing is calculated from it.";
// txtOGTrackVoltage before any track was viewed.
inline constexpr char kNoTrackVoltage[] = "2.99";

inline constexpr char kAssignMotorFirst[] =
    "You must first assign a motor to this track \nwith the 'Set' button near the top of this window.";
inline constexpr char kSettingsOutOfRange[] = "The settings are out of range.\r\rCan't compute!";
inline constexpr char kOutOfVoltageRange[] = "The settings are out of voltage range.\r\rCan't compute!";

// Why the track entries are locked (their tooltip and the frame's status
// line), and what to do with them once they are open.
inline constexpr char kLockNoTrack[] =
    "Select a track, or type a new track name and press Enter: its settings show here.";
inline constexpr char kLockNoMotor[] =
    "There is no tested motor to show: a track's entries open once one of its motors is set for it.";
inline constexpr char kLockNoAssociation[] =
    "Entries locked: this track has no motor yet. Press \"Set\" to make the motor shown the track's "
    "motor; its entries then open for changes.";
inline constexpr char kLockOtherMotorBefore[] = "Entries locked: this track's settings were made with \"";
inline constexpr char kLockOtherMotorAfter[] =
    "\". Select that motor to change them, or press \"Set\" to make the motor shown the track's motor.";
inline constexpr char kLockUnlistedAfter[] =
    "\", which is not in the motor list. Press \"Set\" to make the motor shown the track's motor.";
inline constexpr char kEntriesOpen[] =
    "The entries belong to the motor shown: change them, then press \"Apply\" or \"Save Track Settings\".";
inline constexpr char kAssociationUnlisted[] =
    "Not in the motor list: press \"Set\" to make the motor shown the track's motor.";

inline constexpr char kTireSpinPrefix[] = "Tire Spin: ";
inline constexpr char kWattsPerInchPrefix[] = "Watts / Inch = ";

// Alternate gearing table.
inline constexpr char kAlternateCaption[] = "Alternate Gearing Suggestions";
inline constexpr char kAlternateNote[] = "Some spur gears may        not be available.";
inline constexpr char kAlternateTooltip[] =
    "Click this button to open a window with more gear combinations near the ratio/rollout you need.";
inline constexpr char kNoOtherGears[] = "No other gear combinations were found";
// Alternate Gears before there is a ratio to look near.
inline constexpr char kNoGearRatioYet[] =
    "The gear ratios are not calculated yet (they read \"Calc'ed\").\n\n"
    "Enter the track's length, laps, time, gears and tires first: the alternate gears are looked for "
    "near the Actual gear ratio.";
inline constexpr char kNoTransmissionRatio[] =
    "The Transmission Ratio is 0.\n\nEnter the car's transmission ratio first (1.00 for direct drive).";

// Track comparison table: the "5 Volt Standard" item has no table of its own.
inline constexpr char kStandardTrackItem[] = "5 Volt Standard";
inline constexpr char kStandardTrackNotAvailable[] =
    "The track view is not available for the 5 Volt Standard.\nSelect a track from the menu.";
inline constexpr char kAssociatedMark[] = "   \xC2\xA7 ";

}  // namespace rotalyx::gearing_text
