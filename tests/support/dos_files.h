#pragma once
// DOS test files and transfer files built byte by byte, for the converter's
// tests: every field at its offset, little-endian, as the DOS program wrote
// them.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rotalyx::testing {

inline void putLeFloat(std::vector<uint8_t>& bytes, std::size_t at, float v) {
  auto u = std::bit_cast<uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

struct DosFileFields {
  float mark = 0;
  std::string description = "Stock 27 turn, new brushes";  // up to 67 bytes
  std::string trackName = "Oval";                          // up to 20 bytes, may hold NULs
  int seed = 1;                                            // varies the numbers
};

// 425 bytes: int16 (unused), 7 coefficients, the mark, 67 description
// bytes, 20 track name bytes, 76 amps values. Text padded with spaces.
inline std::vector<uint8_t> DosFileBytes(const DosFileFields& fields = {}) {
  std::vector<uint8_t> b(425, 0);
  b[0] = 0x34;
  b[1] = 0x12;
  for (std::size_t k = 0; k < 7; ++k)
    putLeFloat(b, 2 + 4 * k, static_cast<float>(fields.seed) * 10.5f - static_cast<float>(k) * 1.25f);
  putLeFloat(b, 30, fields.mark);
  std::memset(b.data() + 34, ' ', 67);
  std::memcpy(b.data() + 34, fields.description.data(), std::min<std::size_t>(67, fields.description.size()));
  std::memset(b.data() + 101, ' ', 20);
  std::memcpy(b.data() + 101, fields.trackName.data(), std::min<std::size_t>(20, fields.trackName.size()));
  for (std::size_t i = 0; i < 76; ++i)
    putLeFloat(b, 121 + 4 * i, 40.0f - static_cast<float>(i) * 0.375f + static_cast<float>(fields.seed));
  return b;
}

// A transfer file's record with every byte set from seed (texts, numbers
// and the odd non-finite value included).
inline std::vector<uint8_t> TransferBytes(int seed, std::size_t size = 2048) {
  std::vector<uint8_t> b(size);
  uint32_t x = 2463534242u + static_cast<uint32_t>(seed);
  for (auto& v : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v = static_cast<uint8_t>(x);
  }
  b[0] = static_cast<uint8_t>(seed % 2);
  b[1] = 0;
  // The numbers the calculations use stay finite, so the record loads (a
  // damaged record is refused by the converter).
  auto keepFinite = [&](std::size_t at) {
    if (at + 3 < b.size() && (b[at + 3] & 0x7F) == 0x7F && (b[at + 2] & 0x80) != 0) b[at + 3] &= 0xBF;
  };
  for (std::size_t at = 2; at < 30; at += 4) keepFinite(at);
  for (std::size_t at = 1744; at < 2048; at += 4) keepFinite(at);
  return b;
}

}  // namespace rotalyx::testing
