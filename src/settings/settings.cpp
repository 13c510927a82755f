#include "settings/settings.h"

#include <array>
#include <cmath>

#include "base/numeric.h"
#include "base/platform_file.h"
#include "settings/settings_messages.h"

namespace rotalyx {

namespace sn = setting_names;
namespace st = settings_text;

std::string setting_names::commPortDevice(int port) {
  return "Comm Port " + std::to_string(port) + " Device";
}

std::string defaultCommPortDevice(int port) { return platform::serialPortDevice(port); }

void Settings::save(const std::string& name, const SettingValue& value) {
  // Only a change is written: the backend flushes every write to disk, and
  // start-up alone would otherwise rewrite a dozen unchanged values.
  const SettingValue stored = storedSettingValue(value);
  if (store_.KeyExists(name) && store_.GetValue(name) == stored) return;
  store_.SaveValue(name, stored);
}

std::optional<int32_t> Settings::integer(const std::string& name) const {
  return settingInteger(store_.GetValue(name));
}

bool Settings::isFirstStart() const {
  static const std::array<const char*, 16> names = {sn::kMainTop,
                                                    sn::kMainLeft,
                                                    sn::kCommPortSelected,
                                                    sn::kDataVoltageSetting,
                                                    sn::kGearPitch,
                                                    sn::kFlywheelType,
                                                    sn::kZoomLevel,
                                                    sn::kUsherButtonSelected,
                                                    sn::kGotoWindow,
                                                    sn::kMaximumDataSetsAllowed,
                                                    sn::kCompareScreenAmpPoint,
                                                    sn::kPostExcel,
                                                    sn::kTorqueValue,
                                                    sn::kCurrentLeftRear,
                                                    sn::kCurrentRightRear,
                                                    sn::kUserName};
  for (const char* n : names)
    if (store_.KeyExists(n)) return false;
  for (int port = 1; port <= kCommPortCount; ++port)
    if (store_.KeyExists(sn::commPortDevice(port))) return false;
  return true;
}

StartupSettings Settings::startUp(WindowPlace current) {
  StartupSettings s;
  if (isFirstStart()) {
    s.firstStart = true;
    s.needPortSetup = true;
    s.windowPlace = current;
    s.windowPlaceStored = true;
    saveNumber(sn::kMainTop, current.top);
    saveNumber(sn::kMainLeft, current.left);
    saveNumber(sn::kCommPortSelected, 0);
    saveNumber(sn::kDataVoltageSetting, kDefaultDataVoltageSetting);
    saveNumber(sn::kGearPitch, 64);
    save(sn::kFlywheelType, std::string(st::kFlywheelAluminum));
    saveNumber(sn::kZoomLevel, kDefaultZoomLevel);
    saveNumber(sn::kUsherButtonSelected, 0);
    saveNumber(sn::kCompareScreenAmpPoint, kDefaultAmpPoint);
  } else {
    auto top = integer(sn::kMainTop), left = integer(sn::kMainLeft);
    s.windowPlaceStored = top && left;
    s.windowPlace = s.windowPlaceStored ? WindowPlace{*top, *left} : current;
    s.commPort = commPort();
    s.needPortSetup = s.commPort == 0;
    auto volts = integer(sn::kDataVoltageSetting);
    if (!volts || *volts < 300 || *volts > 725)
      saveNumber(sn::kDataVoltageSetting, kDefaultDataVoltageSetting);
    s.dataVoltageSetting = dataVoltageSetting();
    auto maxSets = integer(sn::kMaximumDataSetsAllowed);
    if (!maxSets || *maxSets < 2 || *maxSets > 12)
      saveNumber(sn::kMaximumDataSetsAllowed, kDefaultMaxDataSets);
  }
  s.gearPitch = gearPitch();
  s.flywheel = flywheel();
  s.zoomLevel = zoomLevel();
  s.usherButton = usherButton();
  s.gotoWindow = gotoWindow();
  s.maxDataSets = maxDataSets();
  s.ampPoint = ampPoint();
  s.postExcel = postExcel();
  s.torque = torqueUnit();
  return s;
}

void Settings::saveOnExit(WindowPlace place, int gotoItem) {
  saveNumber(sn::kMainTop, place.top);
  saveNumber(sn::kMainLeft, place.left);
  saveNumber(sn::kGotoWindow, gotoItem);
}

int32_t Settings::commPort() const {
  auto p = integer(sn::kCommPortSelected);
  return p && *p >= 1 && *p <= kCommPortCount ? *p : 0;
}

void Settings::saveCommPort(int port) { saveNumber(sn::kCommPortSelected, port); }

std::string Settings::commPortDevice(int port) const {
  SettingValue v = store_.GetValue(sn::commPortDevice(port));
  return isMissingSetting(v) ? defaultCommPortDevice(port) : settingText(v);
}

void Settings::saveCommPortDevice(int port, const std::string& device) {
  save(sn::commPortDevice(port), device);
}

int32_t Settings::dataVoltageSetting() const {
  auto v = integer(sn::kDataVoltageSetting);
  return v && *v >= 300 && *v <= 725 ? *v : kDefaultDataVoltageSetting;
}

int Settings::gearPitch() const {
  auto v = integer(sn::kGearPitch);
  return v && *v == 64 ? 64 : 48;
}

void Settings::saveGearPitch(bool sixtyFourSelected) {
  saveNumber(sn::kGearPitch, sixtyFourSelected ? 64 : 48);
}

FlywheelType Settings::flywheel() const {
  SettingValue v = store_.GetValue(sn::kFlywheelType);
  const auto* s = std::get_if<std::string>(&v);
  return s && *s == st::kFlywheelAluminum ? FlywheelType::Aluminum : FlywheelType::Steel;
}

void Settings::saveFlywheel(FlywheelType type) {
  save(sn::kFlywheelType,
       std::string(type == FlywheelType::Aluminum ? st::kFlywheelAluminum : st::kFlywheelSteel));
}

int32_t Settings::zoomLevel() const { return integer(sn::kZoomLevel).value_or(kDefaultZoomLevel); }

void Settings::saveZoomLevel(int32_t percent) { saveNumber(sn::kZoomLevel, percent); }

int Settings::usherButton() const { return integer(sn::kUsherButtonSelected).value_or(0) != 0 ? 1 : 0; }

void Settings::saveUsherButton(int index) { saveNumber(sn::kUsherButtonSelected, index); }

int Settings::gotoWindow() const {
  auto v = integer(sn::kGotoWindow);
  return v && *v >= 0 && *v <= 4 ? *v : 0;
}

int32_t Settings::maxDataSets() const {
  auto v = integer(sn::kMaximumDataSetsAllowed);
  return v && *v >= 2 && *v <= 12 ? *v : kDefaultMaxDataSets;
}

int32_t Settings::ampPoint() const { return integer(sn::kCompareScreenAmpPoint).value_or(kDefaultAmpPoint); }

bool Settings::postExcel() const { return integer(sn::kPostExcel).value_or(0) != 0; }

bool Settings::togglePostExcel(bool checkedNow) {
  saveBool(sn::kPostExcel, !checkedNow);
  return !checkedNow;
}

TorqueUnit Settings::torqueUnit() const {
  SettingValue v = store_.GetValue(sn::kTorqueValue);
  const auto* s = std::get_if<std::string>(&v);
  return s && *s == st::kTorqueNmm ? TorqueUnit::Nmm : TorqueUnit::Grams;
}

TorqueUnit Settings::selectTorqueUnit(TorqueUnit clicked) {
  save(sn::kTorqueValue, std::string(clicked == TorqueUnit::Grams ? st::kTorqueGrams : st::kTorqueNmm));
  return clicked;
}

std::optional<int32_t> Settings::carLeftRear() const { return integer(sn::kCurrentLeftRear); }
std::optional<int32_t> Settings::carRightRear() const { return integer(sn::kCurrentRightRear); }
void Settings::saveCarLeftRear(double inches) { saveNumber(sn::kCurrentLeftRear, inches * 1000); }
void Settings::saveCarRightRear(double inches) { saveNumber(sn::kCurrentRightRear, inches * 1000); }

std::string Settings::userName() const { return settingText(store_.GetValue(sn::kUserName)); }
void Settings::saveUserName(const std::string& name) { save(sn::kUserName, name); }

}  // namespace rotalyx
