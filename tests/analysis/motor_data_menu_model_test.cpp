#include "analysis/motor_data_menu_model.h"

#include <gtest/gtest.h>

namespace rotalyx {
namespace {

// The voltage in force is named at 5.00 V, at an Options voltage and with a
// chosen battery; a battery only when one was chosen.
TEST(DataHeaderLine, NamesTheVoltageInForceAndOnlyAChosenBattery) {
  const struct {
    double volts;
    float flywheel;
    BatteryChoice battery;
    const char* line;
  } cases[] = {
      {5.0, 432.1395f, {}, "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used. "},
      {5.0, 914.5809f, {}, "Data calculated at 5.00 Volts  -  The Steel Flywheel was used. "},
      {5.0, 599.9f, kGearingFrameBattery,
       "Data calculated at 5.00 Volts  -  The Aluminum Flywheel was used. "},
      {5.0, 600.0f, {}, "Data calculated at 5.00 Volts  -  The Steel Flywheel was used. "},
      {6.0, 432.1395f, kGearingFrameBattery,
       "Data calculated at 6.00 Volts  -  The Aluminum Flywheel was used. "},
      {3.0, 432.1395f, {}, "Data calculated at 3.00 Volts  -  The Aluminum Flywheel was used. "},
      {7.2,
       432.1395f,
       {true, true, true},
       "Data calculated for 4-cell, Ni-Cd at 7.20 Volts  -  The Aluminum Flywheel was used. "},
      {7.25,
       914.5809f,
       {false, false, true},
       "Data calculated for 6-cell, Ni-MH at 7.25 Volts  -  The Steel Flywheel was used. "},
  };
  for (const auto& c : cases) EXPECT_EQ(dataHeaderLine(c.volts, c.flywheel, c.battery), c.line) << c.volts;
}

// One unit per character: the label holds `width` characters.
double chars(const std::string& s) { return static_cast<double>(s.size()); }

TEST(FitMotorIdLabel, ShortTextsStayWhole) {
  EXPECT_EQ(fitMotorIdLabel("MOTOR TEST", 40, chars), "ID: MOTOR TEST");
}

// A cut text ends at a word with "...", whatever its length, and fits.
TEST(FitMotorIdLabel, ACutTextEndsAtAWordWithDots) {
  const std::string d = "Modified 19 turn single, Trinity armature, new brushes and springs";
  const struct {
    std::string description;
    double width;
    const char* fitted;
  } cases[] = {
      {"Stock 27 turn, new brushes", 30, "ID: Stock 27 turn, new brushes"},
      {"Stock 27 turn, new brushes", 29, "ID: Stock 27 turn, new..."},
      {"Stock 27 turn, new brushes", 12, "ID: Stock..."},
      {d, 56, "ID: Modified 19 turn single, Trinity armature, new..."},
      {"Supercalifragilistic", 12, "ID: Super..."},  // no whole word fits
  };
  for (const auto& c : cases) {
    const std::string fitted = fitMotorIdLabel(c.description, c.width, chars);
    EXPECT_EQ(fitted, c.fitted) << c.width;
    EXPECT_LE(chars(fitted), c.width);
  }
}

}  // namespace
}  // namespace rotalyx
