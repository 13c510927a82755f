#pragma once
// One data set: the fixed 2048-byte record of the data sets file, of a
// transfer file and of what the converter appends. The layout is a contract
// between the main program, the converter and files written on other
// machines, so it is read and written field by field, little-endian, never by
// copying the struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rotalyx {

inline constexpr std::size_t kDataSetRecordSize = 2048;

// Field offsets and widths in the stored record.
namespace record_layout {
inline constexpr std::size_t kFlywheelType = 0;      // int16
inline constexpr std::size_t kRpmCoefficients = 2;   // 7 x float
inline constexpr std::size_t kReferenceNumber = 30;  // float
inline constexpr std::size_t kTrackName = 34;
inline constexpr std::size_t kTrackNameWidth = 32;
inline constexpr std::size_t kShortDescription = 66;
inline constexpr std::size_t kShortDescriptionWidth = 120;
inline constexpr std::size_t kNoticeText = 186;
inline constexpr std::size_t kNoticeTextWidth = 500;
inline constexpr std::size_t kLongDescription = 686;
inline constexpr std::size_t kLongDescriptionWidth = 1058;
inline constexpr std::size_t kAmpsCurve = 1744;  // 76 x float
inline constexpr int kCoefficientCount = 7;
inline constexpr int kAmpsCount = 76;
}  // namespace record_layout

// flywheelType values written by the program.
inline constexpr int16_t kFlywheelAluminum = 0;
inline constexpr int16_t kFlywheelSteel = 1;

// 0 and 7 select the aluminum flywheel (7 comes from older files); every other
// value selects steel.
bool isAluminumFlywheel(int16_t flywheelType);
float flywheelFactorFor(int16_t flywheelType);

using RecordBytes = std::array<uint8_t, kDataSetRecordSize>;

struct DataSetRecord {
  int16_t flywheelType = 0;
  std::array<float, 8> rpmCoefficients{};  // 1..7 used, as in TestArrays
  float referenceNumber = 0;
  // Text fields hold the stored Windows-1252 bytes as they are, so a record
  // read and written again (edit, copy, export) keeps every byte, NULs from
  // old DOS files included.
  std::array<uint8_t, record_layout::kTrackNameWidth> trackName{};
  std::array<uint8_t, record_layout::kShortDescriptionWidth> shortDescription{};
  std::array<uint8_t, record_layout::kNoticeTextWidth> noticeText{};
  std::array<uint8_t, record_layout::kLongDescriptionWidth> longDescription{};
  std::array<float, 77> ampsCurve{};  // 1..76 used, as in TestArrays

  // An all-zero record, the start of every new one.
  DataSetRecord() = default;

  RecordBytes toBytes() const;
  void toBytes(uint8_t* out) const;
  static DataSetRecord fromBytes(const uint8_t* in);

  // Texts in UTF-8: written left-aligned, cut at the field width, padded with
  // spaces; read back as stored (untrimmed).
  void setTrackName(std::string_view utf8);
  void setShortDescription(std::string_view utf8);
  void setNoticeText(std::string_view utf8);
  void setLongDescription(std::string_view utf8);
  std::string trackNameText() const;
  std::string shortDescriptionText() const;
  std::string noticeTextText() const;
  std::string longDescriptionText() const;

  bool operator==(const DataSetRecord& other) const;
};

// The first number of the record that the calculations use (the RPM
// coefficients 1..7 and the amps curve 1..76) that is not finite, named for
// a message: "RPM coefficient 3 (inf)"; nullopt when all are finite. Such a
// record is damaged: nothing calculated from it is a result.
std::optional<std::string> FirstNonFiniteNumber(const DataSetRecord& record);

// Why a record holds no test to load: a number the calculations use that
// is not finite ("its RPM coefficient 3 (inf) is not a finite number"), or
// every RPM coefficient and amps point zero. nullopt for a sound record.
std::optional<std::string> RecordWithoutTestReason(const DataSetRecord& record);

// Trims spaces at both ends; when a NUL remains, keeps what stands before the
// first one and trims again. Every track name list uses it.
std::string CleanTrackName(std::string_view text);

}  // namespace rotalyx
