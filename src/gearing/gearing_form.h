#pragma once
// Everything the oval gearing frame shows, as plain state: the text of every
// box, the lists, the battery selection, locks, captions, colours and which
// button is the default. The calculations read their inputs from here and
// write their results here; the Qt frame only mirrors it.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/colour.h"
#include "gearing/gearing_messages.h"
#include "gearing/track_save.h"

namespace rotalyx {

// The system colours the frame's boxes use.
constexpr Rgb kWindowBackground{255, 255, 255};
constexpr Rgb kWindowText{0, 0, 0};
constexpr Rgb kGrayText{109, 109, 109};
// A motor drawing too much current: a red box with white text. The red is
// the program's warning red, dark enough for white text to read (5.9:1; a
// pure red would give 4.0:1).
constexpr Rgb kAmpsTooHighBack = kWarningRed;
constexpr Rgb kAmpsTooLowBack{255, 255, 0};

// A motor's description as the motor list and the track record hold it: no
// leading or trailing spaces. The list cuts long descriptions to its width,
// and a cut can end just after a space, which the record's space padding
// would hide; so trailing spaces never count.
std::string cleanMotorText(std::string_view text);
bool sameMotorText(std::string_view a, std::string_view b);

// The eight track entries (TrackEntry of the track file's save) lock while
// another motor than the associated one is shown.

enum class DefaultButton { None, Apply, ChangeTires, SaveTrackSettings };

struct BoxColours {
  Rgb fore = kWindowText;
  Rgb back = kWindowBackground;
  friend bool operator==(const BoxColours&, const BoxColours&) = default;
};

// The fields have the names of what they hold; texts() pairs each with the
// objectName of the control that shows it (txtOGPinion, Label33, ...).
struct GearingForm {
  // Lists. The three lists run in step: newest data set first.
  std::vector<std::string> trackNames;  // the track combo's entries
  std::vector<std::string> shortDescs;  // the motor combo's entries
  std::vector<int> recordNumbers;       // the hidden record number list
  std::string trackNameText;            // the track combo's text
  std::string shortDescText;            // the motor combo's text
  int selectedMotor = -1;               // list position, -1 none
  std::string currentTrackName;

  // Track entries.
  std::string trackLength, laps, runTime, pinion, spur;
  std::string transmissionRatio = "1.00";
  std::string leftTireTrack, rightTireTrack;
  std::string trackVoltage = gearing_text::kNoTrackVoltage;
  std::string packVoltage;    // the pack voltage of the battery selection
  int cellsChoice = 1;        // 0 "4 - Cells", 1 "6 - Cells"
  int batteryTypeChoice = 1;  // 0 "Ni-Cads", 1 "Ni-MHy"
  bool batteryEnabled = false;
  std::array<bool, kTrackEntryCount> locked{true, true, true, true, true, true, true, true};

  std::string associatedMotor, motorAmpDraw;
  // The associated motor is none of the listed motors (deleted, or listed
  // under another cut): shown as such, not silently locked.
  bool associatedMotorUnlisted = false;
  // Why the track entries are locked, or, when they are open, what to do
  // with them: the entries' tooltip and the frame's status line.
  std::string lockNote;
  std::string leftTireCar, rightTireCar;

  // Result boxes.
  std::string possibleRpm = gearing_text::kCalced;
  std::string testedRpm = gearing_text::kCalced;
  std::string suggestedPinion = gearing_text::kCalced;
  std::string suggestedSpur = gearing_text::kCalced;
  std::string neededMph = gearing_text::kCalced;
  std::string actualMph = gearing_text::kCalced;
  std::string neededGearRatio = gearing_text::kCalced;
  std::string actualGearRatio = gearing_text::kCalced;
  std::string neededRollout = gearing_text::kCalced;
  std::string actualRollout = gearing_text::kCalced;
  std::string lapTime = gearing_text::kCalced;  // designed, never computed

  BoxColours possibleRpmColours, actualMphColours, needMphColours, needGearRatioColours, needRolloutColours;
  // Text colours of the track entries (red while the last save found them out of range).
  std::array<Rgb, kTrackEntryCount> entryColours{kWindowText, kWindowText, kWindowText, kWindowText,
                                                 kWindowText, kWindowText, kWindowText, kWindowText};

  std::string tireSpinCaption = "Tire Spin:";
  // "Watts / Inch = ": the track's stored figure, and the shown motor's.
  std::string trackWattsPerInchCaption, motorWattsPerInchCaption;
  std::string enteredTrackLength = "0";  // the entered track length while Apply iterates

  bool applyEnabled = false;
  DefaultButton defaultButton = DefaultButton::None;

  std::string& entry(TrackEntry e);
  const std::string& entry(TrackEntry e) const;
  bool isLocked(TrackEntry e) const { return locked[static_cast<int>(e)]; }
  // The motor shown is the track's associated motor (their cleaned texts match).
  bool associatedMotorShown() const { return sameMotorText(shortDescText, associatedMotor); }
  // The record number at the selected position; 0 for none.
  int selectedRecordNumber() const {
    return selectedMotor >= 0 && selectedMotor < static_cast<int>(recordNumbers.size())
               ? recordNumbers[selectedMotor]
               : 0;
  }

  // Every text the frame shows, by control name, in the frame's order.
  std::vector<std::pair<std::string, std::string>> texts() const;
};

// The control name of a track entry ("txtOGTrackLength").
const char* trackEntryName(TrackEntry e);

}  // namespace rotalyx
