#include "settings/settings.h"

#include <gtest/gtest.h>

#include "base/numeric.h"
#include "base/platform_file.h"
#include "settings/settings_value.h"
#include "support/fake_dialogs.h"

namespace rotalyx {
namespace {

using testing::FakeDialogs;
namespace sn = setting_names;

TEST(SettingValueRule, NumbersAndNumericTextBecomeIntegersOtherTextIsTrimmed) {
  struct Case {
    SettingValue in;
    SettingValue out;
  };
  const Case cases[] = {
      {std::string("5.00"), int32_t{5}},
      {std::string("  42 "), int32_t{42}},
      {std::string("2.5"), int32_t{2}},  // nearest, halves to even
      {std::string("3.5"), int32_t{4}},
      {std::string("-7"), int32_t{-7}},
      {std::string("1e3"), int32_t{1000}},
      {std::string("grams"), std::string("grams")},
      {std::string("  steel  "), std::string("steel")},
      {std::string("12abc"), std::string("12abc")},
      {std::string("/dev/ttyS0"), std::string("/dev/ttyS0")},
      {std::string(""), std::string("")},
      {std::string("99999999999"), std::string("99999999999")},  // beyond 32 bits: kept as text
      {int32_t{17}, int32_t{17}},
  };
  for (const auto& c : cases) EXPECT_EQ(storedSettingValue(c.in), c.out) << settingText(c.in);
  EXPECT_EQ(settingFromBool(true), SettingValue{int32_t{-1}});
  EXPECT_EQ(settingFromBool(false), SettingValue{int32_t{0}});
  EXPECT_EQ(settingFromNumber(456.9999999), SettingValue{int32_t{457}});
}

TEST(SettingValueRule, ReadersTreatEmptyAsMissingAndRecoverIntegersFromText) {
  EXPECT_TRUE(isMissingSetting(SettingValue{}));
  EXPECT_TRUE(isMissingSetting(SettingValue{std::string()}));
  EXPECT_FALSE(isMissingSetting(SettingValue{int32_t{0}}));
  EXPECT_EQ(settingInteger(SettingValue{std::string("500")}), 500);
  EXPECT_EQ(settingInteger(SettingValue{std::string("-1")}), -1);
  EXPECT_EQ(settingInteger(SettingValue{std::string("5.5")}), std::nullopt);
  EXPECT_EQ(settingInteger(SettingValue{std::string("grams")}), std::nullopt);
  EXPECT_EQ(settingInteger(SettingValue{}), std::nullopt);
}

// Counts the writes that reach the store.
class CountingStore : public MemorySettingsStore {
 public:
  void SaveValue(const std::string& key, const SettingValue& value) override {
    ++writes;
    MemorySettingsStore::SaveValue(key, value);
  }
  int writes = 0;
};

TEST(SettingsWrites, OnlyAChangeIsWritten) {
  CountingStore store;
  Settings settings(store);
  settings.saveZoomLevel(75);
  settings.saveZoomLevel(75);
  settings.save(setting_names::kZoomLevel, std::string(" 75 "));  // stored as the same integer
  EXPECT_EQ(store.writes, 1);
  settings.saveZoomLevel(100);
  EXPECT_EQ(store.writes, 2);
  settings.save(setting_names::kUserName, std::string());  // an empty text is still a first write
  settings.save(setting_names::kUserName, std::string());
  EXPECT_EQ(store.writes, 3);
  EXPECT_TRUE(store.KeyExists(setting_names::kUserName));

  // A later start over values already stored and valid writes nothing.
  settings.startUp({0, 0});
  const int afterFirst = store.writes;
  settings.startUp({0, 0});
  EXPECT_EQ(store.writes, afterFirst);
}

class SettingsTest : public ::testing::Test {
 protected:
  MemorySettingsStore store;
  Settings settings{store};
  FakeDialogs dialogs;
  SettingValue at(const std::string& n) const { return store.GetValue(n); }
};

TEST_F(SettingsTest, FirstStartWritesTheInitialValuesAndAsksForAPort) {
  ASSERT_TRUE(settings.isFirstStart());
  StartupSettings s = settings.startUp({1200, 3400});
  EXPECT_TRUE(s.firstStart);
  EXPECT_TRUE(s.needPortSetup);
  EXPECT_EQ(at(sn::kMainTop), SettingValue{int32_t{1200}});
  EXPECT_EQ(at(sn::kMainLeft), SettingValue{int32_t{3400}});
  EXPECT_EQ(at(sn::kCommPortSelected), SettingValue{int32_t{0}});
  EXPECT_EQ(at(sn::kDataVoltageSetting), SettingValue{int32_t{500}});
  EXPECT_EQ(at(sn::kGearPitch), SettingValue{int32_t{64}});
  EXPECT_EQ(at(sn::kFlywheelType), SettingValue{std::string("aluminum")});
  EXPECT_EQ(at(sn::kZoomLevel), SettingValue{int32_t{75}});
  EXPECT_EQ(at(sn::kUsherButtonSelected), SettingValue{int32_t{0}});
  EXPECT_EQ(at(sn::kCompareScreenAmpPoint), SettingValue{int32_t{26}});
  EXPECT_EQ(store.values().size(), 9u);
  EXPECT_EQ(s.gearPitch, 64);
  EXPECT_EQ(s.flywheel, FlywheelType::Aluminum);
  EXPECT_EQ(s.maxDataSets, 2);
  EXPECT_EQ(s.torque, TorqueUnit::Grams);
  EXPECT_FALSE(s.postExcel);
  EXPECT_EQ(s.ampPoint, 26);
  EXPECT_FALSE(settings.isFirstStart());
}

TEST_F(SettingsTest, LaterStartRepairsMissingAndInvalidValues) {
  store.SaveValue(sn::kMainTop, int32_t{10});
  store.SaveValue(sn::kDataVoltageSetting, int32_t{299});  // 2.99 V: below the start-up minimum
  StartupSettings s = settings.startUp({1, 2});
  EXPECT_FALSE(s.firstStart);
  EXPECT_TRUE(s.needPortSetup);
  EXPECT_FALSE(s.windowPlaceStored);  // Main.Left missing: keep the current place
  EXPECT_EQ(s.windowPlace.top, 1);
  EXPECT_EQ(at(sn::kDataVoltageSetting), SettingValue{int32_t{500}});
  EXPECT_EQ(at(sn::kMaximumDataSetsAllowed), SettingValue{int32_t{2}});
  // Missing gear pitch and flywheel select the other buttons.
  EXPECT_EQ(s.gearPitch, 48);
  EXPECT_EQ(s.flywheel, FlywheelType::Steel);
  EXPECT_EQ(s.zoomLevel, 75);
  EXPECT_EQ(s.ampPoint, 26);
  EXPECT_FALSE(store.KeyExists(sn::kGearPitch));  // only voltage and data set maximum are written back
}

TEST_F(SettingsTest, LaterStartKeepsValidStoredValues) {
  store.SaveValue(sn::kMainTop, int32_t{10});
  store.SaveValue(sn::kMainLeft, int32_t{20});
  store.SaveValue(sn::kCommPortSelected, int32_t{3});
  store.SaveValue(sn::kDataVoltageSetting, int32_t{725});
  store.SaveValue(sn::kGearPitch, int32_t{64});
  store.SaveValue(sn::kFlywheelType, std::string("aluminum"));
  store.SaveValue(sn::kUsherButtonSelected, int32_t{5});
  store.SaveValue(sn::kGotoWindow, int32_t{4});
  store.SaveValue(sn::kMaximumDataSetsAllowed, int32_t{12});
  store.SaveValue(sn::kPostExcel, int32_t{-1});
  store.SaveValue(sn::kTorqueValue, std::string("Nmm"));
  StartupSettings s = settings.startUp({1, 2});
  EXPECT_FALSE(s.needPortSetup);
  EXPECT_TRUE(s.windowPlaceStored);
  EXPECT_EQ(s.windowPlace.left, 20);
  EXPECT_EQ(s.commPort, 3);
  EXPECT_EQ(s.dataVoltageSetting, 725);
  EXPECT_EQ(s.gearPitch, 64);
  EXPECT_EQ(s.flywheel, FlywheelType::Aluminum);
  EXPECT_EQ(s.usherButton, 1);
  EXPECT_EQ(s.gotoWindow, 4);
  EXPECT_EQ(s.maxDataSets, 12);
  EXPECT_TRUE(s.postExcel);
  EXPECT_EQ(s.torque, TorqueUnit::Nmm);
}

TEST_F(SettingsTest, StartUpVoltageBounds) {
  const std::pair<SettingValue, int32_t> cases[] = {
      {int32_t{300}, 300}, {int32_t{725}, 725},       {int32_t{726}, 500},
      {int32_t{299}, 500}, {std::string("abc"), 500}, {std::string("450"), 450},  // text from a file backend
  };
  for (const auto& [stored, expected] : cases) {
    MemorySettingsStore st;
    st.SaveValue(sn::kMainTop, int32_t{0});
    st.SaveValue(sn::kDataVoltageSetting, stored);
    Settings(st).startUp({});
    EXPECT_EQ(settingInteger(st.GetValue(sn::kDataVoltageSetting)), expected) << settingText(stored);
  }
}

TEST_F(SettingsTest, ClickDrivenChangesSaveTheirValues) {
  EXPECT_EQ(settings.selectTorqueUnit(TorqueUnit::Nmm), TorqueUnit::Nmm);
  EXPECT_EQ(at(sn::kTorqueValue), SettingValue{std::string("Nmm")});
  settings.selectTorqueUnit(TorqueUnit::Grams);
  EXPECT_EQ(at(sn::kTorqueValue), SettingValue{std::string("grams")});

  EXPECT_TRUE(settings.togglePostExcel(false));
  EXPECT_EQ(at(sn::kPostExcel), SettingValue{int32_t{-1}});
  EXPECT_FALSE(settings.togglePostExcel(true));
  EXPECT_EQ(at(sn::kPostExcel), SettingValue{int32_t{0}});

  settings.saveUsherButton(1);
  EXPECT_EQ(at(sn::kUsherButtonSelected), SettingValue{int32_t{1}});
  settings.saveGearPitch(false);
  EXPECT_EQ(at(sn::kGearPitch), SettingValue{int32_t{48}});
  settings.saveGearPitch(true);
  EXPECT_EQ(settings.gearPitch(), 64);
  settings.saveFlywheel(FlywheelType::Steel);
  EXPECT_EQ(at(sn::kFlywheelType), SettingValue{std::string("steel")});

  settings.saveOnExit({100, 200}, 3);
  EXPECT_EQ(at(sn::kMainTop), SettingValue{int32_t{100}});
  EXPECT_EQ(at(sn::kMainLeft), SettingValue{int32_t{200}});
  EXPECT_EQ(at(sn::kGotoWindow), SettingValue{int32_t{3}});

  settings.saveCarLeftRear(2.3456);
  EXPECT_EQ(settings.carLeftRear(), 2346);
  EXPECT_EQ(settings.carRightRear(), std::nullopt);
}

TEST_F(SettingsTest, CommPortDevicesAndUserName) {
  // Nothing stored: the system's own name of the port.
  EXPECT_EQ(settings.commPortDevice(1), platform::serialPortDevice(1));
  EXPECT_EQ(settings.commPortDevice(4), platform::serialPortDevice(4));
  settings.saveCommPortDevice(2, " /dev/pts/7 ");
  EXPECT_EQ(at("Comm Port 2 Device"), SettingValue{std::string("/dev/pts/7")});
  EXPECT_EQ(settings.commPortDevice(2), "/dev/pts/7");
  EXPECT_EQ(settings.userName(), "");
  settings.saveUserName("Pat Racer");
  EXPECT_EQ(settings.userName(), "Pat Racer");
  // A stored port outside 1..4 counts as none chosen.
  settings.saveCommPort(7);
  EXPECT_EQ(settings.commPort(), 0);
  settings.saveCommPort(2);
  EXPECT_EQ(settings.commPort(), 2);
}

}  // namespace
}  // namespace rotalyx
