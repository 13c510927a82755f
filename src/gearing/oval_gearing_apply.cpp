// Apply: the voltage calibration of the oval gearing frame. Works backwards
// from the race that was run to the battery voltage the motor effectively
// saw, and from the pack's nominal voltage to the tire spin.
#include <cmath>

#include "base/numeric.h"
#include "gearing/gearing_calc.h"
#include "gearing/oval_gearing.h"

namespace rotalyx {

namespace {

constexpr double kSearchTop = 7.25;
constexpr double kSearchFloor = 3;
constexpr double kCoarseStep = 0.1;
constexpr double kFineStep = 0.01;
// The tire-spin iteration stops when the rounded length repeats; should the
// found voltage keep swinging across the pack voltage, it stops after this many passes.
constexpr int kMaxSpinPasses = 50;

}  // namespace

bool OvalGearingModel::computeAt(double voltage) {
  if (!computeMotor(voltage)) return false;
  return recompute();
}

std::optional<double> OvalGearingModel::searchVoltage(double remembered) {
  auto suggested = [&] { return readNumber(form_.suggestedPinion); };
  auto fail = [&](const char* text) -> std::optional<double> {
    computeAt(remembered);
    s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, text);
    return std::nullopt;
  };
  double pinion = readNumber(form_.pinion);
  double v = kSearchTop, step = kCoarseStep;
  computeAt(v);
  // Even the highest voltage needs a larger pinion than the one entered.
  if (suggested() >= pinion) return fail(gearing_text::kSettingsOutOfRange);
  for (;;) {
    while (suggested() < pinion) {
      v = roundPlaces(v - step, 2);
      if (v < kSearchFloor) return fail(gearing_text::kOutOfVoltageRange);
      computeAt(v);
    }
    if (step != kCoarseStep) return v;
    v = roundPlaces(v + kCoarseStep, 2);
    step = kFineStep;
    computeAt(v);
  }
}

void OvalGearingModel::apply() {
  struct Quiet {
    OvalGearingModel& m;
    double before;
    ~Quiet() {
      m.applying_ = false;
      if (m.dataVoltage() != before) m.notifyVoltage(m.dataVoltage());
    }
  } quiet{*this, dataVoltage()};
  GearingForm& f = form_;
  // A motor refused when it was picked is not calibrated against.
  if (!motorRefusal_.empty()) {
    s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, motorRefusal_);
    return;
  }
  applying_ = true;
  if (readNumber(f.motorAmpDraw) == 0) {
    s_.dialogs.inform(MessageIcon::Critical, gearing_text::kTitleMaker, gearing_text::kAssignMotorFirst);
    return;
  }
  // Everything is worked out first, on a copy of the track file in memory:
  // the file is written once, whole, at the end, and an Apply refused on the
  // way leaves the file, the window and the data voltage as they were.
  const GearingForm before = form_;
  double remembered = dataVoltage();
  struct Changes {
    TrackFile& tracks;
    bool done = false;
    ~Changes() {
      if (!done) tracks.discardChanges();
    }
  } changes{s_.tracks};
  auto undo = [&] {
    form_ = before;
    computeAt(remembered);
    form_ = before;
  };
  try {
    s_.tracks.beginChanges();
  } catch (const std::exception& e) {
    reportFileError(e);
    return;
  }
  f.leftTireCar = f.leftTireTrack;
  f.rightTireCar = f.rightTireTrack;

  std::optional<double> found = searchVoltage(remembered);
  if (!found) return undo();
  double vFound = *found;
  f.trackVoltage = formatMask(vFound, "#.00");
  // Set: the amp draw at the tested RPM, then Save, which reloads the track.
  setAssociatedMotor();

  double vPack = packVoltage(f);
  double length = readNumber(f.trackLength);
  double effective = length;
  std::string keptRpm = f.possibleRpm;

  if (vPack > vFound) {
    // The pack had voltage to spare: the tires spun, so the car covered a
    // longer effective track. Lengthen it until the found voltage explains it.
    f.enteredTrackLength = f.trackLength;
    double vPass = vFound, len = length;
    for (int pass = 0; pass < kMaxSpinPasses; ++pass) {
      double next = roundHalfEven(len * (2 - vPass / vPack));
      if (next == len) break;
      len = next;
      f.trackLength = numberText(len);
      std::optional<double> v = searchVoltage(remembered);
      if (!v) return undo();  // its message was shown; nothing is saved
      vPass = *v;
    }
    effective = len;
    f.trackLength = f.enteredTrackLength;
    f.enteredTrackLength = "0";
    computeMotor(vFound);
    f.trackVoltage = formatMask(vFound, "#.00");
    recompute();
  }

  if (vPack < vFound) {
    // The pack was short of what the race needed: negative spin.
    double le = length * (2 - vPack / vFound);
    if (le != 0)
      f.tireSpinCaption =
          std::string(gearing_text::kTireSpinPrefix) + "-" + formatMask(1 - length / le, "#0.00%");
  } else if (effective != 0) {
    f.tireSpinCaption = gearing_text::kTireSpinPrefix + formatMask(1 - length / effective, "#0.00%");
  }

  std::string name = trimSpaces(f.trackNameText);
  if (!name.empty()) writeTrackSettings(name);
  try {
    s_.tracks.commitChanges();
    changes.done = true;
  } catch (const std::exception& e) {
    undo();
    reportFileError(e);
    return;
  }
  s_.settings.saveNumber(setting_names::kDataVoltageSetting, vFound * 100);
  if (vPack == vFound) f.possibleRpm = numberText(roundHalfEven(readNumber(keptRpm)));
}

}  // namespace rotalyx
