#include "app/options_menu.h"

#include <cstddef>

#include "app/options_messages.h"
#include "base/numeric.h"

namespace rotalyx {

namespace sn = setting_names;
namespace ot = options_text;

std::string voltageMenuCaption(double volts) { return ot::kVoltageCaption + formatMask(volts, "0.00"); }

std::string ampPointMenuCaption(double amps) { return ot::kAmpPointCaption + formatMask(amps, "00"); }

std::string maxDataSetsMenuCaption(double count) {
  return ot::kMaxDataSetsCaption + numberText(intFloor(count));
}

std::array<bool, kGotoItemCount> selectGotoItem(int clicked) {
  std::array<bool, kGotoItemCount> checks{};
  if (clicked >= 0 && clicked < kGotoItemCount) checks[static_cast<std::size_t>(clicked)] = true;
  return checks;
}

int checkedGotoItem(const std::array<bool, kGotoItemCount>& checks) {
  for (int i = 0; i < kGotoItemCount; ++i)
    if (checks[static_cast<std::size_t>(i)]) return i;
  return 0;
}

VoltageChange changeDataVoltage(Settings& settings, Dialogs& dialogs, double currentVolts) {
  VoltageChange c;
  c.voltage = currentVolts;
  auto entry = dialogs.input(ot::kVoltageTitle, ot::kVoltagePrompt, numberText(currentVolts));
  if (entry && !entry->empty()) {
    c.answered = true;
    double v = readNumber(*entry);
    // The prompt and the refusal both name 3.00 as the least voltage, and
    // 2.99 is the gearing frame's "no track viewed yet" mark, so it is kept
    // out here too (a stored 299 from an older version is repaired at start).
    if (v < 3.0 || v > 7.25) {
      dialogs.inform(MessageIcon::Information, ot::kVoltageTitle, ot::kVoltageOutOfRange);
    } else {
      c.accepted = true;
      c.voltage = readNumber(formatMask(v, "0.00"));
    }
    settings.saveNumber(sn::kDataVoltageSetting, c.voltage * 100);
    c.enableRecordButtons = true;
  }
  c.caption = voltageMenuCaption(c.voltage);
  return c;
}

MenuChange changeAmpPoint(Settings& settings, Dialogs& dialogs) {
  MenuChange c;
  c.value = settings.ampPoint();
  auto entry = dialogs.input(ot::kAmpPointTitle, ot::kAmpPointPrompt, std::to_string(settings.ampPoint()));
  if (entry && !entry->empty()) {
    double v = readNumber(*entry);
    // The stored whole number must itself be in range, so 99.5 (stored as 100)
    // is refused and the caption shows what is stored.
    int32_t stored = toInteger32(v);
    if (v > 9.9 && v < 100 && stored >= 10 && stored <= 99) {
      settings.saveNumber(sn::kCompareScreenAmpPoint, stored);
      c.changed = true;
      c.value = stored;
    } else {
      dialogs.inform(MessageIcon::Information, ot::kAmpPointTitle, ot::kAmpPointOutOfRange);
    }
  }
  c.caption = ampPointMenuCaption(c.value);
  return c;
}

MenuChange changeMaxDataSets(Settings& settings, Dialogs& dialogs) {
  MenuChange c;
  c.value = settings.maxDataSets();
  auto entry =
      dialogs.input(ot::kMaxDataSetsTitle, ot::kMaxDataSetsPrompt, std::to_string(settings.maxDataSets()));
  if (entry && !entry->empty()) {
    // The whole part is what the menu shows and what is stored (12.7 is 12,
    // never 13).
    double n = intFloor(readNumber(*entry));
    if (n >= 2 && n <= 12) {
      settings.saveNumber(sn::kMaximumDataSetsAllowed, n);
      c.changed = true;
      c.value = n;
    } else {
      dialogs.inform(MessageIcon::Information, ot::kMaxDataSetsTitle, ot::kMaxDataSetsOutOfRange);
    }
  }
  c.caption = maxDataSetsMenuCaption(c.value);
  return c;
}

}  // namespace rotalyx
