#include "gearing/gearing_form.h"

#include "base/numeric.h"

namespace rotalyx {

namespace {

constexpr std::string GearingForm::*kEntryMembers[kTrackEntryCount] = {
    &GearingForm::trackLength,   &GearingForm::laps,          &GearingForm::runTime,
    &GearingForm::pinion,        &GearingForm::spur,          &GearingForm::transmissionRatio,
    &GearingForm::leftTireTrack, &GearingForm::rightTireTrack};

constexpr const char* kEntryNames[kTrackEntryCount] = {
    "txtOGTrackLength", "txtOGLaps",       "txtOGRunTime",       "txtOGPinion",
    "txtOGSpur",        "txtOGTransRatio", "txtOGLeftTireTrack", "txtOGRightTireTrack"};

}  // namespace

std::string& GearingForm::entry(TrackEntry e) { return this->*kEntryMembers[static_cast<int>(e)]; }
const std::string& GearingForm::entry(TrackEntry e) const {
  return this->*kEntryMembers[static_cast<int>(e)];
}

std::string cleanMotorText(std::string_view text) { return trimSpaces(text); }
bool sameMotorText(std::string_view a, std::string_view b) { return cleanMotorText(a) == cleanMotorText(b); }

const char* trackEntryName(TrackEntry e) { return kEntryNames[static_cast<int>(e)]; }

std::vector<std::pair<std::string, std::string>> GearingForm::texts() const {
  return {
      {"cboOGTrackNames", trackNameText},
      {"txtCurrentTrackName", currentTrackName},
      {"cboOGShortDesc", shortDescText},
      {"cboOGRecordNumber", selectedMotor >= 0 && selectedMotor < static_cast<int>(recordNumbers.size())
                                ? std::to_string(recordNumbers[selectedMotor])
                                : std::string()},
      {"txtOGTrackLength", trackLength},
      {"txtOGLaps", laps},
      {"txtOGRunTime", runTime},
      {"txtOGPinion", pinion},
      {"txtOGSpur", spur},
      {"txtOGLeftTireTrack", leftTireTrack},
      {"txtOGRightTireTrack", rightTireTrack},
      {"txtOGTransRatio", transmissionRatio},
      {"txtOGTrackVoltage", trackVoltage},
      {"txtOGAssociatedMotor", associatedMotor},
      {"txtOGMotorAmpDraw", motorAmpDraw},
      {"txtOGLeftTireCar", leftTireCar},
      {"txtOGRightTireCar", rightTireCar},
      {"txtOGPossibleRpm", possibleRpm},
      {"txtOGTestedRpm", testedRpm},
      {"txtOGSuggestPinion", suggestedPinion},
      {"txtOGSuggestSpur", suggestedSpur},
      {"txtOGNeedMPH", neededMph},
      {"txtOGActualMPH", actualMph},
      {"txtOGNeedGearRatio", neededGearRatio},
      {"txtOGActualGearRatio", actualGearRatio},
      {"txtOGNeedRollout", neededRollout},
      {"txtOGActualRollout", actualRollout},
      {"txtOGLapTime", lapTime},
      {"Label4", tireSpinCaption},
      {"Label33", trackWattsPerInchCaption},
      {"Label11", motorWattsPerInchCaption},
  };
}

}  // namespace rotalyx
