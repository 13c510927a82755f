#include "gearing/oval_gearing.h"

#include <algorithm>
#include <exception>

#include "base/numeric.h"
#include "gearing/gearing_calc.h"
#include "gearing/utf8_cut.h"

namespace rotalyx {

OvalGearingModel::OvalGearingModel(GearingServices services) : s_(services) {}

bool OvalGearingModel::associatedMotorShown() const { return form_.associatedMotorShown(); }

int32_t OvalGearingModel::selectedRecord() const {
  if (form_.selectedMotor < 0 || form_.selectedMotor >= static_cast<int>(form_.recordNumbers.size()))
    return 0;
  return form_.recordNumbers[form_.selectedMotor];
}

void OvalGearingModel::reportFileError(const std::exception& e) {
  s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, e.what());
}

void OvalGearingModel::notifyVoltage(double v) {
  // Apply steps through many voltages; the analysis window hears of the one it ends at.
  if (applying_) return;
  if (onDataVoltageChanged) onDataVoltageChanged(v);
}

void OvalGearingModel::setDataVoltage(double v) {
  s_.arrays.dataVoltage = v;
  notifyVoltage(v);
}

bool OvalGearingModel::computeMotor(double voltage) {
  bool changed = voltage != s_.arrays.dataVoltage;
  bool ok = false;
  int32_t record = selectedRecord();
  motorRefusal_.clear();
  if (record != 0) {
    try {
      ok = computeDataSetAt(s_.dataSets, record, voltage, s_.arrays, texts_);
      if (std::optional<std::string> refusal =
              ok ? StoredResultRefusal(s_.arrays, record, s_.dataSets.fileName()) : std::nullopt) {
        ok = false;
        motorRefusal_ = *refusal;
      }
    } catch (const DamagedDataSetError& e) {
      motorRefusal_ = e.what();
    } catch (const std::exception& e) {
      reportFileError(e);
    }
    // A damaged motor, or one whose figures cannot be real, is not geared:
    // its refusal is shown when it is picked, not at each step of an Apply.
    if (!motorRefusal_.empty() && !applying_)
      s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, motorRefusal_);
  }
  // Nothing computed from this motor: no earlier motor's results stay shown.
  if (!ok) clearResults();
  // The data voltage changes even when no curve could be computed.
  s_.arrays.dataVoltage = voltage;
  if (changed) notifyVoltage(voltage);
  return ok;
}

void OvalGearingModel::clearResults() {
  const GearingForm blank;
  GearingForm& f = form_;
  f.possibleRpm = blank.possibleRpm;
  f.testedRpm = blank.testedRpm;
  f.suggestedPinion = blank.suggestedPinion;
  f.suggestedSpur = blank.suggestedSpur;
  f.neededMph = blank.neededMph;
  f.actualMph = blank.actualMph;
  f.neededGearRatio = blank.neededGearRatio;
  f.actualGearRatio = blank.actualGearRatio;
  f.neededRollout = blank.neededRollout;
  f.actualRollout = blank.actualRollout;
  f.possibleRpmColours = blank.possibleRpmColours;
  f.actualMphColours = blank.actualMphColours;
  f.needMphColours = blank.needMphColours;
  f.needGearRatioColours = blank.needGearRatioColours;
  f.needRolloutColours = blank.needRolloutColours;
  f.motorWattsPerInchCaption = blank.motorWattsPerInchCaption;
  results_ = CurveResults();
}

bool OvalGearingModel::recompute() {
  GearingContext ctx{form_, s_.arrays, results_, &s_.settings};
  return computeGearing(ctx);
}

bool OvalGearingModel::recomputeCarTires() {
  GearingContext ctx{form_, s_.arrays, results_, &s_.settings};
  return computeCarTires(ctx);
}

std::string OvalGearingModel::fitDescription(const std::string& text) const {
  std::string s = trimSpaces(text);
  if (!textWidth || shortDescListWidth <= 0) return s;
  while (!s.empty() && textWidth(s) > shortDescListWidth - 100) dropLastChar(s);
  // A cut just after a space lists (and associates) the text without it.
  return cleanMotorText(s);
}

void OvalGearingModel::open(const std::string& trackName, const std::string& shortDescription,
                            int32_t recordNumber) {
  auto tire = [](std::optional<int32_t> stored, std::string& box) {
    if (stored) box = formatMask(*stored / 1000.0, "#.000");
  };
  tire(s_.settings.carLeftRear(), form_.leftTireCar);
  tire(s_.settings.carRightRear(), form_.rightTireCar);
  fillLists();

  std::string wanted = fitDescription(shortDescription);
  int pick = -1;
  for (std::size_t i = 0; i < form_.recordNumbers.size(); ++i) {
    if (recordNumber != 0 && form_.recordNumbers[i] == recordNumber) {
      pick = static_cast<int>(i);
      break;
    }
    if (pick < 0 && form_.shortDescs[i] == wanted) pick = static_cast<int>(i);
  }
  if (pick < 0 && !form_.shortDescs.empty()) pick = 0;
  form_.selectedMotor = pick;
  form_.shortDescText = pick >= 0 ? form_.shortDescs[pick] : std::string();
  // Track selection loads the track, takes its voltage and computes the motor.
  selectTrack(trackName);
}

void OvalGearingModel::fillLists() {
  form_.trackNames.clear();
  form_.shortDescs.clear();
  form_.recordNumbers.clear();
  std::vector<DataSetListing> all;
  try {
    all = s_.dataSets.listDataSets();
  } catch (const std::exception& e) {
    reportFileError(e);
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const std::string& name = it->trackName;
    if (!name.empty() &&
        std::find(form_.trackNames.begin(), form_.trackNames.end(), name) == form_.trackNames.end())
      form_.trackNames.push_back(name);
    form_.recordNumbers.push_back(it->recordNumber);
    form_.shortDescs.push_back(fitDescription(it->shortDescription));
  }
  if (form_.selectedMotor >= static_cast<int>(form_.shortDescs.size())) form_.selectedMotor = -1;
}

void OvalGearingModel::showTrack(const TrackStats& track) {
  TrackView v = rotalyx::showTrack(track);
  form_.trackVoltage = v.trackVoltage;
  form_.packVoltage = v.trackVoltageTag;
  form_.trackLength = v.trackLength;
  form_.laps = v.laps;
  form_.runTime = v.runTime;
  form_.pinion = v.pinion;
  form_.spur = v.spur;
  form_.transmissionRatio = v.transRatio;
  form_.leftTireTrack = v.leftTire;
  form_.rightTireTrack = v.rightTire;
  form_.associatedMotor = v.associatedMotor;
  form_.motorAmpDraw = v.motorAmpDraw;
  form_.cellsChoice = v.cellsButton;
  form_.batteryTypeChoice = v.batteryTypeButton;
  form_.tireSpinCaption = v.tireSpinCaption;
  form_.trackWattsPerInchCaption = v.wattsPerInchCaption;
}

bool OvalGearingModel::selectTrack(const std::string& typed) {
  std::string name = firstChars(trimSpaces(typed), kTrackNameWidth);
  form_.trackNameText = name;
  form_.currentTrackName = name;
  // An empty name would create a nameless track: the motor is shown alone.
  if (!name.empty()) {
    try {
      const LoadedTrack loaded = s_.tracks.loadTrack(name);
      // A damaged record is named, and nothing is shown or calculated from it.
      if (std::optional<std::string> bad = firstNonFiniteField(loaded.track))
        throw TrackFileError(damagedTrackText(kTrackFileName, loaded.recordNumber, *bad) +
                             gearing_text::kNothingCalculated);
      if (std::optional<std::string> why = unphysicalTrackReason(loaded.track))
        throw TrackFileError("record " + std::to_string(loaded.recordNumber) + " of \"" + kTrackFileName +
                             "\" cannot be a race: " + *why + gearing_text::kNothingCalculated);
      showTrack(loaded.track);
    } catch (const std::exception& e) {
      reportFileError(e);
      describeLocks();
      return false;
    }
    double v = readNumber(form_.trackVoltage);
    if (v > 0) {
      setDataVoltage(v);
      voltageFromTrack_ = true;
    }
  }
  selectMotor(form_.selectedMotor);
  form_.applyEnabled = false;
  describeLocks();
  return true;
}

void OvalGearingModel::commitTrackName(const std::string& text) {
  const std::string name = firstChars(trimSpaces(text), kTrackNameWidth);
  if (name.empty() || name == form_.currentTrackName) {
    form_.trackNameText = form_.currentTrackName;
    return;
  }
  selectTrack(name);
}

void OvalGearingModel::describeLocks() {
  GearingForm& f = form_;
  f.associatedMotorUnlisted = false;
  if (f.currentTrackName.empty()) {
    f.lockNote = gearing_text::kLockNoTrack;
  } else if (f.selectedMotor < 0) {
    f.lockNote = gearing_text::kLockNoMotor;
  } else if (f.associatedMotorShown()) {
    f.lockNote = gearing_text::kEntriesOpen;
  } else if (cleanMotorText(f.associatedMotor).empty()) {
    f.lockNote = gearing_text::kLockNoAssociation;
  } else {
    f.associatedMotorUnlisted =
        std::none_of(f.shortDescs.begin(), f.shortDescs.end(),
                     [&](const std::string& d) { return sameMotorText(d, f.associatedMotor); });
    f.lockNote =
        gearing_text::kLockOtherMotorBefore + cleanMotorText(f.associatedMotor) +
        (f.associatedMotorUnlisted ? gearing_text::kLockUnlistedAfter : gearing_text::kLockOtherMotorAfter);
  }
}

void OvalGearingModel::selectMotor(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(form_.shortDescs.size())) return;
  form_.selectedMotor = listIndex;
  form_.shortDescText = form_.shortDescs[listIndex];
  bool associated = associatedMotorShown();
  form_.batteryEnabled = associated;
  form_.locked.fill(!associated);
  form_.applyEnabled = false;
  describeLocks();
  if (!computeMotor(s_.arrays.dataVoltage)) return;
  recompute();
}

bool OvalGearingModel::editTrackEntry(TrackEntry entry, const std::string& text) {
  if (form_.isLocked(entry)) return false;
  form_.entry(entry) = text;
  if (associatedMotorShown()) {
    form_.applyEnabled = true;
    form_.defaultButton = DefaultButton::Apply;
  }
  return true;
}

bool OvalGearingModel::selectCells(int button) {
  if (!form_.batteryEnabled || button < 0 || button > 1) return false;
  form_.cellsChoice = button;
  if (associatedMotorShown()) {
    form_.applyEnabled = true;
    form_.defaultButton = DefaultButton::Apply;
  }
  return true;
}

bool OvalGearingModel::selectBatteryType(int button) {
  if (!form_.batteryEnabled || button < 0 || button > 1) return false;
  form_.batteryTypeChoice = button;
  if (associatedMotorShown()) {
    form_.applyEnabled = true;
    form_.defaultButton = DefaultButton::Apply;
  }
  return true;
}

void OvalGearingModel::editCarTire(bool left, const std::string& text) {
  (left ? form_.leftTireCar : form_.rightTireCar) = text;
  form_.defaultButton = DefaultButton::ChangeTires;
}

void OvalGearingModel::clickTrackEntry(TrackEntry entry) {
  bool associated = associatedMotorShown();
  if (associated) form_.defaultButton = DefaultButton::SaveTrackSettings;
  form_.locked[static_cast<int>(entry)] = !associated;
}

void OvalGearingModel::changeTires() { recomputeCarTires(); }

void OvalGearingModel::setAssociatedMotor() {
  // A refused motor is not made the track's motor.
  if (!motorRefusal_.empty()) {
    s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, motorRefusal_);
    return;
  }
  // Stored as cleaned, so the reload's trimmed text still matches the list.
  form_.associatedMotor = cleanMotorText(form_.shortDescText);
  std::optional<double> amps;
  if (form_.testedRpm != gearing_text::kCalced) {
    double rpm = intFloor(readNumber(form_.testedRpm));
    amps = curveValueAtRpm(s_.arrays, CurveKind::Amps, rpm);
  }
  // Cut, not rounded, to 3 decimals.
  if (amps) form_.motorAmpDraw = numberText(fixTrunc(*amps * 1000) / 1000);
  saveTrackSettings();
  form_.applyEnabled = false;
}

TrackEntries OvalGearingModel::entries() const {
  TrackEntries e;
  e.trackVoltage = form_.trackVoltage;
  e.trackLength = form_.trackLength;
  e.laps = form_.laps;
  e.runTime = form_.runTime;
  e.pinion = form_.pinion;
  e.spur = form_.spur;
  e.transRatio = form_.transmissionRatio;
  e.leftTire = form_.leftTireTrack;
  e.rightTire = form_.rightTireTrack;
  e.associatedMotor = form_.associatedMotor;
  e.motorAmpDraw = form_.motorAmpDraw;
  e.firstBatteryTypeSelected = form_.batteryTypeChoice == 0;
  e.firstCellsSelected = form_.cellsChoice == 0;
  e.tireSpinCaption = form_.tireSpinCaption;
  e.wattsPerInchCaption = form_.motorWattsPerInchCaption;
  return e;
}

bool OvalGearingModel::writeTrackSettings(const std::string& name) {
  TrackSaveResult result;
  try {
    result = s_.tracks.saveTrackSettings(name, entries());
  } catch (const std::exception& e) {
    reportFileError(e);
    return false;
  }
  // No record of that name: nothing saved, nothing said.
  if (!result.found) return true;
  for (int i = 0; i < kTrackEntryCount; ++i)
    form_.entryColours[i] = result.red[i] ? kWarningRed : kWindowText;
  if (result.message) s_.dialogs.inform(result.message->icon, result.message->title, result.message->text);
  return true;
}

void OvalGearingModel::saveTrackSettings() {
  const std::string name = firstChars(trimSpaces(form_.trackNameText), kTrackNameWidth);
  if (name.empty()) return;
  // A typed name not taken yet: the track is made with its defaults and
  // shown first, so the save writes what the boxes show.
  if (name != form_.currentTrackName && !selectTrack(name)) return;
  if (!writeTrackSettings(name)) return;
  selectTrack(name);
}

std::optional<AlternateGearTable> OvalGearingModel::alternateGears() {
  form_.applyEnabled = false;
  if (const char* refusal = alternateGearingRefusal(form_)) {
    s_.dialogs.inform(MessageIcon::Information, gearing_text::kTitleProgram, refusal);
    return std::nullopt;
  }
  auto table = alternateGearingFromForm(form_);
  if (!table) return std::nullopt;
  if (table->empty()) {
    s_.dialogs.inform(MessageIcon::Information, gearing_text::kTitleProgram, gearing_text::kNoOtherGears);
    return std::nullopt;
  }
  return table;
}

}  // namespace rotalyx
