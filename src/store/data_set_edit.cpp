#include "store/data_set_edit.h"

#include "base/numeric.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace {

DataSetRecord edited(DataSetsFile& file, int32_t n, const EditedTexts& texts) {
  DataSetRecord r = ReadDataSet(file, n);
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

void SaveEditedDataSet(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Write);
  WriteDataSet(file, n, edited(file, n, texts));
}

int32_t AppendEditedCopy(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Write);
  return AppendDataSet(file, edited(file, n, texts));
}

}  // namespace rotalyx
