#include "store/data_set_lists.h"

#include <array>
#include <cstring>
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

// Eight bytes at a time: the lists test every line of the file.
bool isAscii(std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

std::string decodeName(std::string_view bytes) {
  return isAscii(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

}  // namespace

namespace {

// The filter: "All Tracks" takes every record, any other name the records
// whose cleaned stored name is that name.
class TrackFilter {
 public:
  explicit TrackFilter(std::string_view trackName)
      : all_(trackName == store_text::kAllTracks), wanted_(all_ ? std::string() : utf8ToCp1252(trackName)) {}
  bool takes(const uint8_t* record) const { return all_ || cleanTrackBytes(record + kTrackName) == wanted_; }
  bool all() const { return all_; }

 private:
  bool all_;
  std::string wanted_;
};

std::string_view shortDescriptionBytes(const uint8_t* record) {
  return {reinterpret_cast<const char*>(record + kShortDescription), kShortDescriptionWidth};
}

// Calls f(recordNumber, storedBytes) for the list's records, newest first.
template <typename F>
void forEachListedRecord(const std::string& dataSetsPath, std::string_view trackName, F&& f) {
  const TrackFilter filter(trackName);
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  for (int32_t i = DataSetCount(file); i >= 1; --i) {
    const uint8_t* record = file.recordData(i);
    if (filter.takes(record)) f(i, shortDescriptionBytes(record));
  }
}

// The distinct cleaned names met so far, in the order met. A record's raw
// name field is looked up first, as fixed 32 bytes: files hold few tracks,
// and a field met before gives the name it gave then.
class TrackNameCollector {
 public:
  void add(const uint8_t* field) {
    RawName raw;
    std::memcpy(raw.data(), field, raw.size());
    if (any_ && raw == last_) return;
    any_ = true;
    last_ = raw;
    if (!rawSeen_.insert(raw).second) return;
    std::string_view name = cleanTrackBytes(field);
    if (name.empty()) return;
    if (seen_.insert(std::string(name)).second) names_.push_back(decodeName(name));
  }
  std::vector<std::string> take() { return std::move(names_); }

 private:
  using RawName = std::array<uint8_t, kTrackNameWidth>;
  struct RawNameHash {
    std::size_t operator()(const RawName& k) const {
      uint64_t h = 0x9E3779B97F4A7C15ull;
      for (std::size_t i = 0; i < k.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, k.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
      }
      return static_cast<std::size_t>(h);
    }
  };
  std::vector<std::string> names_;
  std::unordered_set<RawName, RawNameHash> rawSeen_;
  std::unordered_set<std::string> seen_;  // stored bytes of the names listed
  RawName last_{};
  bool any_ = false;
};

}  // namespace

std::vector<std::string> DataSetTrackNames(const std::string& dataSetsPath) {
  TrackNameCollector names;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  int32_t count = DataSetCount(file);
  for (int32_t i = 1; i <= count; ++i) names.add(file.recordData(i) + kTrackName);
  return names.take();
}

void ForEachDataSetLine(const std::string& dataSetsPath, std::string_view trackName,
                        const std::function<void(int32_t, const std::string&)>& visit) {
  std::string line;
  forEachListedRecord(dataSetsPath, trackName, [&](int32_t n, std::string_view stored) {
    if (isAscii(stored))
      line.assign(stored);
    else
      line = cp1252ToUtf8(stored);
    visit(n, line);
  });
}

void DataSetLines::reserve(std::size_t lines, std::size_t textBytes) {
  records_.reserve(lines);
  starts_.reserve(lines + 1);
  text_.reserve(textBytes);
}

void DataSetLines::add(int32_t recordNumber, std::string_view shortDescription) {
  records_.push_back(recordNumber);
  text_.append(shortDescription);
  starts_.push_back(text_.size());
}

DataSetLines FilterDataSetLines(const std::string& dataSetsPath, std::string_view trackName) {
  DataSetLines lines;
  if (trackName == store_text::kAllTracks) {
    const auto count = static_cast<std::size_t>(DataSetCount(dataSetsPath));
    lines.reserve(count, count * kShortDescriptionWidth);  // exact when the text is plain ASCII
  }
  forEachListedRecord(dataSetsPath, trackName, [&](int32_t n, std::string_view stored) {
    lines.add(n, isAscii(stored) ? stored : std::string_view(cp1252ToUtf8(stored)));
  });
  return lines;
}

DataSetListContents ReadDataSetListContents(const std::string& dataSetsPath, std::string_view trackName) {
  DataSetListContents contents;
  TrackNameCollector names;
  const TrackFilter filter(trackName);
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  const int32_t count = DataSetCount(file);
  if (filter.all()) {
    const auto n = static_cast<std::size_t>(count);
    contents.lines.reserve(n, n * kShortDescriptionWidth);  // exact when the text is plain ASCII
  }
  for (int32_t i = 1; i <= count; ++i) {
    const uint8_t* record = file.recordData(i);
    names.add(record + kTrackName);
    if (!filter.takes(record)) continue;
    // The padding of the field is left out: it shows as nothing, and the
    // lines of a large file take half the memory without it.
    std::string_view stored = shortDescriptionBytes(record);
    stored = stored.substr(0, stored.find_last_not_of(' ') + 1);
    contents.lines.add(i, isAscii(stored) ? stored : std::string_view(cp1252ToUtf8(stored)));
  }
  contents.trackNames = names.take();
  return contents;
}

}  // namespace rotalyx
