#pragma once
// Every fixed text of the comparison window, its graphs, its numerical table
// and its Tracks menu, exactly as the window shows them, in one place.

#include "base/colour.h"
#include "base/product_texts.h"

namespace rotalyx::compare_text {

inline constexpr char kCaption[] = "The Rotalyx Machine II - Data Set Comparison Graph";

// Menus.
inline constexpr char kFileMenu[] = "File";
inline constexpr char kPrint[] = "Print";
inline constexpr char kClose[] = "Close";
inline constexpr char kViewsMenu[] = "Views";
inline constexpr char kPowerGraph[] = "Power Graph";
inline constexpr char kAmpsRpmGraph[] = "Amps/RPM Graph";
inline constexpr char kEraseSticks[] = "Erase Sticks";
inline constexpr char kColourEach[] = "Colour Each Data Set";
inline constexpr char kMotorConstants[] = "Motor Constants";
// The setting that keeps "Colour Each Data Set" checked.
inline constexpr char kColourEachSettingKey[] = "Colour Each Data Set";
inline constexpr char kTracksMenu[] = "Tracks";
inline constexpr char kFiveVoltStandard[] = "5 Volt Standard";

// The refusal when a set is too strong for the power scale.
inline constexpr const auto& kTooMuchPowerTitle = product::kMakerProgramTitle;
inline constexpr char kTooMuchPowerText[] =
    "Please select a lower Data Display Voltage.\nUnable to display this graph.";

// Our own texts: records gone from the file, the 5 volt item, the track view.
inline constexpr const auto& kMissingTitle = product::kWoopsTitle;
inline constexpr char kMissingOne[] = "This data set is no longer in the data sets file: record ";
inline constexpr char kMissingMany[] = "These data sets are no longer in the data sets file: records ";
// Records in the file with nothing to compare (damaged, or figures that
// cannot be a motor's): one sentence each follows.
inline constexpr char kRefusedOne[] = "This data set has no result to compare and is left out:";
inline constexpr char kRefusedMany[] = "These data sets have no result to compare and are left out:";
inline constexpr char kMissingNoneLeft[] = "\nThere is nothing left to compare.";
inline constexpr char kMissingRest[] = "\nThe others are compared.";
inline constexpr const auto& kTrackViewTitle = product::kProgram;
inline constexpr char kFiveVoltText[] =
    "The 5 Volt Standard view is not available.\nChoose one of the tracks of this menu to see how "
    "the compared motors run there.";
inline constexpr char kTrackReadError[] = "The track settings file could not be read: ";
inline constexpr char kPrintFailedTitle[] = "Quorvel SoftWare - Woops!";
inline constexpr char kPrintFailed[] = "The comparison could not be printed: ";
inline constexpr char kPdfName[] = "Data Set Comparison.pdf";

// Graphs.
inline constexpr const auto& kNotice = product::kProgram;
inline constexpr char kVoltagePrefix[] = "Voltage: ";
inline constexpr char kPowerLeftTitle[] = "Power (Watts), Amps & Efficiency (%)";
inline constexpr char kTorqueTitleNmm[] = "Torque (Nmm)";
inline constexpr char kTorqueTitleGrams[] = "Torque (grams/cm)";
inline constexpr char kRpmTitle[] = "RPM";
inline constexpr char kTimeLeftTitle[] = "Revolutions Per Minute";
inline constexpr char kTimeRightTitle[] = "Amperes";
inline constexpr char kTimeAxisTitle[] = " Time ";
inline constexpr char kPickMarker[] = "*";

inline constexpr Rgb kBackground{240, 240, 240};
inline constexpr Rgb kGrey{200, 200, 200};
inline constexpr Rgb kStickGrey{100, 100, 100};
inline constexpr Rgb kPickRed{255, 0, 0};
// The notice is printed faintly, so it sits behind the curves and does not
// hide them.
inline constexpr Rgb kNoticeColour{222, 222, 222};

// Numerical table.
inline constexpr char kTableHeading[] =
    "  Data Set Name    MaxPower @ RPM @ Time   MaxRPM @ Time    MaxTorque      MaxEff @ RPM";
inline constexpr char kTableAt[] = "  -  At ";
inline constexpr char kTableAmps[] = " Amps >  ";
inline constexpr char kTableColumns[] = "    RPM      ET     Torque    Watts    Effcy    End Amps";
inline constexpr char kAt[] = " @ ";
// Between fields that would otherwise run together.
inline constexpr char kGap[] = "   ";
// The window's grid of the same fields: a head over each column, and over
// the amp point's columns "At 26 Amps".
inline constexpr const char* kGridHeads[] = {
    "Data Set Name", "MaxPower", "@ RPM", "@ Time", "MaxRPM", "@ Time", "MaxTorque", "MaxEff",
    "@ RPM",         "RPM",      "ET",    "Torque", "Watts",  "Effcy",  "End Amps"};
inline constexpr char kGridAt[] = "At ";
inline constexpr char kGridAmps[] = " Amps";

// The motor constants of the compared sets.
inline constexpr char kConstantsTitle[] =
    "The Rotalyx Machine II - Motor Constants of the Compared Data Sets";
inline constexpr char kConstantsName[] = "Data Set Name";
inline constexpr char kConstantsKv[] = "Kv (rev/min per volt)";
inline constexpr char kConstantsResistance[] = "Resistance (ohm)";
inline constexpr char kConstantsNoLoad[] = "No-load current (A)";
inline constexpr char kConstantsChange[] = "Change";
inline constexpr char kConstantsReference[] = "reference";
inline constexpr char kConstantsRefused[] = "Not fitted: ";
inline constexpr char kPlusMinus[] = " +/- ";
inline constexpr char kRealMark[] = " *";
inline constexpr char kRealMarkNote[] =
    "* the change is more than twice the combined uncertainty of the two runs: the motor, not the noise.";
inline constexpr char kConstantsFromFirst[] = "Changes from the first data set.";
inline constexpr char kConstantsFromPicked[] = "Changes from the picked data set: ";

}  // namespace rotalyx::compare_text
