#pragma once
// The track settings file as the oval gearing reaches it: load or create a
// track, save the frame's entries. The real one works on the file in the
// program folder; tests may use fakes. The data sets come through
// store/data_set_source.h.

#include <filesystem>
#include <string>
#include <string_view>

#include "gearing/track_save.h"
#include "gearing/track_stats.h"
#include "store/data_set_source.h"

namespace rotalyx {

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

}  // namespace rotalyx
