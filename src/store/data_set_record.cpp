#include "store/data_set_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/numeric.h"
#include "base/text_field.h"
#include "calc/test_arrays.h"

namespace rotalyx {

namespace {

using namespace record_layout;

void putInt16(uint8_t* out, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  out[0] = static_cast<uint8_t>(u & 0xFF);
  out[1] = static_cast<uint8_t>(u >> 8);
}

int16_t getInt16(const uint8_t* in) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

void putFloat(uint8_t* out, float v) {
  auto u = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

float getFloat(const uint8_t* in) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return std::bit_cast<float>(u);
}

template <std::size_t N>
std::string decodeField(const std::array<uint8_t, N>& field) {
  return decodeTextField(field.data(), N);
}

template <std::size_t N>
void encodeField(std::array<uint8_t, N>& field, std::string_view utf8) {
  encodeTextField(utf8, field.data(), N);
}

}  // namespace

bool isAluminumFlywheel(int16_t flywheelType) { return flywheelType == 0 || flywheelType == 7; }

float flywheelFactorFor(int16_t flywheelType) {
  return isAluminumFlywheel(flywheelType) ? kAluminumFlywheel : kSteelFlywheel;
}

void DataSetRecord::toBytes(uint8_t* out) const {
  putInt16(out + kFlywheelType, flywheelType);
  for (int k = 1; k <= kCoefficientCount; ++k)
    putFloat(out + kRpmCoefficients + 4 * (k - 1), rpmCoefficients[k]);
  putFloat(out + kReferenceNumber, referenceNumber);
  std::memcpy(out + kTrackName, trackName.data(), kTrackNameWidth);
  std::memcpy(out + kShortDescription, shortDescription.data(), kShortDescriptionWidth);
  std::memcpy(out + kNoticeText, noticeText.data(), kNoticeTextWidth);
  std::memcpy(out + kLongDescription, longDescription.data(), kLongDescriptionWidth);
  for (int i = 1; i <= kAmpsCount; ++i) putFloat(out + kAmpsCurve + 4 * (i - 1), ampsCurve[i]);
}

RecordBytes DataSetRecord::toBytes() const {
  RecordBytes bytes{};
  toBytes(bytes.data());
  return bytes;
}

DataSetRecord DataSetRecord::fromBytes(const uint8_t* in) {
  DataSetRecord r;
  r.flywheelType = getInt16(in + kFlywheelType);
  for (int k = 1; k <= kCoefficientCount; ++k)
    r.rpmCoefficients[k] = getFloat(in + kRpmCoefficients + 4 * (k - 1));
  r.referenceNumber = getFloat(in + kReferenceNumber);
  std::memcpy(r.trackName.data(), in + kTrackName, kTrackNameWidth);
  std::memcpy(r.shortDescription.data(), in + kShortDescription, kShortDescriptionWidth);
  std::memcpy(r.noticeText.data(), in + kNoticeText, kNoticeTextWidth);
  std::memcpy(r.longDescription.data(), in + kLongDescription, kLongDescriptionWidth);
  for (int i = 1; i <= kAmpsCount; ++i) r.ampsCurve[i] = getFloat(in + kAmpsCurve + 4 * (i - 1));
  return r;
}

void DataSetRecord::setTrackName(std::string_view utf8) { encodeField(trackName, utf8); }
void DataSetRecord::setShortDescription(std::string_view utf8) { encodeField(shortDescription, utf8); }
void DataSetRecord::setNoticeText(std::string_view utf8) { encodeField(noticeText, utf8); }
void DataSetRecord::setLongDescription(std::string_view utf8) { encodeField(longDescription, utf8); }
std::string DataSetRecord::trackNameText() const { return decodeField(trackName); }
std::string DataSetRecord::shortDescriptionText() const { return decodeField(shortDescription); }
std::string DataSetRecord::noticeTextText() const { return decodeField(noticeText); }
std::string DataSetRecord::longDescriptionText() const { return decodeField(longDescription); }

// Compared as stored bytes: a NaN read from a file equals itself, and element 0
// of the arrays (not stored) does not count.
bool DataSetRecord::operator==(const DataSetRecord& other) const { return toBytes() == other.toBytes(); }

std::string CleanTrackName(std::string_view text) {
  std::string name = trimSpaces(text);
  auto nul = name.find('\0');
  if (nul != std::string::npos) name = trimSpaces(std::string_view(name).substr(0, nul));
  return name;
}

namespace {

std::string shown(float v) { return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf"; }

}  // namespace

std::optional<std::string> FirstNonFiniteNumber(const DataSetRecord& r) {
  for (int k = 1; k <= record_layout::kCoefficientCount; ++k)
    if (!std::isfinite(r.rpmCoefficients[k]))
      return "RPM coefficient " + std::to_string(k) + " (" + shown(r.rpmCoefficients[k]) + ")";
  for (int i = 1; i <= record_layout::kAmpsCount; ++i)
    if (!std::isfinite(r.ampsCurve[i]))
      return "amps curve point " + std::to_string(i) + " (" + shown(r.ampsCurve[i]) + ")";
  return std::nullopt;
}

std::optional<std::string> RecordWithoutTestReason(const DataSetRecord& r) {
  if (std::optional<std::string> bad = FirstNonFiniteNumber(r))
    return "its " + *bad + " is not a finite number";
  for (int k = 1; k <= record_layout::kCoefficientCount; ++k)
    if (r.rpmCoefficients[k] != 0) return std::nullopt;
  for (int i = 1; i <= record_layout::kAmpsCount; ++i)
    if (r.ampsCurve[i] != 0) return std::nullopt;
  return std::string("every RPM coefficient and amps point is zero: it holds no test");
}

}  // namespace rotalyx
