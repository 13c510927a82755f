#pragma once
// Making a stored data set the current one (LoadDataSet) and keeping a run as
// a new data set.

#include <cstdint>
#include <string>

#include "calc/test_arrays.h"
#include "store/data_set_record.h"

namespace rotalyx {

// The texts of the data set currently loaded (or of the run just made); the
// save window and the analysis window show and edit them.
struct CurrentDataSetTexts {
  std::string currentTrackName;
  std::string currentShortDescription;
  std::string currentLongDescription;
};

// Makes record n of the data sets file the current data set: liveRun false,
// the flywheel factor from flywheelType, rpmCoefficients 1..7, the three texts
// (trimmed; the track name also cut at the first NUL) and ampsCurve 1..76,
// unscaled. An empty or missing file changes nothing but liveRun and returns
// false. Numbers that are not finite (a damaged record) load as 0, so the
// curves built from them stay finite.
bool LoadDataSet(const std::string& dataSetsPath, int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts);
// The same, but a damaged record (a number the calculations use that is not
// finite) is refused with a DamagedDataSetError naming it, before anything
// changes; the windows and the commands load through this.
bool LoadCheckedDataSet(const std::string& dataSetsPath, int32_t n, TestArrays& arrays,
                        CurrentDataSetTexts& texts);
// Throws DamagedDataSetError when record n is damaged.
void CheckDataSetNumbers(const DataSetRecord& record, int32_t n, const std::string& dataSetsPath);
// The same from a record already read.
void LoadDataSet(const DataSetRecord& record, TestArrays& arrays, CurrentDataSetTexts& texts);

// A new record from a run: flywheel 0 for aluminum, 1 for steel; the
// coefficients; the reference number given; the texts (track name trimmed);
// the program's notice text; ampsCurve from ampsCurveRef (the curve before
// the voltage scaling).
DataSetRecord BuildRunRecord(const TestArrays& arrays, const CurrentDataSetTexts& texts,
                             bool aluminumFlywheel, float referenceNumber);

struct SavedDataSet {
  int32_t recordNumber = 0;
  float referenceNumber = 0;
};

// Keeps a run: the next reference number and the append happen under one
// lock, so a converter appending at the same time cannot slip in between.
SavedDataSet SaveRunDataSet(const std::string& dataSetsPath, const TestArrays& arrays,
                            const CurrentDataSetTexts& texts, bool aluminumFlywheel);

}  // namespace rotalyx
