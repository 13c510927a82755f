#include "app/options_menu.h"

#include <gtest/gtest.h>

#include "base/numeric.h"
#include "settings/settings_value.h"
#include "support/fake_dialogs.h"

namespace rotalyx {
namespace {

using testing::FakeDialogs;
namespace sn = setting_names;

class OptionsMenuTest : public ::testing::Test {
 protected:
  MemorySettingsStore store;
  Settings settings{store};
  FakeDialogs dialogs;
};

TEST_F(OptionsMenuTest, VoltageMenu) {
  struct Case {
    std::optional<std::string> entry;
    bool accepted;
    double voltage;
    bool message;
  };
  const Case cases[] = {
      {"4.567", true, 4.57, false}, {"2.99", false, 6.0, true},  // 2.99 means "no track" elsewhere
      {"3", true, 3.0, false},      {"7.26", false, 6.0, true},
      {"7.25", true, 7.25, false},  {"abc", false, 6.0, true},
  };
  for (const auto& c : cases) {
    MemorySettingsStore st;
    Settings s(st);
    FakeDialogs d;
    d.inputs.push_back(c.entry);
    VoltageChange r = changeDataVoltage(s, d, 6.0);
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.accepted, c.accepted) << *c.entry;
    EXPECT_DOUBLE_EQ(r.voltage, c.voltage) << *c.entry;
    EXPECT_TRUE(r.enableRecordButtons);
    EXPECT_EQ(settingInteger(st.GetValue(sn::kDataVoltageSetting)), toInteger32(c.voltage * 100)) << *c.entry;
    ASSERT_EQ(d.messages().size(), c.message ? 1u : 0u) << *c.entry;
    if (c.message) {
      EXPECT_EQ(d.messages()[0].icon, MessageIcon::Information);
      EXPECT_EQ(
          d.messages()[0].text,
          "You have selected a voltage out of range.\nNo less than 3 and no more than 7.25 volts, please.");
    }
  }
  dialogs.inputs.push_back(std::string("6"));
  EXPECT_EQ(changeDataVoltage(settings, dialogs, 5).caption, "View all Data at this Voltage Setting - 6.00");
  EXPECT_EQ(dialogs.calls[0].title, "Quorvel SoftWare - The Rotalyx Machine II");
  EXPECT_EQ(dialogs.calls[0].prompt, "Enter a voltage from 3.00 to 7.25 to display your test results.");
  EXPECT_EQ(dialogs.calls[0].defaultText, "5");
}

TEST_F(OptionsMenuTest, VoltageMenuCancelChangesNothing) {
  for (std::optional<std::string> entry : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    dialogs.inputs.push_back(entry);
    VoltageChange r = changeDataVoltage(settings, dialogs, 5.5);
    EXPECT_FALSE(r.answered);
    EXPECT_FALSE(r.enableRecordButtons);
    EXPECT_DOUBLE_EQ(r.voltage, 5.5);
    EXPECT_TRUE(store.values().empty());
  }
}

TEST_F(OptionsMenuTest, AmpPointMenu) {
  const std::pair<std::string, std::optional<int32_t>> cases[] = {
      {"99", 99},
      {"100", std::nullopt},
      {"10", 10},
      {"9.9", std::nullopt},
      {"9.95", 10},
      {"99.6", std::nullopt},  // would be stored as 100
      {"55.5", 56},
      {"", std::nullopt},
      {"-20", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& [entry, saved] : cases) {
    MemorySettingsStore st;
    Settings s(st);
    FakeDialogs d;
    d.inputs.push_back(entry);
    MenuChange r = changeAmpPoint(s, d);
    EXPECT_EQ(r.changed, saved.has_value()) << entry;
    // A refused entry is told, with the range; an empty one (Cancel) is not.
    const auto told = d.messages();
    EXPECT_EQ(told.size(), !saved && !entry.empty() ? 1u : 0u) << entry;
    if (!told.empty()) {
      EXPECT_EQ(told[0].icon, MessageIcon::Information);
      EXPECT_EQ(told[0].title, "Compare Screen Amp Point Setting");
      EXPECT_EQ(
          told[0].text,
          "You have selected an Amp Draw Point out of range.\nNo less than 10 and no more than 99 Amps, "
          "please.");
    }
    EXPECT_EQ(settingInteger(st.GetValue(sn::kCompareScreenAmpPoint)), saved) << entry;
    EXPECT_EQ(r.caption,
              "Set Amp Point for Data Set Comparison Screens - " + std::to_string(saved.value_or(26)));
  }
  store.SaveValue(sn::kCompareScreenAmpPoint, int32_t{40});
  dialogs.inputs.push_back(std::nullopt);
  changeAmpPoint(settings, dialogs);
  EXPECT_EQ(dialogs.calls[0].title, "Compare Screen Amp Point Setting");
  EXPECT_EQ(dialogs.calls[0].defaultText, "40");
  EXPECT_EQ(dialogs.calls[0].prompt,
            "At what Amp Draw Point do you want to see the Numerical Data on the Comparison Screens?\n\n"
            "Between 10 and 100 Amps.");
}

TEST_F(OptionsMenuTest, MaxDataSetsMenu) {
  const std::pair<std::string, std::optional<int32_t>> cases[] = {
      {"1", std::nullopt},
      {"13", std::nullopt},
      {"2", 2},
      {"12", 12},
      {"12.7", 12},
      {"0", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"-3", std::nullopt},
  };
  for (const auto& [entry, saved] : cases) {
    MemorySettingsStore st;
    st.SaveValue(sn::kMaximumDataSetsAllowed, int32_t{5});
    Settings s(st);
    FakeDialogs d;
    d.inputs.push_back(entry);
    MenuChange r = changeMaxDataSets(s, d);
    EXPECT_EQ(r.changed, saved.has_value()) << entry;
    const auto told = d.messages();
    ASSERT_EQ(told.size(), saved ? 0u : 1u) << entry;
    if (!saved) {
      EXPECT_EQ(told[0].icon, MessageIcon::Information);
      EXPECT_EQ(told[0].title, "Maximum number of Data Sets to show.");
      EXPECT_EQ(told[0].text,
                "You have selected a number of Data Sets out of range.\nNo less than 2 and no more than 12, "
                "please.");
    }
    int32_t now = saved.value_or(5);
    EXPECT_EQ(settingInteger(st.GetValue(sn::kMaximumDataSetsAllowed)), now) << entry;
    EXPECT_EQ(r.caption, "Maximum Data Sets to Compare - " + std::to_string(now)) << entry;
    EXPECT_EQ(d.calls[0].defaultText, "5");
    EXPECT_EQ(d.calls[0].title, "Maximum number of Data Sets to show.");
  }
  dialogs.inputs.push_back(std::nullopt);
  changeMaxDataSets(settings, dialogs);
  EXPECT_EQ(dialogs.calls[0].defaultText, "2");  // missing: 2
}

TEST(OptionsMenu, GotoItemsCheckOnlyTheClickedOne) {
  auto checks = selectGotoItem(3);
  EXPECT_EQ(checks, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(checkedGotoItem(checks), 3);
  EXPECT_EQ(checkedGotoItem({}), 0);
}

}  // namespace
}  // namespace rotalyx
