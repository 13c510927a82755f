#pragma once
// The oval gearing frame as a presentation model: the frame's whole state
// (GearingForm) and one operation per user action, in the order the frame
// runs them. It reaches the data sets file, the track file, the settings and
// the message boxes through interfaces; the Qt frame only mirrors the state
// and forwards the clicks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "gearing/alternate_gearing.h"
#include "gearing/curve_lookup.h"
#include "gearing/gearing_form.h"
#include "gearing/gearing_sources.h"
#include "settings/settings.h"
#include "store/data_set_load.h"

namespace rotalyx {

struct GearingServices {
  DataSetSource& dataSets;
  TrackFile& tracks;
  Settings& settings;
  Dialogs& dialogs;
  // The program-wide arrays of the loaded test; dataVoltage is the data voltage.
  TestArrays& arrays;
};

class OvalGearingModel {
 public:
  explicit OvalGearingModel(GearingServices services);

  const GearingForm& form() const { return form_; }
  double dataVoltage() const { return s_.arrays.dataVoltage; }
  // Whether the data voltage was last set from the track (for the analysis
  // window's voltage buttons).
  bool dataVoltageFromTrack() const { return voltageFromTrack_; }
  // The texts of the data set last loaded by the frame.
  const CurrentDataSetTexts& loadedTexts() const { return texts_; }
  const CurveResults& results() const { return results_; }
  bool associatedMotorShown() const;

  // The width of a text in cboOGShortDesc (twips) and the list's width; the
  // listed descriptions are shortened to fit the width less 100 twips. Without
  // a measure nothing is shortened.
  std::function<double(std::string_view)> textWidth;
  double shortDescListWidth = 0;
  // Called whenever the data voltage changes (the analysis window's header);
  // during Apply once, with the voltage it ends at.
  std::function<void(double)> onDataVoltageChanged;

  // Opening: the car tires from the settings, the lists, then the track and
  // motor of the data set the analysis window shows (record 0: the first
  // listed one with that description).
  void open(const std::string& trackName, const std::string& shortDescription, int32_t recordNumber = 0);
  // The three lists from the data sets file, newest first.
  void fillLists();
  // Typing into cboOGTrackNames changes only its text.
  void typeTrackName(const std::string& text) { form_.trackNameText = text; }
  // A typed name taken (Enter, or the box left): another track than the one
  // shown is selected at once, a new name created with the defaults. The
  // name of the track shown, or an empty box, selects nothing: the box shows
  // the track in use again and unsaved edits stay.
  void commitTrackName(const std::string& text);
  // A track picked or typed into cboOGTrackNames. False when the track file
  // failed (its message was shown).
  bool selectTrack(const std::string& name);
  // A motor picked: list position in cboOGShortDesc. A damaged one, or one
  // whose figures no motor makes, is refused with its message and nothing
  // is computed from it; Apply and Set then refuse with the same message.
  void selectMotor(int listIndex);
  // Edits. A locked entry takes no edit (false). Battery buttons only while enabled.
  bool editTrackEntry(TrackEntry entry, const std::string& text);
  bool selectCells(int button);
  bool selectBatteryType(int button);
  void editCarTire(bool left, const std::string& text);
  // Clicking into a track entry.
  void clickTrackEntry(TrackEntry entry);
  // Apply: the voltage calibration.
  void apply();
  // Change: recalculate with the car's tires.
  void changeTires();
  // Set: the shown motor becomes the track's associated motor.
  void setAssociatedMotor();
  // Save Track Settings. A name typed but not yet taken is taken first (the
  // track is made and shown), so one Save always saves what the boxes show.
  void saveTrackSettings();
  // Alternate Gears: the table to show, or none (a message said why: no
  // ratio calculated yet, no transmission ratio, or no other combinations).
  std::optional<AlternateGearTable> alternateGears();

 private:
  // The Apply search from 7.25 V down: coarse steps of 0.1 V, then 0.01 V,
  // to the highest voltage at which the suggested pinion reaches the entered
  // one. No value (and its message shown) when it cannot compute.
  std::optional<double> searchVoltage(double remembered);
  bool computeAt(double voltage);  // the motor at a voltage, then computeGearing
  bool computeMotor(double voltage);
  bool recompute();  // computeGearing on the frame
  // The result boxes back to "Calc'ed": nothing computed from the motor shown.
  void clearResults();
  bool recomputeCarTires();
  void setDataVoltage(double v);
  void notifyVoltage(double v);
  void showTrack(const TrackStats& track);
  void describeLocks();
  TrackEntries entries() const;
  bool writeTrackSettings(const std::string& name);
  void reportFileError(const std::exception& e);
  std::string fitDescription(const std::string& text) const;
  int32_t selectedRecord() const;

  GearingServices s_;
  GearingForm form_;
  CurveResults results_;
  CurrentDataSetTexts texts_;
  bool voltageFromTrack_ = false;
  bool applying_ = false;
  // Why the motor shown was refused (damaged, or figures no motor makes);
  // empty when it computed.
  std::string motorRefusal_;
};

}  // namespace rotalyx
