#pragma once
// Fixed texts of the motor constants: why a run is refused, and the lines
// of the Motor Constants view.

namespace rotalyx::motor_text {

// Refusals. Pieces joined with numbers where a reason names one.
inline constexpr const char* kTooFewPairs = "too few sample pairs to fit the motor: ";
inline constexpr const char* kTooFewPairsTail = " (a 7-second run gives about 61)";
inline constexpr const char* kNeverStarted = "the motor never left the start: the highest speed reading is ";
inline constexpr const char* kLostReadingAt = "a reading was lost at pair ";
inline constexpr const char* kLostReadingTail = " (speed and current both 0: dirty eyes?)";
inline constexpr const char* kOutOfStep =
    "the speed readings end below where they started: a byte was lost and the rows were read out of step";
inline constexpr const char* kSpeedFallsAt = "the speed reading falls from ";
inline constexpr const char* kSpeedFallsTail = ": a byte was lost and the rows slipped out of step";
inline constexpr const char* kNoMotor = "no DC motor on this flywheel explains these samples";
inline constexpr const char* kOffCurveRpm = "the speed reading of pair ";
inline constexpr const char* kOffCurveAmps = "the current reading of pair ";
inline constexpr const char* kOffCurveStoredRpm = "the stored speed curve at ";
inline constexpr const char* kOffCurveStoredAmps = "the stored current curve at ";
inline constexpr const char* kOffCurveTail = " off the model's curve: a spike or a misread byte";
inline constexpr const char* kResidualsHigh =
    "the samples do not follow a DC motor's spin-up: the residuals are ";
inline constexpr const char* kResidualsTail = ", far above the readings' resolution";
inline constexpr const char* kTooFewReadings = "too few usable readings to fit the motor";

// The Motor Constants view.
inline constexpr const char* kViewTitle = "Motor Constants";
inline constexpr const char* kKv = "Speed constant (Kv): ";
inline constexpr const char* kResistance = "Circuit resistance (motor, leads and battery): ";
inline constexpr const char* kNoLoadCurrent = "No-load current (I0): ";
inline constexpr const char* kSupplyReference = "Supply: 5.00 V, the dyno's reference";
inline constexpr const char* kSupplyGiven = "Supply: measured, ";
inline constexpr const char* kSupplyFitted = "Supply: fitted, ";
inline constexpr const char* kFitQuality = "Fit: RMS residual ";
inline constexpr const char* kSpikesLeftOut = "Left out as a spike: the speed reading of pair ";
inline constexpr const char* kFromStored =
    "From a stored data set: fitted to its stored curves, not to the raw samples";
inline constexpr const char* kFiguresAt = "At ";
inline constexpr const char* kModelColumn = "model";
inline constexpr const char* kCurvesColumn = "measured curves";
inline constexpr const char* kMaxPower = "Max power";
inline constexpr const char* kTopSpeed = "Top speed";
inline constexpr const char* kMaxEfficiency = "Peak efficiency";
inline constexpr const char* kRefused = "No motor constants: ";
inline constexpr const char* kPlusMinus = " +/- ";

// The analysis window's View menu entries and the overlay's stored setting
// (off by default).
inline constexpr const char* kViewMenuCaption = "Motor Constants";
inline constexpr const char* kOverlayMenuCaption = "Model Power Curve (dashed)";
inline constexpr const char* kOverlaySettingKey = "Show Model Power Curve";

// The supply the window fits the motor at, from the View menu's "Motor
// Supply" entries, kept as two settings: the choice as a word (anything else
// reads as the reference) and the measured supply in hundredths of a volt,
// as the data voltage is kept (5.00 V until one is given).
inline constexpr const char* kSupplySettingKey = "Motor Supply";
inline constexpr const char* kMeasuredSupplySettingKey = "Measured Supply Voltage";
inline constexpr const char* kSupplyWordReference = "reference";
inline constexpr const char* kSupplyWordMeasured = "measured";
inline constexpr const char* kSupplyWordFitted = "fitted";
inline constexpr const char* kSupplyMenuCaption = "Motor Supply";
inline constexpr const char* kSupplyReferenceCaption = "Dyno Reference (5.00 V)";
inline constexpr const char* kSupplyMeasuredCaption = "Measured Supply...";
inline constexpr const char* kSupplyFittedCaption = "Fit The Supply";
// The input box for the measured supply and its refusal share one caption.
inline constexpr const char* kMeasuredSupplyTitle = "Measured Supply";
inline constexpr const char* kMeasuredSupplyPrompt =
    "The supply measured at the dyno during the run, in volts (3.00 to 7.25):";
inline constexpr const char* kMeasuredSupplyRefused =
    "The measured supply must be a number of volts from "
    "3.00 to 7.25, not \"";
inline constexpr const char* kMeasuredSupplyRefusedTail = "\".\nThe motor is fitted at the supply as before.";

}  // namespace rotalyx::motor_text
