#pragma once
// Everything the oval gearing frame shows, as plain state: the text of every
// box, the lists, the battery selection, locks, captions, colours and which
// button is the default. The calculations read their inputs from here and
// write their results here; the Qt frame only mirrors it.

#include <array>
#include <string>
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
constexpr Rgb kAmpsTooHighBack{255, 0, 0};
constexpr Rgb kAmpsTooLowBack{255, 255, 0};

// The eight track entries (TrackEntry of the track file's save) lock while
// another motor than the associated one is shown.

enum class DefaultButton { None, Apply, ChangeTires, SaveTrackSettings };

struct BoxColours {
  Rgb fore = kWindowText;
  Rgb back = kWindowBackground;
  friend bool operator==(const BoxColours&, const BoxColours&) = default;
};

struct GearingForm {
  // Lists. The three lists run in step: newest data set first.
  std::vector<std::string> trackNames;  // cboOGTrackNames
  std::vector<std::string> shortDescs;  // cboOGShortDesc
  std::vector<int> recordNumbers;       // cboOGRecordNumber
  std::string cboOGTrackNames;          // the combo's text
  std::string cboOGShortDesc;           // the combo's text
  int selectedMotor = -1;               // list position, -1 none
  std::string txtCurrentTrackName;

  // Track entries.
  std::string txtOGTrackLength, txtOGLaps, txtOGRunTime, txtOGPinion, txtOGSpur;
  std::string txtOGTransRatio = "1.00";
  std::string txtOGLeftTireTrack, txtOGRightTireTrack;
  std::string txtOGTrackVoltage = gearing_text::kNoTrackVoltage;
  std::string txtOGTrackVoltageTag;  // the pack voltage of the battery selection
  int optNumberOfCells = 1;          // 0 "4 - Cells", 1 "6 - Cells"
  int optBatteryType = 1;            // 0 "Ni-Cads", 1 "Ni-MHy"
  bool batteryEnabled = false;
  std::array<bool, kTrackEntryCount> locked{true, true, true, true, true, true, true, true};

  std::string txtOGAssociatedMotor, txtOGMotorAmpDraw;
  std::string txtOGLeftTireCar, txtOGRightTireCar;

  // Result boxes.
  std::string txtOGPossibleRpm = gearing_text::kCalced;
  std::string txtOGTestedRpm = gearing_text::kCalced;
  std::string txtOGSuggestPinion = gearing_text::kCalced;
  std::string txtOGSuggestSpur = gearing_text::kCalced;
  std::string txtOGNeedMPH = gearing_text::kCalced;
  std::string txtOGActualMPH = gearing_text::kCalced;
  std::string txtOGNeedGearRatio = gearing_text::kCalced;
  std::string txtOGActualGearRatio = gearing_text::kCalced;
  std::string txtOGNeedRollout = gearing_text::kCalced;
  std::string txtOGActualRollout = gearing_text::kCalced;
  std::string txtOGLapTime = gearing_text::kCalced;  // designed, never computed

  BoxColours possibleRpmColours, actualMphColours, needMphColours, needGearRatioColours, needRolloutColours;
  // Text colours of the track entries (red while the last save found them out of range).
  std::array<Rgb, kTrackEntryCount> entryColours{kWindowText, kWindowText, kWindowText, kWindowText,
                                                 kWindowText, kWindowText, kWindowText, kWindowText};

  std::string Label4 = "Tire Spin:";
  std::string Label33, Label11;
  std::string Label33Tag = "0";  // the entered track length while Apply iterates

  bool applyEnabled = false;
  DefaultButton defaultButton = DefaultButton::None;

  std::string& entry(TrackEntry e);
  const std::string& entry(TrackEntry e) const;
  bool isLocked(TrackEntry e) const { return locked[static_cast<int>(e)]; }
  // The record number in cboOGRecordNumber at the selected position; 0 for none.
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
