#include "cli/track_args.h"

#include <vector>

#include "base/numeric.h"
#include "cli/command.h"
#include "gearing/track_stats.h"
#include "gearing/utf8_cut.h"

namespace rotalyx::cli {

TrackStats requireTrack(const std::string& trackFile, const std::string& name) {
  if (!fileExists(trackFile)) throw UsageError{"no track file \"" + trackFile + "\""};
  std::vector<TrackStats> all;
  try {
    all = readAllTracks(trackFile);
  } catch (const TrackFileError& e) {
    throw UsageError{e.what()};
  }
  const std::string key = firstChars(trimSpaces(name), kTrackNameWidth);
  if (key.empty()) throw UsageError{"TRACKNAME is empty"};
  for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kTrackLookupLimit); ++i)
    if (all[i].lookupName() == key) return all[i];
  throw UsageError{"no track named \"" + key + "\" in \"" + trackFile + "\""};
}

}  // namespace rotalyx::cli
