#pragma once
// The test files of the older DOS dyno program (".dyn"): exactly 425 bytes,
// little-endian, packed. The converter reads them and, once a file's data set
// is in the data sets file, writes the converted mark (453.0) into bytes
// 30..33 so that later passes skip it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/data_set_record.h"

namespace rotalyx {

inline constexpr std::size_t kDosFileSize = 425;

namespace dos_layout {
inline constexpr std::size_t kUnused = 0;           // int16, ignored
inline constexpr std::size_t kRpmCoefficients = 2;  // 7 x float
inline constexpr std::size_t kMark = 30;            // float
inline constexpr std::size_t kDescription = 34;
inline constexpr std::size_t kDescriptionWidth = 67;
inline constexpr std::size_t kTrackName = 101;
inline constexpr std::size_t kTrackNameWidth = 20;
inline constexpr std::size_t kHeaderSize = 121;  // what the DOS program wrote back in place
inline constexpr std::size_t kAmpsCurve = 121;   // 76 x float
}  // namespace dos_layout

inline constexpr float kConvertedMark = 453.0f;
// 453.0 as it stands in the file.
inline constexpr std::array<uint8_t, 4> kConvertedMarkBytes{0x00, 0x80, 0xE2, 0x43};
// Written before the data set goes in and replaced by the converted mark
// once it is there: a file found carrying it was being converted when a pass
// was stopped, and its data set may or may not be in the data sets file.
inline constexpr float kInProgressMark = -453.0f;
inline constexpr std::array<uint8_t, 4> kInProgressMarkBytes{0x00, 0x80, 0xE2, 0xC3};
// The reference number of every data set converted from a DOS file.
inline constexpr float kDosReferenceNumber = 453.0f;

struct DosTestFile {
  int16_t unused = 0;
  std::array<float, 8> rpmCoefficients{};  // 1..7 used
  float mark = 0;
  // The text bytes as they stand (NULs included); they go into the data set
  // unchanged, never decoded and encoded again.
  std::array<uint8_t, dos_layout::kDescriptionWidth> description{};
  std::array<uint8_t, dos_layout::kTrackNameWidth> trackName{};
  std::array<float, 77> ampsCurve{};  // 1..76 used

  bool converted() const { return mark == kConvertedMark; }
  bool inProgress() const { return mark == kInProgressMark; }
};

// The file's fields; std::nullopt unless size is exactly 425.
std::optional<DosTestFile> ParseDosTestFile(const uint8_t* bytes, std::size_t size);

// The data set of a DOS file: aluminum flywheel, the coefficients, reference
// number 453, short description "<name without its last 4 characters> - "
// followed by the 67 description bytes (cut at 120), the 20 track name bytes
// (padded with spaces to 32), the converter's notice text, the long
// description "...converted on <date> @ <time>", and the amps curve.
DataSetRecord BuildDosDataSet(const DosTestFile& dos, std::string_view fileName, std::string_view date,
                              std::string_view time);

// Whether a stored record is the data set of this DOS file converted at
// any date: every byte but the long description (which holds the date and
// time of its pass) is the one BuildDosDataSet writes.
bool IsDataSetOf(const DosTestFile& dos, std::string_view fileName, const uint8_t* recordBytes);

// "This DOS Dyno Program motor test file was converted on <date> @ <time>".
std::string ConvertedOnText(std::string_view date, std::string_view time);

}  // namespace rotalyx
