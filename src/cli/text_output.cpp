#include "cli/text_output.h"

namespace rotalyx::cli {

std::string visibleText(std::string_view text, KeptControls kept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool lineBreak = c == '\n' || c == '\r';
    if ((u >= 0x20 && u != 0x7F) || (lineBreak && kept == KeptControls::LineBreaks)) {
      out += c;
      continue;
    }
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 0xF];
  }
  return out;
}

}  // namespace rotalyx::cli
