#include "converter/dos_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text_field.h"
#include "converter/converter_messages.h"
#include "store/file_io.h"

namespace rotalyx {

namespace {

float getFloat(const uint8_t* in) { return std::bit_cast<float>(io::loadLe32(in)); }

// Bytes into a fixed-width field: cut at its width, padded with spaces.
template <std::size_t N>
void putBytes(std::array<uint8_t, N>& field, std::string_view bytes) {
  field.fill(' ');
  std::memcpy(field.data(), bytes.data(), std::min(N, bytes.size()));
}

}  // namespace

std::optional<DosTestFile> ParseDosTestFile(const uint8_t* bytes, std::size_t size) {
  using namespace dos_layout;
  if (size != kDosFileSize) return std::nullopt;
  DosTestFile d;
  d.unused = static_cast<int16_t>(static_cast<uint16_t>(bytes[kUnused] | (bytes[kUnused + 1] << 8)));
  for (std::size_t k = 1; k <= 7; ++k)
    d.rpmCoefficients[k] = getFloat(bytes + kRpmCoefficients + 4 * (k - 1));
  d.mark = getFloat(bytes + kMark);
  std::memcpy(d.description.data(), bytes + kDescription, kDescriptionWidth);
  std::memcpy(d.trackName.data(), bytes + kTrackName, kTrackNameWidth);
  for (std::size_t i = 1; i <= 76; ++i) d.ampsCurve[i] = getFloat(bytes + kAmpsCurve + 4 * (i - 1));
  return d;
}

std::string ConvertedOnText(std::string_view date, std::string_view time) {
  std::string text(converter_text::kConvertedOn);
  text.append(date).append(converter_text::kAt).append(time);
  return text;
}

DataSetRecord BuildDosDataSet(const DosTestFile& dos, std::string_view fileName, std::string_view date,
                              std::string_view time) {
  DataSetRecord r;
  r.flywheelType = kFlywheelAluminum;
  for (std::size_t k = 1; k <= 7; ++k) r.rpmCoefficients[k] = dos.rpmCoefficients[k];
  r.referenceNumber = kDosReferenceNumber;
  // The file name is the program's text (UTF-8 here); the description bytes
  // are the DOS file's own and stay as they are.
  std::string name = utf8ToCp1252(fileName);
  name.resize(name.size() >= 4 ? name.size() - 4 : 0);
  std::string shortBytes = name + " - ";
  shortBytes.append(reinterpret_cast<const char*>(dos.description.data()), dos.description.size());
  putBytes(r.shortDescription, shortBytes);
  putBytes(r.trackName,
           std::string_view(reinterpret_cast<const char*>(dos.trackName.data()), dos.trackName.size()));
  r.setNoticeText(converter_text::kNoticeText);
  r.setLongDescription(ConvertedOnText(date, time));
  for (std::size_t i = 1; i <= 76; ++i) r.ampsCurve[i] = dos.ampsCurve[i];
  return r;
}

bool IsDataSetOf(const DosTestFile& dos, std::string_view fileName, const uint8_t* recordBytes) {
  using namespace record_layout;
  const RecordBytes want = BuildDosDataSet(dos, fileName, "", "").toBytes();
  return std::memcmp(want.data(), recordBytes, kLongDescription) == 0 &&
         std::memcmp(want.data() + kAmpsCurve, recordBytes + kAmpsCurve, kDataSetRecordSize - kAmpsCurve) ==
             0;
}

}  // namespace rotalyx
