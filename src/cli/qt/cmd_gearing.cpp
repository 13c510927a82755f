// rotalyx-data gearing TRACKFILE TRACKNAME DATAFILE N [--car-tires LEFT RIGHT]
// [--apply] [--alternate] [--json]: the oval gearing frame opened on a track
// and a data set, optionally Apply, and every box, caption and message it
// shows; with --alternate, the cells the Alternate Gears button shows.
#include <array>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/qt/qt_text_metrics.h"
#include "base/numeric.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/qt/gui_application.h"
#include "cli/store_args.h"
#include "cli/track_args.h"
#include "gearing/alternate_gearing.h"
#include "gearing/frame_captions.h"
#include "gearing/oval_gearing.h"
#include "gearing/track_stats.h"
#include "settings/settings.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {
namespace {

// Message boxes are collected to be printed; every question is answered OK.
class RecordingDialogs : public Dialogs {
 public:
  Answer message(const MessageRequest& r) override {
    shown.push_back(r);
    return Answer::Ok;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::vector<MessageRequest> shown;
};

double tireArg(const std::string& v) {
  double parsed = 0;
  if (!parseDecimal(v, parsed) || !(parsed > 1.5 && parsed < 10))
    throw UsageError{"--car-tires takes two diameters above 1.5 and below 10 inches, not \"" + v + "\""};
  return parsed;
}

std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 0xff, c.g & 0xff, c.b & 0xff);
  return buf;
}

const char* defaultButtonName(DefaultButton b) {
  switch (b) {
    case DefaultButton::Apply:
      return "cmdOGApply";
    case DefaultButton::ChangeTires:
      return "cmdOGChangeTires";
    case DefaultButton::SaveTrackSettings:
      return "cmdOGSaveTrackSettings";
    default:
      return "";
  }
}

// The Alternate Gears window's cells, header row first; none when the button
// shows no window (its message, if any, is among the dialogs shown).
int printAlternate(OvalGearingModel& model, const RecordingDialogs& dialogs, bool json, std::ostream& out,
                   std::ostream& err) {
  const std::size_t before = dialogs.shown.size();
  const auto table = model.alternateGears();
  std::vector<std::array<std::string, 4>> cells;
  if (table) cells = alternateGridCells(*table);
  if (json) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : cells) rows.push_back(row);
    out << nlohmann::ordered_json{{"rows", rows}}.dump(2) << "\n";
  } else {
    for (const auto& row : cells) out << row[0] << "\t" << row[1] << "\t" << row[2] << "\t" << row[3] << "\n";
  }
  for (std::size_t i = before; i < dialogs.shown.size(); ++i) err << dialogs.shown[i].text << "\n";
  return 0;
}

int runGearing(const Args& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  bool json = false, apply = false, alternate = false;
  std::optional<std::pair<double, double>> carTires;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--apply") {
      apply = true;
    } else if (arg == "--alternate") {
      alternate = true;
    } else if (arg == "--car-tires") {
      if (i + 2 >= args.size()) throw UsageError{"--car-tires needs LEFT and RIGHT"};
      double l = tireArg(args[i + 1]), r = tireArg(args[i + 2]);
      carTires = {l, r};
      i += 2;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option \"" + arg + "\""};
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 4) throw UsageError{"expects TRACKFILE TRACKNAME DATAFILE N"};
  const std::string &trackFile = positional[0], &trackName = positional[1], &dataFile = positional[2];
  requireTrack(trackFile, trackName);
  int32_t count = requireDataSetsFile(dataFile);
  int32_t n = requireRecordNumber(positional[3], count, dataFile);
  requireSoundDataSet(dataFile, n);

  // The settings stay in memory: the command changes no stored setting.
  MemorySettingsStore store;
  Settings settings(store);
  if (carTires) {
    settings.saveCarLeftRear(carTires->first);
    settings.saveCarRightRear(carTires->second);
  }
  RecordingDialogs dialogs;
  TestArrays arrays;
  arrays.dataVoltage = 5;
  FileDataSetSource source(dataFile);
  DiskTrackFile tracks(trackFile);
  OvalGearingModel model(GearingServices{source, tracks, settings, dialogs, arrays});
  // The motor list measured as the frame measures it: a track saved here
  // stores the associated motor text the program would.
  EnsureGuiApplication();
  QtTextMetrics metrics;
  model.textWidth = [&metrics](std::string_view text) {
    return metrics.width(std::string(text), gearingListFont());
  };
  model.shortDescListWidth = gearing_caption::kShortDescListWidth;

  std::string description;
  try {
    description = trimSpaces(ReadDataSet(dataFile, n).shortDescriptionText());
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  model.open(trackName, description, n);
  bool failed = false;
  if (apply) {
    std::size_t before = dialogs.shown.size();
    model.apply();
    for (std::size_t i = before; i < dialogs.shown.size(); ++i)
      if (dialogs.shown[i].icon == MessageIcon::Critical) failed = true;
  }

  if (alternate) return failed ? 3 : printAlternate(model, dialogs, json, out, err);

  const GearingForm& f = model.form();
  if (json) {
    nlohmann::ordered_json j;
    for (const auto& [name, text] : f.texts()) j[name] = text;
    j["dataVoltage"] = formatMask(model.dataVoltage(), "0.00");
    j["txtOGTrackVoltage.Tag"] = f.packVoltage;
    j["optNumberOfCells"] = f.cellsChoice;
    j["optBatteryType"] = f.batteryTypeChoice;
    j["cmdOGApply.Enabled"] = f.applyEnabled;
    j["defaultButton"] = defaultButtonName(f.defaultButton);
    nlohmann::ordered_json colours;
    auto colour = [&](const char* name, const BoxColours& c) {
      colours[name] = {{"fore", hex(c.fore)}, {"back", hex(c.back)}};
    };
    colour("txtOGPossibleRpm", f.possibleRpmColours);
    colour("txtOGActualMPH", f.actualMphColours);
    colour("txtOGNeedMPH", f.needMphColours);
    colour("txtOGNeedGearRatio", f.needGearRatioColours);
    colour("txtOGNeedRollout", f.needRolloutColours);
    j["colours"] = colours;
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const auto& m : dialogs.shown) messages.push_back({{"title", m.title}, {"text", m.text}});
    j["messages"] = messages;
    out << j.dump(2) << "\n";
  } else {
    for (const auto& [name, text] : f.texts()) out << name << ": " << text << "\n";
    out << "dataVoltage: " << formatMask(model.dataVoltage(), "0.00") << "\n";
    if (f.actualMphColours.fore == kWarningRed) out << "txtOGActualMPH shown in red\n";
    if (f.possibleRpmColours.back != kWindowBackground)
      out << "txtOGPossibleRpm background " << hex(f.possibleRpmColours.back) << "\n";
    for (const auto& m : dialogs.shown) out << "message: " << m.title << ": " << m.text << "\n";
  }
  return failed ? 3 : 0;
}

const Registrar gearingCommand{
    "gearing",
    "TRACKFILE TRACKNAME DATAFILE N [--car-tires LEFT RIGHT] [--apply] [--alternate] [--json]   the oval "
    "gearing results of record N on a track (--apply calibrates the voltage and saves the track; "
    "--alternate prints the Alternate Gears table)",
    runGearing,
    "Opens the oval gearing frame on TRACKNAME of TRACKFILE with record N of DATAFILE and\n"
    "prints every box, caption and message (--json: one object by control name). --car-tires\n"
    "gives the car's rear tire diameters in inches. --apply calibrates the track voltage and\n"
    "saves the track, under the track file's lock; a refused apply exits 3. --alternate prints\n"
    "the Alternate Gears table instead."};

}  // namespace
}  // namespace rotalyx::cli
