#pragma once
// Every fixed text of the printed graphs, result sheets and clipboard text,
// exactly as the pages show them, in one place.

#include "base/colour.h"
#include "base/product_texts.h"

namespace rotalyx::page_texts {

// Page header.
inline constexpr const auto& kPageTitle = product::kDynoTestResultsTitle;
inline constexpr char kForPrefix[] = "For: ";
inline constexpr char kDateTimePrefix[] = "Date - Time: ";
inline constexpr char kDateTimeSeparator[] = " - ";
inline constexpr char kDealerName[] = "Corvane Racing Motors";
// Our own texts for the dealer phone line and the footer notice.
inline constexpr char kDealerPhoneLine[] = "Dealer line: ask your motor shop";
inline constexpr char kFooterNotice[] =
    "Results calculated by The Rotalyx Machine II from one inertia dyno run, shown at the data voltage "
    "stated above.";

inline constexpr char kIdPrefix[] = "ID: ";
inline constexpr char kEllipsis[] = "...";
inline constexpr char kLegend[] = "Legend";

// Performance graph.
inline constexpr char kPerformanceTitle[] = "Power, Amps, Efficiency & Torque vs. RPM";
inline constexpr char kPerformanceLeftTitle[] = "Power (Watts), Amps & Efficiency (%)";
inline constexpr char kTorqueTitleNmm[] = "Torque (Nmm)";
inline constexpr char kTorqueTitleGrams[] = "Torque (grams/cm)";
inline constexpr char kRpmTitle[] = "RPM";
inline constexpr char kLegendAmps[] = "Amps ";
inline constexpr char kLegendEffcy[] = "Effcy ";
inline constexpr char kLegendTorque[] = "Torque ";
inline constexpr char kLegendPower[] = "Power ";
inline constexpr char kLegendRpm[] = "RPM ";
// The motor model's power curve, dashed over the measured curves.
inline constexpr char kLegendModelPower[] = "Model ";
inline constexpr const auto& kTooMuchPowerTitle = product::kMakerProgramTitle;
inline constexpr char kTooMuchPowerText[] =
    "Please select a lower Data Display Voltage.\nCan not display this graph.";

// Time graph.
inline constexpr char kTimeTitle[] = "RPM & Amps vs. Time";
inline constexpr char kTimeLeftTitle[] = "Revolutions Per Minute";
inline constexpr char kTimeRightTitle[] = "Amperes";
inline constexpr char kTimeAxisTitle[] = "Test Time (in seconds)";
inline constexpr char kHighOf[] = "A high of ";
inline constexpr char kRpmAttainedIn[] = " RPM was attained in ";
inline constexpr char kSecondsEnd[] = " seconds.";

// Result sheets.
inline constexpr char kMaxPowerHeading[] = "Max. Power @ RPM";
inline constexpr char kMaxRpmHeading[] = "Max. RPM @ Seconds";
inline constexpr char kMaxTorqueHeading[] = "Max. Torque";
inline constexpr char kMaxEffHeading[] = "Max. Eff. @ RPM";
inline constexpr char kAt[] = " @ ";
inline constexpr char kPercentAt[] = "% @ ";
inline constexpr char kInputPowerFactor[] = "Input Power Factor: ";
inline constexpr char kOutputPowerFactor[] = "Output Power Factor: ";
inline constexpr char kAverageEfficiency[] = "Average Efficiency: ";
inline constexpr char kLowRange[] = "LOW Range Power Factor: ";
inline constexpr char kMidRange[] = "MID Range Power Factor: ";
inline constexpr char kHighRange[] = "HIGH Range Power Factor: ";
inline constexpr const char* kTableHeadings[] = {"INPUT", "TIME", "RPM", "TORQUE", "WATTS", "AMPS", "EFFCY"};
inline constexpr char kPageOneOfTwo[] = "Page #1 of 2";
inline constexpr char kPageTwoOfTwo[] = "Page # 2 of 2";

// Clipboard text.
inline constexpr char kTestResultsFor[] = "Test results for ";
inline constexpr char kVoltsEnd[] = " volts.";
inline constexpr const char* kClipboardSummaryHeadings[] = {"M Power @ RPM", "M RPM @ Seconds", "M Torque",
                                                            "M Eff. @ RPM"};
inline constexpr const char* kClipboardTableHeadings[] = {"Time",  "Rpm",  "Torque",
                                                          "Watts", "Amps", "Efficiency"};

// Window captions set by the views.
inline constexpr char kPerformanceCaption[] =
    "The Rotalyx Machine II - Power, Amps, Efficiency & Torque vs. RPM";
inline constexpr char kTimeCaption[] = "The Rotalyx Machine II - Amps & RPM's vs. Time Graph";
inline constexpr char kSheetsCaption[] =
    "The Rotalyx Machine II - Time Based Data With Voltage Based Calculations";
inline constexpr char kMotorConstantsCaption[] = "The Rotalyx Machine II - Motor Constants";

// Fonts as the pages ask for them.
inline constexpr char kHeaderFont[] = "comic sans ms";
inline constexpr char kDataFont[] = "verdana";
// The motor constants' figures stand in columns of characters.
inline constexpr char kColumnFont[] = "courier new";

// Colours.
inline constexpr Rgb kTitleRed{240, 0, 0};
inline constexpr Rgb kGridGrey{200, 200, 200};
inline constexpr Rgb kGraphTitleBlue{0, 0, 255};
inline constexpr Rgb kNoticeColour{200, 100, 50};
inline constexpr Rgb kPowerBlue{0, 0, 255};
inline constexpr Rgb kAmpsRed{255, 0, 0};
inline constexpr Rgb kEffcyGreen{0, 255, 0};
inline constexpr Rgb kTorqueOrange{255, 175, 0};
inline constexpr Rgb kRpmBlue{0, 0, 255};
inline constexpr Rgb kRawRpmBlue{0, 0, 200};
inline constexpr Rgb kRawAmpsRed{200, 0, 0};

}  // namespace rotalyx::page_texts
