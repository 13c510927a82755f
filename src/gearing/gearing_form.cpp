#include "gearing/gearing_form.h"

namespace rotalyx {

namespace {

constexpr std::string GearingForm::*kEntryMembers[kTrackEntryCount] = {
    &GearingForm::txtOGTrackLength,   &GearingForm::txtOGLaps,          &GearingForm::txtOGRunTime,
    &GearingForm::txtOGPinion,        &GearingForm::txtOGSpur,          &GearingForm::txtOGTransRatio,
    &GearingForm::txtOGLeftTireTrack, &GearingForm::txtOGRightTireTrack};

constexpr const char* kEntryNames[kTrackEntryCount] = {
    "txtOGTrackLength", "txtOGLaps",       "txtOGRunTime",       "txtOGPinion",
    "txtOGSpur",        "txtOGTransRatio", "txtOGLeftTireTrack", "txtOGRightTireTrack"};

}  // namespace

std::string& GearingForm::entry(TrackEntry e) { return this->*kEntryMembers[static_cast<int>(e)]; }
const std::string& GearingForm::entry(TrackEntry e) const {
  return this->*kEntryMembers[static_cast<int>(e)];
}

const char* trackEntryName(TrackEntry e) { return kEntryNames[static_cast<int>(e)]; }

std::vector<std::pair<std::string, std::string>> GearingForm::texts() const {
  return {
      {"cboOGTrackNames", cboOGTrackNames},
      {"txtCurrentTrackName", txtCurrentTrackName},
      {"cboOGShortDesc", cboOGShortDesc},
      {"cboOGRecordNumber", selectedMotor >= 0 && selectedMotor < static_cast<int>(recordNumbers.size())
                                ? std::to_string(recordNumbers[selectedMotor])
                                : std::string()},
      {"txtOGTrackLength", txtOGTrackLength},
      {"txtOGLaps", txtOGLaps},
      {"txtOGRunTime", txtOGRunTime},
      {"txtOGPinion", txtOGPinion},
      {"txtOGSpur", txtOGSpur},
      {"txtOGLeftTireTrack", txtOGLeftTireTrack},
      {"txtOGRightTireTrack", txtOGRightTireTrack},
      {"txtOGTransRatio", txtOGTransRatio},
      {"txtOGTrackVoltage", txtOGTrackVoltage},
      {"txtOGAssociatedMotor", txtOGAssociatedMotor},
      {"txtOGMotorAmpDraw", txtOGMotorAmpDraw},
      {"txtOGLeftTireCar", txtOGLeftTireCar},
      {"txtOGRightTireCar", txtOGRightTireCar},
      {"txtOGPossibleRpm", txtOGPossibleRpm},
      {"txtOGTestedRpm", txtOGTestedRpm},
      {"txtOGSuggestPinion", txtOGSuggestPinion},
      {"txtOGSuggestSpur", txtOGSuggestSpur},
      {"txtOGNeedMPH", txtOGNeedMPH},
      {"txtOGActualMPH", txtOGActualMPH},
      {"txtOGNeedGearRatio", txtOGNeedGearRatio},
      {"txtOGActualGearRatio", txtOGActualGearRatio},
      {"txtOGNeedRollout", txtOGNeedRollout},
      {"txtOGActualRollout", txtOGActualRollout},
      {"txtOGLapTime", txtOGLapTime},
      {"Label4", Label4},
      {"Label33", Label33},
      {"Label11", Label11},
  };
}

}  // namespace rotalyx
