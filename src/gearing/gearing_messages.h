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

// A name typed and saved at once: the track did not exist, so it was made
// with the defaults; the typed entries stay in the boxes for a second save.
inline constexpr char kTrackCreatedBefore[] = "The track \"";
inline constexpr char kTrackCreatedAfter[] =
    "\" was new, so it was created with default settings.\n\n"
    "Your entries are still in the boxes: press Save Track Settings again to keep them.";

inline constexpr char kTireSpinPrefix[] = "Tire Spin: ";
inline constexpr char kWattsPerInchPrefix[] = "Watts / Inch = ";

// Alternate gearing table.
inline constexpr char kAlternateCaption[] = "Alternate Gearing Suggestions";
inline constexpr char kAlternateNote[] = "Some spur gears may        not be available.";
inline constexpr char kAlternateTooltip[] =
    "Click this button to open a window with more gear combinations near the ratio/rollout you need.";
inline constexpr char kNoOtherGears[] = "No other gear combinations were found";

// Track comparison table: the "5 Volt Standard" item has no table of its own.
inline constexpr char kStandardTrackItem[] = "5 Volt Standard";
inline constexpr char kStandardTrackNotAvailable[] =
    "The track view is not available for the 5 Volt Standard.\nSelect a track from the menu.";
inline constexpr char kAssociatedMark[] = "   \xC2\xA7 ";

}  // namespace rotalyx::gearing_text
