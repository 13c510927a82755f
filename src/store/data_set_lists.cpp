#include "store/data_set_lists.h"

#include <string_view>
#include <unordered_set>

#include "base/text_field.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace {

using namespace record_layout;

// Lists read every record each time they are shown, so the stored bytes are
// looked at in place: spaces and NUL are the same single bytes in
// Windows-1252 and UTF-8, so trimming and cutting can happen before decoding.
std::string_view trimmedBytes(const uint8_t* in, std::size_t width) {
  std::string_view s(reinterpret_cast<const char*>(in), width);
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

std::string_view cleanTrackBytes(const uint8_t* in) {
  std::string_view name = trimmedBytes(in, kTrackNameWidth);
  std::size_t nul = name.find('\0');
  if (nul == std::string_view::npos) return name;
  return trimmedBytes(reinterpret_cast<const uint8_t*>(name.data()), nul);
}

bool isAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string decodeName(std::string_view bytes) {
  return isAscii(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

}  // namespace

std::vector<std::string> DataSetTrackNames(const std::string& dataSetsPath) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;  // stored bytes of the names listed
  std::string key;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  int32_t count = DataSetCount(file);
  for (int32_t i = 1; i <= count; ++i) {
    std::string_view name = cleanTrackBytes(file.recordData(i) + kTrackName);
    if (name.empty()) continue;
    key.assign(name);
    if (seen.count(key)) continue;
    seen.insert(key);
    names.push_back(decodeName(name));
  }
  return names;
}

void ForEachDataSetLine(const std::string& dataSetsPath, std::string_view trackName,
                        const std::function<void(int32_t, const std::string&)>& visit) {
  const bool all = trackName == store_text::kAllTracks;
  const std::string wanted = all ? std::string() : utf8ToCp1252(trackName);
  std::string line;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  for (int32_t i = DataSetCount(file); i >= 1; --i) {
    const uint8_t* record = file.recordData(i);
    if (!all && trimmedBytes(record + kTrackName, kTrackNameWidth) != wanted) continue;
    std::string_view text(reinterpret_cast<const char*>(record + kShortDescription), kShortDescriptionWidth);
    if (isAscii(text))
      line.assign(text);
    else
      line = cp1252ToUtf8(text);
    visit(i, line);
  }
}

std::vector<DataSetLine> FilterDataSetLines(const std::string& dataSetsPath, std::string_view trackName) {
  std::vector<DataSetLine> lines;
  if (trackName == store_text::kAllTracks)
    lines.reserve(static_cast<std::size_t>(DataSetCount(dataSetsPath)));
  ForEachDataSetLine(dataSetsPath, trackName, [&](int32_t n, const std::string& text) {
    lines.push_back({n, text});
  });
  return lines;
}

}  // namespace rotalyx
