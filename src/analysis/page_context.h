#pragma once
// What the pages print besides the test arrays: the user's name, the date and
// time, the data set's short description, the torque unit and the battery
// choice of the data header line.

#include <string>

#include "analysis/motor_data_menu_model.h"
#include "calc/units.h"

namespace rotalyx {

struct PageContext {
  std::string userName;          // setting "User Name", printed after "For: "
  std::string dateTime;          // short date + " - " + short time, as the system shows them
  std::string shortDescription;  // of the loaded data set
  TorqueUnit torqueUnit = TorqueUnit::Grams;
  BatteryChoice battery;  // of the data header line (shown only away from 5 volts)
};

// "MM/DD/YYYY - hh:mm:ss AM" for the current local time (the windows use the
// system's own short formats through the Qt side).
std::string CurrentDateTimeText();

class Settings;
// The context from the settings ("User Name", "Torque Value") and the loaded
// data set.
PageContext PageContextFrom(const Settings& settings, const std::string& shortDescription,
                            BatteryChoice battery, const std::string& dateTime);

}  // namespace rotalyx
