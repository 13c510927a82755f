#include "store/data_set_edit.h"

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
  r.setShortDescription(texts.shortDescription);
  r.setLongDescription(texts.longDescription);
  return r;
}

}  // namespace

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
