#pragma once
// What the oval gearing reaches outside itself, as small interfaces: the
// data sets file (list it, load a record into the test arrays) and the track
// settings file (load or create a track, save the frame's entries). The real
// ones work on the files in the program folder; tests may use fakes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/test_arrays.h"
#include "gearing/track_save.h"
#include "gearing/track_stats.h"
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

class TrackFile {
 public:
  virtual ~TrackFile() = default;
  // Finds the track or appends it with the defaults. Throws TrackFileError.
  virtual LoadedTrack loadTrack(std::string_view name) = 0;
  // Checks and writes the entries into the track's record. Throws TrackFileError.
  virtual TrackSaveResult saveTrackSettings(std::string_view name, const TrackEntries& entries) = 0;
};

class DiskTrackFile : public TrackFile {
 public:
  explicit DiskTrackFile(std::filesystem::path trackFile) : path_(std::move(trackFile)) {}
  LoadedTrack loadTrack(std::string_view name) override { return rotalyx::loadTrack(path_, name); }
  TrackSaveResult saveTrackSettings(std::string_view name, const TrackEntries& entries) override {
    return rotalyx::saveTrackSettings(path_, name, entries);
  }

 private:
  std::filesystem::path path_;
};

// Record n loaded and its curves computed at `voltage` (BuildRpmCurve,
// ComputePowerFactors, ComputePerformance on the freshly loaded current
// curve, which the performance step scales in place). False when the record
// could not be loaded; the arrays then keep their curves.
bool computeDataSetAt(DataSetSource& source, int32_t recordNumber, double voltage, TestArrays& arrays,
                      CurrentDataSetTexts& texts);

}  // namespace rotalyx
