#pragma once
// Arguments of the commands that read a data sets file: the file must exist
// and hold whole records, and a record number must be one of its records.

#include <cstdint>
#include <string>

#include "store/data_set_load.h"

namespace rotalyx::cli {

// The record count of DATAFILE; a UsageError saying what is wrong otherwise.
int32_t requireDataSetsFile(const std::string& path);
// A RunFailure (exit 3) naming record n when its numbers are not all finite
// or its figures, computed as a recall computes them, cannot be a motor's.
void requireSoundDataSet(const std::string& path, int32_t n);
// Loads record n for a calculation: a damaged record is a RunFailure, any
// other store error a UsageError.
void loadForCalculation(const std::string& path, int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts);
// A RunFailure naming record n when its calculated figures cannot be a
// motor's (no power at all, an efficiency above 100 %...).
void requirePhysicalResult(const TestArrays& arrays, const std::string& path, int32_t n);
// A record number 1..count written as plain digits; a UsageError otherwise.
int32_t requireRecordNumber(const std::string& text, int32_t count, const std::string& path);

}  // namespace rotalyx::cli
