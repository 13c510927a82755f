#pragma once
// The designed captions of the oval gearing frame's labels and buttons and of
// the alternate gearing window, as the frame shows them.

namespace rotalyx::gearing_caption {

inline constexpr char kSelectTrack[] = "Select a track here:";
inline constexpr char kSelectMotor[] = "Select a motor here:";
inline constexpr char kTrackLength[] = "Enter the Track Length:";
inline constexpr char kLaps[] = "Number of laps you have run:";
inline constexpr char kRunTime[] = "Enter the time in seconds:";
inline constexpr char kPinion[] = "Original Pinion gear:";
inline constexpr char kSpur[] = "Original Spur gear:";
inline constexpr char kTestTires[] = "Rear Tires During Test Run";
inline constexpr char kLeft[] = "Left";
inline constexpr char kRight[] = "Right";
inline constexpr char kTransRatio[] = "Transmission Ratio:";
inline constexpr char kPackVoltage[] = "Battery Pack Voltage:";
inline constexpr const char* kCells[2] = {"4 - Cells", "6 - Cells"};
inline constexpr const char* kBatteryTypes[2] = {"Ni-Cads", "Ni-MHy"};
inline constexpr char kMotorAssociation[] = "Motor Association";
inline constexpr char kMotorAssociationNote[] = "The current Track Settings were made with the motor below.";
inline constexpr char kSet[] = "Set";
inline constexpr char kCarTires[] = "Rear Tires on the Car now.";
inline constexpr char kChange[] = "Change";
inline constexpr char kPossibleRpm[] = "Actual Average Rpm:";
inline constexpr char kSuggestedGears[] = "Suggested Gears";
inline constexpr char kMph[] = "Average Miles Per Hour";
inline constexpr char kNeeded[] = "Needed";
inline constexpr char kActual[] = "Actual";
inline constexpr char kGearRatios[] = "Gear Ratios";
inline constexpr char kRollout[] = "Rollout";
inline constexpr char kRolloutNote[] = "- in inches per Motor Revolution.";
inline constexpr char kApply[] = "Apply";
inline constexpr char kSaveTrackSettings[] = "Save Track Settings";
inline constexpr char kAlternateGears[] = "Alternate Gears";
inline constexpr char kClose[] = "Close";
inline constexpr char kPinionHeading[] = "Pinion";
inline constexpr char kSpurHeading[] = "Spur";

// The designed width of the motor list in twips: the listed descriptions are
// shortened against it, so the stored associated motor text is the same on
// every screen and font.
inline constexpr double kShortDescListWidth = 4200;

}  // namespace rotalyx::gearing_caption
