#pragma once
// The program's settings, by name, with their defaults and repair rules, over
// a SettingsStore (QSettings in the program, a memory store in tests). A value
// is written only when it changes; nothing is cached here, so two windows
// reading the same setting always agree.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/units.h"
#include "settings/settings_store.h"
#include "settings/settings_value.h"

namespace rotalyx {

// Value names under the program's settings key.
namespace setting_names {
inline constexpr char kMainTop[] = "Main.Top";
inline constexpr char kMainLeft[] = "Main.Left";
inline constexpr char kCommPortSelected[] = "Comm Port Selected";
inline constexpr char kDataVoltageSetting[] = "Data Voltage Setting";
inline constexpr char kGearPitch[] = "Gear Pitch";
inline constexpr char kFlywheelType[] = "Flywheel Type";
inline constexpr char kZoomLevel[] = "Zoom Level";
inline constexpr char kUsherButtonSelected[] = "Usher Button Selected";
inline constexpr char kGotoWindow[] = "gotoWindow";
inline constexpr char kMaximumDataSetsAllowed[] = "Maximum Data Sets Allowed";
inline constexpr char kCompareScreenAmpPoint[] = "Compare Screen Amp Point Setting";
inline constexpr char kPostExcel[] = "Post Excel";
inline constexpr char kTorqueValue[] = "Torque Value";
inline constexpr char kCurrentLeftRear[] = "Current Left Rear on the Car";
inline constexpr char kCurrentRightRear[] = "Current Right Rear on the Car";
inline constexpr char kUserName[] = "User Name";
// "Comm Port n Device", n = 1..4.
std::string commPortDevice(int port);
}  // namespace setting_names

enum class FlywheelType { Aluminum, Steel };
// TorqueUnit (grams or Nmm) is the calculation's own, from calc/units.h.

inline constexpr int32_t kDefaultDataVoltageSetting = 500;  // 5.00 V
inline constexpr int32_t kDefaultZoomLevel = 75;
inline constexpr int32_t kDefaultMaxDataSets = 2;
inline constexpr int32_t kDefaultAmpPoint = 26;
inline constexpr int kCommPortCount = 4;

struct WindowPlace {
  int32_t top = 0;  // twips
  int32_t left = 0;
};

// Everything start-up reads and applies, already repaired.
struct StartupSettings {
  bool firstStart = false;     // nothing stored yet: the initial values were written
  bool needPortSetup = false;  // nextAction = "setPort": no port chosen yet
  WindowPlace windowPlace;     // the stored place (the current one on a first start)
  bool windowPlaceStored = false;
  int32_t commPort = 0;                                     // 0 = none chosen
  int32_t dataVoltageSetting = kDefaultDataVoltageSetting;  // volts x 100, valid
  int gearPitch = 64;                                       // 64 or 48
  FlywheelType flywheel = FlywheelType::Aluminum;
  int32_t zoomLevel = kDefaultZoomLevel;
  int usherButton = 0;  // 0 or 1
  int gotoWindow = 0;   // 0..4
  int32_t maxDataSets = kDefaultMaxDataSets;
  int32_t ampPoint = kDefaultAmpPoint;
  bool postExcel = false;
  TorqueUnit torque = TorqueUnit::Grams;
};

// The device a port number maps to by default: "COMn" on Windows,
// "/dev/ttyS(n-1)" elsewhere.
std::string defaultCommPortDevice(int port);

class Settings {
 public:
  explicit Settings(SettingsStore& store) : store_(store) {}

  // Raw access through the storage rule (numeric text stored as an integer,
  // other text trimmed).
  SettingValue get(const std::string& name) const { return store_.GetValue(name); }
  void save(const std::string& name, const SettingValue& value);
  void saveNumber(const std::string& name, double value) { save(name, settingFromNumber(value)); }
  void saveBool(const std::string& name, bool value) { save(name, settingFromBool(value)); }

  // A first start: none of the program's settings is stored yet.
  bool isFirstStart() const;
  // Start-up: on a first start writes the initial values (window place from
  // `current`); otherwise reads every setting, repairs what is missing or
  // invalid and writes back the repaired voltage and data set maximum.
  StartupSettings startUp(WindowPlace current);
  // Exit: window place and the checked go-to item.
  void saveOnExit(WindowPlace place, int gotoItem);

  // Reads with their defaults and repairs (no write-back).
  int32_t commPort() const;  // 0 = none (also for anything outside 1..4)
  void saveCommPort(int port);
  std::string commPortDevice(int port) const;  // the stored device or the default
  void saveCommPortDevice(int port, const std::string& device);
  // Volts x 100 as stored when valid (3.00 <= v < 7.26), else the default.
  int32_t dataVoltageSetting() const;
  int gearPitch() const;                       // 64 only when 64 is stored, else 48
  void saveGearPitch(bool sixtyFourSelected);  // 64 or 48
  FlywheelType flywheel() const;               // aluminum only when "aluminum" is stored
  void saveFlywheel(FlywheelType type);
  int32_t zoomLevel() const;
  void saveZoomLevel(int32_t percent);
  int usherButton() const;  // non-zero selects button 1
  void saveUsherButton(int index);
  int gotoWindow() const;       // 0..4, anything else 0
  int32_t maxDataSets() const;  // 2..12, anything else the default 2
  int32_t ampPoint() const;     // missing: 26
  bool postExcel() const;
  // The clipboard menu entry: toggles, saves and returns the new check state.
  bool togglePostExcel(bool checkedNow);
  TorqueUnit torqueUnit() const;  // "Nmm" only when stored, else grams
  // The torque menu: the clicked item is checked; saves and returns it.
  TorqueUnit selectTorqueUnit(TorqueUnit clicked);
  // The car's rear tires, inches x 1000; std::nullopt when not stored.
  std::optional<int32_t> carLeftRear() const;
  std::optional<int32_t> carRightRear() const;
  void saveCarLeftRear(double inches);  // stored x 1000, nearest integer
  void saveCarRightRear(double inches);
  std::string userName() const;  // "" when not stored
  void saveUserName(const std::string& name);

 private:
  std::optional<int32_t> integer(const std::string& name) const;
  SettingsStore& store_;
};

}  // namespace rotalyx
