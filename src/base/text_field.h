#pragma once
// Fixed-width single-byte Windows-1252 text fields, as they stand in the
// stored files. Program text is UTF-8; conversion happens only here, at the
// file boundary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rotalyx {

// UTF-8 -> Windows-1252 bytes; characters with no Windows-1252 form become '?'.
std::string utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes -> UTF-8 (the five unassigned bytes map to U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);

// Encode into exactly `width` bytes at `out`: converted, cut at the width,
// padded with spaces.
void encodeTextField(std::string_view utf8, uint8_t* out, std::size_t width);
std::string encodeTextField(std::string_view utf8, std::size_t width);
// Decode `width` bytes as stored (no trimming): UTF-8.
std::string decodeTextField(const uint8_t* in, std::size_t width);
// Decode and trim spaces (the readers' view of a field).
std::string decodeTextFieldTrimmed(const uint8_t* in, std::size_t width);
// Track-name readers also cut at the first NUL before trimming.
std::string decodeTrackName(const uint8_t* in, std::size_t width);

}  // namespace rotalyx
