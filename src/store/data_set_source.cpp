#include "store/data_set_source.h"

#include "base/numeric.h"
#include "base/text_field.h"
#include "calc/chains.h"
#include "calc/results.h"
#include "store/data_set_record.h"
#include "store/data_sets_file.h"

namespace rotalyx {

std::vector<DataSetListing> FileDataSetSource::listDataSets() {
  std::vector<DataSetListing> out;
  DataSetsFile file = OpenDataSetsFile(path_, FileAccess::Read);
  int32_t count = DataSetCount(file);
  out.reserve(count);
  for (int32_t n = 1; n <= count; ++n) {
    DataSetRecord r = ReadDataSet(file, n);
    out.push_back(
        {n, decodeTrackName(r.trackName.data(), r.trackName.size()), trimSpaces(r.shortDescriptionText())});
  }
  return out;
}

bool FileDataSetSource::loadDataSet(int32_t recordNumber, TestArrays& arrays, CurrentDataSetTexts& texts) {
  // A damaged record throws DamagedDataSetError rather than give numbers.
  return LoadCheckedDataSet(path_, recordNumber, arrays, texts);
}

void DataSetSource::loadDataSets(const std::vector<int32_t>& records, const EachDataSet& each) {
  const auto count = static_cast<int32_t>(listDataSets().size());
  for (int32_t n : records) {
    TestArrays arrays;
    CurrentDataSetTexts texts;
    bool loaded = false;
    std::string damage;
    if (n >= 1 && n <= count) {
      try {
        loaded = loadDataSet(n, arrays, texts);
      } catch (const DamagedDataSetError& e) {
        damage = e.what();
      } catch (const std::exception&) {
        loaded = false;  // gone between the listing and the read
      }
    }
    each(n, loaded, damage, arrays, texts);
  }
}

void FileDataSetSource::loadDataSets(const std::vector<int32_t>& records, const EachDataSet& each) {
  DataSetsFile file = OpenDataSetsFile(path_, FileAccess::Read);
  const int32_t count = DataSetCount(file);
  for (int32_t n : records) {
    TestArrays arrays;
    CurrentDataSetTexts texts;
    bool loaded = false;
    std::string damage;
    if (n >= 1 && n <= count) {
      const DataSetRecord record = ReadDataSetAlone(file, n);
      try {
        CheckDataSetNumbers(record, n, path_);
        LoadDataSet(record, arrays, texts);
        loaded = true;
      } catch (const DamagedDataSetError& e) {
        damage = e.what();
      }
    }
    each(n, loaded, damage, arrays, texts);
  }
}

bool computeDataSetAt(DataSetSource& source, int32_t recordNumber, double voltage, TestArrays& arrays,
                      CurrentDataSetTexts& texts) {
  bool loaded = false;
  // A stored data set is always reloaded: the current curve must come fresh
  // from its record before the performance step scales it again.
  arrays.liveRun = false;
  RecalculateAtVoltage(arrays, voltage, [&](TestArrays& a) {
    loaded = source.loadDataSet(recordNumber, a, texts);
    return loaded;
  });
  return loaded;
}

std::optional<std::string> StoredResultRefusal(const TestArrays& computed, int32_t recordNumber,
                                               const std::string& dataSetsFile) {
  std::optional<std::string> why = UnphysicalResultReason(computed);
  if (!why) return std::nullopt;
  return "Record " + std::to_string(recordNumber) + " of " + dataSetsFile +
         " has no result to show: " + *why + ". Nothing is calculated from it.";
}

}  // namespace rotalyx
