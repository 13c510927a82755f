#include "analysis/motor_data_menu_model.h"

#include "base/numeric.h"

namespace rotalyx {

std::string dataHeaderLine(double dataVoltage, float flywheelFactor, BatteryChoice battery) {
  // The racer reads which voltage the figures are at on every page, 5.00 V
  // included; an unchosen battery would name a pack that was never used.
  std::string line = "Data calculated ";
  if (battery.chosen) {
    line += "for ";
    line += battery.fourCells ? "4-cell, " : "6-cell, ";
    line += battery.niCd ? "Ni-Cd" : "Ni-MH";
    line += " ";
  }
  line += "at " + formatMask(dataVoltage, "0.00") + " Volts  - ";
  line += flywheelFactor < 600 ? " The Aluminum Flywheel was used. " : " The Steel Flywheel was used. ";
  return line;
}

namespace {
// Drops the last character, keeping UTF-8 sequences whole.
void dropLast(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}
}  // namespace

std::string fitMotorIdLabel(const std::string& shortDescription, double labelWidth,
                            const std::function<double(const std::string&)>& textWidth) {
  const std::string full = "ID: " + shortDescription;
  if (textWidth(full) <= labelWidth) return full;
  // A cut text always says so: as many whole words as fit before "...".
  std::string text = full;
  while (!text.empty() && textWidth(trimRight(text) + "...") > labelWidth) dropLast(text);
  const std::string cut = text;
  if (text.size() < full.size() && full[text.size()] != ' ')
    while (!text.empty() && text.back() != ' ') dropLast(text);
  text = trimRight(text);
  // No whole word fits after "ID:": the cut mid-word is all there is room for.
  if (text.size() <= 3) text = trimRight(cut);
  return text + "...";
}

}  // namespace rotalyx
