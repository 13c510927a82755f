#include "store/data_set_load.h"

#include <cmath>

#include "base/numeric.h"
#include "base/text_field.h"
#include "store/data_set_edit.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void LoadDataSet(const DataSetRecord& record, TestArrays& arrays, CurrentDataSetTexts& texts) {
  using namespace record_layout;
  arrays.liveRun = false;
  arrays.flywheelFactor = flywheelFactorFor(record.flywheelType);
  for (int k = 1; k <= kCoefficientCount; ++k)
    arrays.rpmCoefficients[k] = finiteOrZero(record.rpmCoefficients[k]);
  // Trimmed, then cut at the first NUL, without a second trim.
  std::string track = trimSpaces(record.trackNameText());
  texts.currentTrackName = track.substr(0, track.find('\0'));
  texts.currentShortDescription =
      decodeTextFieldTrimmed(record.shortDescription.data(), kShortDescriptionWidth);
  texts.currentLongDescription = decodeTextFieldTrimmed(record.longDescription.data(), kLongDescriptionWidth);
  for (int i = 1; i <= kAmpsCount; ++i) arrays.ampsCurve[i] = finiteOrZero(record.ampsCurve[i]);
}

bool LoadDataSet(const std::string& dataSetsPath, int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts) {
  // The processing constants are fixed in TestArrays; only liveRun changes
  // before the file is looked at.
  arrays.liveRun = false;
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  if (file.length() == 0) return false;
  DataSetRecord record = ReadDataSet(file, n);
  file.close();
  LoadDataSet(record, arrays, texts);
  return true;
}

void CheckDataSetNumbers(const DataSetRecord& record, int32_t n, const std::string& dataSetsPath) {
  if (std::optional<std::string> bad = FirstNonFiniteNumber(record))
    throw DamagedDataSetError(dataSetsPath, n, *bad);
}

bool LoadCheckedDataSet(const std::string& dataSetsPath, int32_t n, TestArrays& arrays,
                        CurrentDataSetTexts& texts) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
  if (file.length() == 0) {
    arrays.liveRun = false;
    return false;
  }
  DataSetRecord record = ReadDataSet(file, n);
  file.close();
  CheckDataSetNumbers(record, n, dataSetsPath);
  LoadDataSet(record, arrays, texts);
  return true;
}

DataSetRecord BuildRunRecord(const TestArrays& arrays, const CurrentDataSetTexts& texts,
                             bool aluminumFlywheel, float referenceNumber) {
  using namespace record_layout;
  DataSetRecord r;
  r.flywheelType = aluminumFlywheel ? kFlywheelAluminum : kFlywheelSteel;
  for (int k = 1; k <= kCoefficientCount; ++k) r.rpmCoefficients[k] = arrays.rpmCoefficients[k];
  r.referenceNumber = referenceNumber;
  r.setShortDescription(toStoredLineBreaks(texts.currentShortDescription));
  r.setTrackName(trimSpaces(texts.currentTrackName));
  r.setNoticeText(store_text::kMainNoticeText);
  r.setLongDescription(toStoredLineBreaks(texts.currentLongDescription));
  for (int i = 1; i <= kAmpsCount; ++i) r.ampsCurve[i] = arrays.ampsCurveRef[i];
  return r;
}

SavedDataSet SaveRunDataSet(const std::string& dataSetsPath, const TestArrays& arrays,
                            const CurrentDataSetTexts& texts, bool aluminumFlywheel) {
  DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Write);
  auto reference = static_cast<float>(NextReferenceNumber(file));
  DataSetRecord record = BuildRunRecord(arrays, texts, aluminumFlywheel, reference);
  SavedDataSet saved;
  saved.recordNumber = AppendDataSet(file, record);
  saved.referenceNumber = reference;
  return saved;
}

}  // namespace rotalyx
