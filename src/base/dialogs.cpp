#include "base/dialogs.h"

namespace rotalyx {

std::string messageLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one break
  }
  return out;
}

}  // namespace rotalyx
