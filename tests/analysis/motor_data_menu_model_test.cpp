#include "analysis/motor_data_menu_model.h"

#include <gtest/gtest.h>

namespace rotalyx {
namespace {

TEST(DataHeaderLine, AtFiveVoltsOnlyTheFlywheel) {
  EXPECT_EQ(dataHeaderLine(5.0, 432.1395f), " The Aluminum Flywheel was used. ");
  EXPECT_EQ(dataHeaderLine(5.0, 914.5809f), " The Steel Flywheel was used. ");
  EXPECT_EQ(dataHeaderLine(5.0, 599.9f), " The Aluminum Flywheel was used. ");
  EXPECT_EQ(dataHeaderLine(5.0, 600.0f), " The Steel Flywheel was used. ");
}

TEST(DataHeaderLine, AtAnotherVoltageTheBatteryComesFirst) {
  EXPECT_EQ(dataHeaderLine(7.2, 432.1395f, {true, true}),
            "Data calculated for 4-cell, Ni-Cd  -  The Aluminum Flywheel was used. ");
  EXPECT_EQ(dataHeaderLine(6.0, 914.5809f, {false, false}),
            "Data calculated for 6-cell, Ni-MH  -  The Steel Flywheel was used. ");
}

// One unit per character: the label holds `width` characters.
double chars(const std::string& s) { return static_cast<double>(s.size()); }

TEST(FitMotorIdLabel, ShortTextsStayWhole) {
  EXPECT_EQ(fitMotorIdLabel("MOTOR TEST", 40, chars), "ID: MOTOR TEST");
}

TEST(FitMotorIdLabel, ACutTextOfUpToFiftyCharactersKeepsItsEnd) {
  EXPECT_EQ(fitMotorIdLabel("Stock 27 turn, new brushes", 12, chars), "ID: Stock 27");
}

TEST(FitMotorIdLabel, ALongCutTextEndsAtAWordWithDots) {
  const std::string d = "Modified 19 turn single, Trinity armature, new brushes and springs";
  const std::string fitted = fitMotorIdLabel(d, 56, chars);
  EXPECT_EQ(fitted, "ID: Modified 19 turn single, Trinity armature, new...");
}

}  // namespace
}  // namespace rotalyx
