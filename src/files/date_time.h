#pragma once
// The date and time a saved edit with no short description is stamped with,
// in the system's short formats. The windows use the Qt locale's formats;
// the command line the C library's; tests (and a command line given
// --date and --time) a fixed pair.

#include <string>

namespace rotalyx {

class DateTimeTexts {
 public:
  virtual ~DateTimeTexts() = default;
  virtual std::string shortDate() const = 0;
  virtual std::string shortTime() const = 0;
};

// The environment's locale (strftime "%x" and "%X").
class LocaleDateTimeTexts : public DateTimeTexts {
 public:
  std::string shortDate() const override;
  std::string shortTime() const override;
};

class FixedDateTimeTexts : public DateTimeTexts {
 public:
  FixedDateTimeTexts(std::string date, std::string time) : date_(std::move(date)), time_(std::move(time)) {}
  std::string shortDate() const override { return date_; }
  std::string shortTime() const override { return time_; }

 private:
  std::string date_, time_;
};

}  // namespace rotalyx
