#pragma once
// The track settings file as the oval gearing reaches it: load or create a
// track, save the frame's entries. The real one works on the file in the
// program folder; tests may use fakes. The data sets come through
// store/data_set_source.h.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // One change made of several loads and saves (Apply): from beginChanges
  // they work on a copy in memory, and commitChanges writes the file once,
  // whole; discardChanges (or a new begin) drops them and writes nothing.
  // Throws TrackFileError. The defaults write every save at once.
  virtual void beginChanges() {}
  virtual void commitChanges() {}
  virtual void discardChanges() {}
};

class DiskTrackFile : public TrackFile {
 public:
  explicit DiskTrackFile(std::filesystem::path trackFile) : path_(std::move(trackFile)) {}
  LoadedTrack loadTrack(std::string_view name) override;
  TrackSaveResult saveTrackSettings(std::string_view name, const TrackEntries& entries) override;
  // The commit makes the changes again on the file as it is then, under its
  // lock, and refuses, writing nothing, when another program's change
  // meanwhile would make any of them come out differently.
  void beginChanges() override;
  void commitChanges() override;
  void discardChanges() override { staged_.reset(); }

 private:
  struct Staged {
    bool exists = false;  // the file was there, or a load created it
    std::string bytes;    // with the changes
    // Each change again on other bytes: true when it comes out the same.
    std::vector<std::function<bool(std::string&)>> replay;
  };
  std::filesystem::path path_;
  std::optional<Staged> staged_;
};

}  // namespace rotalyx
