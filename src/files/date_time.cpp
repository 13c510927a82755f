#include "files/date_time.h"

#include <ctime>

#include "base/platform_file.h"

namespace rotalyx {

namespace {

std::string now(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm local = platform::localTime(t);
  char text[64];
  std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

}  // namespace

std::string LocaleDateTimeTexts::shortDate() const { return now("%x"); }
std::string LocaleDateTimeTexts::shortTime() const { return now("%X"); }

}  // namespace rotalyx
