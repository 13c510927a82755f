// The track file operations: every one opens the file, works and closes it.
#include <algorithm>
#include <system_error>

#include "base/numeric.h"
#include "base/platform_file.h"
#include "base/text_field.h"
#include "gearing/track_file_io.h"
#include "gearing/track_stats.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

std::size_t recordCount(std::size_t bytes) { return (bytes + kTrackStatsSize - 1) / kTrackStatsSize; }

// Record n (from 1), a partial last record padded with zeros.
TrackStats recordAt(const std::string& bytes, std::size_t n) {
  TrackStatsBytes b{};
  std::size_t from = (n - 1) * kTrackStatsSize;
  if (from < bytes.size()) bytes.copy(reinterpret_cast<char*>(b.data()), kTrackStatsSize, from);
  return decodeTrackStats(b.data());
}

// The name as lookups see it once stored in a record (trimmed, cut at the
// field width), so a name typed with trailing spaces or too long still finds
// the record it created.
std::string lookupKey(std::string_view name) { return defaultTrackStats(name).lookupName(); }

}  // namespace

// The store refuses outputs over the track file by this name too.
static_assert(std::string_view(kTrackFileName) == store_text::kTrackFileName);

fs::path trackFilePath(const fs::path& programFolder) { return programFolder / kTrackFileName; }

bool fileExists(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  // Opened without waiting: a FIFO must not hold the caller up (its read is refused).
  int fd = platform::openFile(path, platform::OpenMode::Read);
  if (fd < 0) return false;
  platform::closeFile(fd);
  return true;
}

std::vector<TrackStats> readAllTracks(const fs::path& trackFile) {
  std::string bytes = track_io::readFile(trackFile);
  std::vector<TrackStats> out;
  for (std::size_t n = 1; n <= recordCount(bytes.size()); ++n) out.push_back(recordAt(bytes, n));
  return out;
}

std::optional<std::vector<std::string>> FillEditTrackNames(const fs::path& trackFile) {
  if (!fileExists(trackFile)) return std::nullopt;
  std::string bytes;
  try {
    bytes = track_io::readFile(trackFile);
  } catch (const TrackFileError&) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::size_t last = std::min<std::size_t>(recordCount(bytes.size()), kTrackLookupLimit);
  for (std::size_t n = 1; n <= last; ++n) {
    std::string name = recordAt(bytes, n).displayName();
    if (name.empty()) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

LoadedTrack findOrAddTrack(std::string& bytes, std::string_view name) {
  const std::string key = lookupKey(name);
  LoadedTrack result;
  std::size_t last = std::min<std::size_t>(recordCount(bytes.size()), kTrackLookupLimit);
  for (std::size_t n = 1; n <= last; ++n) {
    TrackStats t = recordAt(bytes, n);
    if (t.lookupName() == key) {
      result.track = t;
      result.recordNumber = static_cast<int>(n);
      return result;
    }
  }
  // A new track goes after every record on file; a partial last record (an
  // interrupted write) is kept whole, padded with zeros, never overwritten.
  // A missing or empty file gets the track as record 1.
  result.track = defaultTrackStats(name);
  result.recordNumber = static_cast<int>(recordCount(bytes.size()) + 1);
  result.created = true;
  bytes.resize(recordCount(bytes.size()) * kTrackStatsSize, '\0');
  TrackStatsBytes rec = encodeTrackStats(result.track);
  bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  return result;
}

LoadedTrack loadTrack(const fs::path& trackFile, std::string_view name) {
  LoadedTrack result;
  track_io::updateFile(trackFile, true, [&](const std::string& onFile) -> std::optional<std::string> {
    std::string bytes = onFile;
    result = findOrAddTrack(bytes, name);
    if (!result.created) return std::nullopt;
    return bytes;
  });
  return result;
}

}  // namespace rotalyx
