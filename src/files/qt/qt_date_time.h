#pragma once
// The date and time in the system's short formats, as the Qt locale gives them.

#include "files/date_time.h"

namespace rotalyx {

class QtDateTimeTexts : public DateTimeTexts {
 public:
  std::string shortDate() const override;
  std::string shortTime() const override;
};

}  // namespace rotalyx
