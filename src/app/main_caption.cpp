#include "app/main_caption.h"

#include "app/shell_messages.h"
#include "base/numeric.h"

namespace rotalyx {

std::string mainWindowCaption(const ProgramVersion& v) {
  return std::string(shell::kMainCaption) + " Version " + std::to_string(v.major) + "." +
         std::to_string(v.minor) + " (build: " + formatMask(static_cast<double>(v.revision), "0###") + ")";
}

}  // namespace rotalyx
