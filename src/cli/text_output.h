#pragma once
// Texts from files (a record's track name and descriptions, a DOS file's
// fields, file names) as the commands print them: a control character
// (ESC, BEL, NUL...) would reach the terminal and could drive it, so each is
// shown as a visible escape "\x1B" instead. Tabs are kept only where a
// field may hold them, line breaks only in messages.

#include <string>
#include <string_view>

namespace rotalyx::cli {

enum class KeptControls { None, LineBreaks };

std::string visibleText(std::string_view text, KeptControls kept = KeptControls::None);

}  // namespace rotalyx::cli
