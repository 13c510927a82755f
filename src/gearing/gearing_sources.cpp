#include "gearing/gearing_sources.h"

#include "gearing/track_file_io.h"

namespace rotalyx {

namespace {

bool sameRecord(const TrackStats& a, const TrackStats& b) {
  return encodeTrackStats(a) == encodeTrackStats(b);
}

}  // namespace

LoadedTrack DiskTrackFile::loadTrack(std::string_view name) {
  if (!staged_) return rotalyx::loadTrack(path_, name);
  LoadedTrack loaded = findOrAddTrack(staged_->bytes, name);
  staged_->exists = true;
  staged_->replay.push_back([key = std::string(name), loaded](std::string& bytes) {
    LoadedTrack again = findOrAddTrack(bytes, key);
    return again.recordNumber == loaded.recordNumber && again.created == loaded.created &&
           sameRecord(again.track, loaded.track);
  });
  return loaded;
}

TrackSaveResult DiskTrackFile::saveTrackSettings(std::string_view name, const TrackEntries& entries) {
  if (!staged_) return rotalyx::saveTrackSettings(path_, name, entries);
  if (!staged_->exists) return TrackSaveResult{};  // as on disk: no file, nothing saved
  TrackSaveResult saved = saveTrackSettingsIn(staged_->bytes, name, entries);
  staged_->replay.push_back([key = std::string(name), entries, saved](std::string& bytes) {
    TrackSaveResult again = saveTrackSettingsIn(bytes, key, entries);
    return again.found == saved.found && again.recordNumber == saved.recordNumber &&
           sameRecord(again.record, saved.record) && again.red == saved.red;
  });
  return saved;
}

void DiskTrackFile::beginChanges() {
  staged_.reset();
  Staged s;
  s.exists = fileExists(path_);
  if (s.exists) s.bytes = track_io::readFile(path_);
  staged_ = std::move(s);
}

void DiskTrackFile::commitChanges() {
  if (!staged_) return;
  const Staged s = std::move(*staged_);
  staged_.reset();
  if (!s.exists || s.replay.empty()) return;
  // Under the file's lock the changes are made again on the file as it is
  // now, so another program's change to another track meanwhile stays; when
  // any of them would now come out differently (the same track was
  // changed), nothing is written.
  track_io::updateFile(path_, true, [&](const std::string& onFile) -> std::optional<std::string> {
    std::string bytes = onFile;
    for (const auto& again : s.replay)
      if (!again(bytes))
        throw TrackFileError(path_.string() + " was changed by another program meanwhile; nothing was saved");
    if (bytes == onFile) return std::nullopt;
    return bytes;
  });
}

}  // namespace rotalyx
