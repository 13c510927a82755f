#pragma once
// The data sets file as the windows reach it: list its data sets, load one
// into a set of test arrays, or load and compute one at a voltage. The real
// source works on the data sets file; tests may use fakes.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/test_arrays.h"
#include "store/data_set_load.h"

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
};

class FileDataSetSource : public DataSetSource {
 public:
  explicit FileDataSetSource(std::string dataSetsPath) : path_(std::move(dataSetsPath)) {}
  std::vector<DataSetListing> listDataSets() override;
  bool loadDataSet(int32_t recordNumber, TestArrays& arrays, CurrentDataSetTexts& texts) override;

 private:
  std::string path_;
};

// Record n loaded and its curves computed at `voltage` (BuildRpmCurve,
// ComputePowerFactors, ComputePerformance on the freshly loaded current
// curve, which the performance step scales in place). False when the record
// could not be loaded; the arrays then keep their curves.
bool computeDataSetAt(DataSetSource& source, int32_t recordNumber, double voltage, TestArrays& arrays,
                      CurrentDataSetTexts& texts);

}  // namespace rotalyx
