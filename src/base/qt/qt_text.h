#pragma once
// The model's UTF-8 texts as Qt strings, the one conversion every window uses.

#include <QString>
#include <string_view>

namespace rotalyx {

inline QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace rotalyx
