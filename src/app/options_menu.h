#pragma once
// The Options menu without the window: the entries that ask for a value in an
// input box (data voltage, compare amp point, maximum data sets), their
// captions, and the go-to items' check marks.

#include <array>
#include <string>

#include "base/dialogs.h"
#include "settings/settings.h"

namespace rotalyx {

// The outcome of an Options menu entry with an input box.
struct MenuChange {
  bool changed = false;  // false: cancelled, empty or refused; nothing saved
  double value = 0;      // the value now in force (the old one when unchanged)
  std::string caption;   // the menu entry's caption to show now
};

struct VoltageChange {
  bool answered = false;             // false: cancelled or empty, nothing happened
  bool accepted = false;             // the entry was in range and became the voltage
  double voltage = 5.0;              // the data voltage now in force, volts
  std::string caption;               // "View all Data at this Voltage Setting - 5.00"
  bool enableRecordButtons = false;  // cmdMakeNewRecord, cmdSaveEditedRecord back on
};

// Menu captions.
std::string voltageMenuCaption(double volts);      // "... - " + "0.00"
std::string ampPointMenuCaption(double amps);      // "... - " + "00"
std::string maxDataSetsMenuCaption(double count);  // "... - " + integer part

// The go-to menu: a click checks the clicked item (0..4) and unchecks the
// others; the checked index is saved on exit (Settings::saveOnExit).
inline constexpr int kGotoItemCount = 5;
std::array<bool, kGotoItemCount> selectGotoItem(int clicked);
// The first checked item, 0 when none is.
int checkedGotoItem(const std::array<bool, kGotoItemCount>& checks);

// The entries with an input box: they ask through `dialogs`, refusals show
// their message there too, and an accepted value is saved in `settings`.
VoltageChange changeDataVoltage(Settings& settings, Dialogs& dialogs, double currentVolts);
MenuChange changeAmpPoint(Settings& settings, Dialogs& dialogs);
MenuChange changeMaxDataSets(Settings& settings, Dialogs& dialogs);

}  // namespace rotalyx
