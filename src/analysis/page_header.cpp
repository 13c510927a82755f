#include "analysis/page_header.h"

#include <ctime>

#include "analysis/motor_data_menu_model.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"
#include "base/numeric.h"
#include "settings/settings.h"

namespace rotalyx {

namespace pt = page_texts;

std::string CurrentDateTimeText() {
  std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);  // one thread draws the pages
  char date[64], time[64];
  std::strftime(date, sizeof date, "%m/%d/%Y", &local);
  std::strftime(time, sizeof time, "%I:%M:%S %p", &local);
  return std::string(date) + pt::kDateTimeSeparator + time;
}

PageContext PageContextFrom(const Settings& settings, const std::string& shortDescription,
                            BatteryChoice battery, const std::string& dateTime) {
  PageContext c;
  c.userName = settings.userName();
  c.torqueUnit = settings.torqueUnit();
  c.shortDescription = shortDescription;
  c.battery = battery;
  c.dateTime = dateTime;
  return c;
}

double PrintPageHeader(Surface& s, const PageContext& context, const TestArrays& arrays) {
  s.setTextColour(pt::kTitleRed);
  s.setFont(pt::kHeaderFont, 16, true);
  s.setCurrentY(500);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(pt::kPageTitle), 2));
  s.print(std::string(pt::kPageTitle) + "\r");

  constexpr double kLeft = 1440;
  s.setTextColour(kBlack);
  s.setFont(pt::kHeaderFont, 10, false);
  s.setCurrentY(s.currentY() + 100);
  const double infoY = s.currentY();
  s.setCurrentX(kLeft);
  s.print(pt::kForPrefix + context.userName + "\r");
  s.setCurrentX(kLeft);
  s.print(pt::kDateTimePrefix + context.dateTime);

  // The dealer lines are printed in white: they hold their place on the page.
  s.setTextColour(kWhite);
  s.setFont(pt::kHeaderFont, 10, false);
  s.setCurrentX(8640 - 720);
  s.setCurrentY(infoY);
  s.print(pt::kDealerName);
  const double dealerEnd = s.currentX();
  s.print("\r");
  s.setCurrentX(8640 - 720);
  s.print(std::string("\r") + pt::kDealerPhoneLine);
  s.drawLine(720, s.currentY(), dealerEnd + 720, s.currentY());

  s.setFont(pt::kHeaderFont, 10, false);
  s.setTextColour(kBlack);
  s.setCurrentX(kLeft);
  s.print(trimSpaces(dataHeaderLine(arrays.dataVoltage, arrays.flywheelFactor, context.battery)));
  return dealerEnd;
}

std::string FitIdLine(const Surface& s, const std::string& shortDescription) {
  return fitMotorIdLabel(shortDescription, 8640, [&](const std::string& t) { return s.textWidth(t); });
}

}  // namespace rotalyx
