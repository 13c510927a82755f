#include "store/data_set_edit.h"

#include <algorithm>

#include "base/numeric.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace {

// Under the write lock: the record is still the one read, or nothing is
// written.
DataSetRecord edited(DataSetsFile& file, const RecordAsRead& read, const EditedTexts& texts) {
  const int32_t n = read.number;
  if (n < 1 || n > DataSetCount(file) || ReadDataSetBytes(file, n) != read.bytes) {
    throw StoreError("Record " + std::to_string(n) + " of " + file.path() +
                     " is no longer the data set that was opened for editing (another program deleted or "
                     "changed a data set since). Nothing was saved; open the list again and repeat the "
                     "edit.");
  }
  DataSetRecord r = read.record();
  r.setTrackName(trimSpaces(texts.trackName));
  r.setShortDescription(toStoredLineBreaks(texts.shortDescription));
  r.setLongDescription(toStoredLineBreaks(texts.longDescription));
  return r;
}

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t sequenceLength(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// A line break is "\n" not already after a "\r": it costs two stored bytes.
bool isShownBreak(std::string_view text, std::size_t i) {
  return text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
}

}  // namespace

std::string toStoredLineBreaks(std::string_view shown) {
  std::string out;
  out.reserve(shown.size() + 16);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (isShownBreak(shown, i)) out += '\r';
    out += shown[i];
  }
  return out;
}

std::string toShownLineBreaks(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    out += stored[i];
  }
  return out;
}

std::size_t storedLength(std::string_view shown) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < shown.size(); i += sequenceLength(static_cast<unsigned char>(shown[i])))
    n += isShownBreak(shown, i) ? 2 : 1;
  return n;
}

std::string cutToStored(std::string_view shown, std::size_t width) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[i]);
    const std::size_t cost = isShownBreak(shown, i) ? 2 : 1;
    if (used + cost > width) break;
    used += cost;
    i += sequenceLength(c);
  }
  return std::string(shown.substr(0, std::min(i, shown.size())));
}

bool isUsableTrackName(std::string_view name) {
  return !isReservedTrackName(name) && !trimSpaces(name).empty();
}

bool isReservedTrackName(std::string_view name) {
  const std::string trimmed = trimSpaces(name);
  return trimmed == store_text::kAllTracks || trimmed == store_text::kNewTrackName;
}

RecordAsRead ReadRecordForEdit(const std::string& dataSetsPath, int32_t n) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  return RecordAsRead{n, ReadDataSetBytes(file, n)};
}

void SaveEditedDataSet(const std::string& dataSetsPath, const RecordAsRead& read, const EditedTexts& texts) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Write);
  WriteDataSet(file, read.number, edited(file, read, texts));
}

int32_t AppendEditedCopy(const std::string& dataSetsPath, const RecordAsRead& read,
                         const EditedTexts& texts) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Write);
  return AppendDataSet(file, edited(file, read, texts));
}

}  // namespace rotalyx
