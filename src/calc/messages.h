#pragma once
// Fixed texts of the calculation chain and the post-capture repair.

namespace rotalyx::calc_text {

// Least-squares fit that met a run-time error: "Error: " + number + line break + hint.
inline constexpr const char* kFitErrorTitle = "Zuvo Dovu says so!";
inline constexpr const char* kFitErrorPrefix = "Error: ";
inline constexpr const char* kFitErrorHint = "Too short a run time setting?";

// Pairs read out of step during the capture (critical icon).
inline constexpr const char* kLostCommTitle = "Quorvel SoftWare - Motor Testing";
inline constexpr const char* kLostCommText =
    "These data may not be accurate.  Some communication was lost during the test.\n\n"
    "The results will be calculated when you click the Okay button.\n\n"
    "BE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.";

// Timing advice of the result sheets.
inline constexpr const char* kTimingUp = "Turn up the timing a little.";
inline constexpr const char* kTimingDown = "Turn down the timing a little.";
inline constexpr const char* kTimingGood = "The timing looks good right there!";

// Results page pieces.
inline constexpr const char* kAt = " @ ";
inline constexpr const char* kPercentAt = "% @ ";
inline constexpr const char* kMaskPowerFactor = "###.0";
inline constexpr const char* kMaskMaxPower = "###.00";
inline constexpr const char* kMaskRpmTime = "#.0";
inline constexpr const char* kMaskTorqueNmm = "###.#0 Nmm";
inline constexpr const char* kMaskTorqueGrams = "###0 gm/cm";

// Run-time error numbers, where a message shows one.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrDivisionByZero = 11;

}  // namespace rotalyx::calc_text
