#pragma once
// Cutting UTF-8 texts by characters (track names and descriptions are
// single-byte on disk but UTF-8 in the program).

#include <cstddef>
#include <string>

namespace rotalyx {

// The first n characters.
inline std::string firstChars(const std::string& s, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

// Drops the last character.
inline void dropLastChar(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace rotalyx
