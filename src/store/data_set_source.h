#pragma once
// The data sets file as the windows reach it: list its data sets, load one
// into a set of test arrays, or load and compute one at a voltage. The real
// source works on the data sets file; tests may use fakes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/test_arrays.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

namespace rotalyx {

struct DataSetListing {
  int32_t recordNumber = 0;
  std::string trackName;         // cut at the first NUL, trimmed
  std::string shortDescription;  // trimmed
};

class DataSetSource {
 public:
  virtual ~DataSetSource() = default;
  // Records 1..count, in file order. Throws std::runtime_error when the file
  // cannot be read.
  virtual std::vector<DataSetListing> listDataSets() = 0;
  // LoadDataSet: record n becomes the current data set (coefficients,
  // current curve, flywheel, texts). False when there is nothing to load.
  virtual bool loadDataSet(int32_t recordNumber, TestArrays& arrays, CurrentDataSetTexts& texts) = 0;

  // Several records by their position, for a reader that wants a few of a
  // large file. `each` is called once for every record asked for, in that
  // order, with fresh arrays: loaded false for a record that is not in the
  // file or is damaged; `damage` says what is wrong with a damaged one
  // (empty otherwise). Throws std::runtime_error when the file cannot be
  // read at all. This default lists the file first; the file's own source
  // opens it and checks its size once and reads only those records.
  using EachDataSet = std::function<void(int32_t recordNumber, bool loaded, const std::string& damage,
                                         TestArrays& arrays, CurrentDataSetTexts& texts)>;
  virtual void loadDataSets(const std::vector<int32_t>& records, const EachDataSet& each);

  // The data sets file as a message names it.
  virtual std::string fileName() const { return kDataSetsFileName; }
};

class FileDataSetSource : public DataSetSource {
 public:
  explicit FileDataSetSource(std::string dataSetsPath) : path_(std::move(dataSetsPath)) {}
  std::vector<DataSetListing> listDataSets() override;
  bool loadDataSet(int32_t recordNumber, TestArrays& arrays, CurrentDataSetTexts& texts) override;
  void loadDataSets(const std::vector<int32_t>& records, const EachDataSet& each) override;
  std::string fileName() const override { return path_; }

 private:
  std::string path_;
};

// Record n loaded and its curves computed at `voltage` (BuildRpmCurve,
// ComputePowerFactors, ComputePerformance on the freshly loaded current
// curve, which the performance step scales in place). False when the record
// could not be loaded; the arrays then keep their curves.
bool computeDataSetAt(DataSetSource& source, int32_t recordNumber, double voltage, TestArrays& arrays,
                      CurrentDataSetTexts& texts);

// A stored data set computed (by any chain) whose figures cannot be a
// motor's (UnphysicalResultReason: no power at all, an efficiency far above
// 100 %, an amps reading too small to be real, numbers out of range): the
// sentence refusing it, naming record `recordNumber` of `dataSetsFile`.
// nullopt when the figures can be shown. Every window and command that
// shows a stored data set asks this before it shows anything.
std::optional<std::string> StoredResultRefusal(const TestArrays& computed, int32_t recordNumber,
                                               const std::string& dataSetsFile);

}  // namespace rotalyx
