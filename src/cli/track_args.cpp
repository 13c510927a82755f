#include "cli/track_args.h"

#include <vector>

#include "base/numeric.h"
#include "cli/command.h"
#include "gearing/track_file_io.h"
#include "gearing/track_save.h"
#include "gearing/track_stats.h"
#include "gearing/utf8_cut.h"

namespace rotalyx::cli {

std::vector<TrackStats> requireTrackFile(const std::string& path) {
  if (!fileExists(path)) throw UsageError{"cannot open track file \"" + path + "\""};
  std::string bytes;
  try {
    bytes = track_io::readFile(path);
  } catch (const TrackFileError& e) {
    throw UsageError{e.what()};
  }
  switch (detectTrackFileLayout(bytes)) {
    case TrackFileLayout::Old:
      throw UsageError{"\"" + path +
                       "\" is a track file of the older 182-byte layout; the program converts it " +
                       "when it starts"};
    case TrackFileLayout::Unknown:
      throw UsageError{"\"" + path + "\" is not a track settings file: its length (" +
                       std::to_string(bytes.size()) + " bytes) is not a whole number of 192-byte records"};
    default:
      break;
  }
  if (std::size_t bad = firstImplausibleTrackRecord(bytes))
    throw UsageError{"\"" + path + "\" does not look like a track settings file: record " +
                     std::to_string(bad) + " holds binary data where its name or motor text belongs"};
  try {
    return readAllTracks(path);
  } catch (const TrackFileError& e) {
    throw UsageError{e.what()};
  }
}

TrackStats requireTrack(const std::string& trackFile, const std::string& name) {
  const std::vector<TrackStats> all = requireTrackFile(trackFile);
  const std::string key = firstChars(trimSpaces(name), kTrackNameWidth);
  if (key.empty()) throw UsageError{"TRACKNAME is empty"};
  for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kTrackLookupLimit); ++i)
    if (all[i].lookupName() == key) {
      if (std::optional<std::string> bad = firstNonFiniteField(all[i]))
        throw RunFailure{damagedTrackText(trackFile, static_cast<int>(i + 1), *bad) +
                         "; nothing is calculated from it"};
      if (std::optional<std::string> why = unphysicalTrackReason(all[i]))
        throw RunFailure{"record " + std::to_string(i + 1) + " of \"" + trackFile +
                         "\" cannot be a race: " + *why + "; nothing is calculated from it"};
      return all[i];
    }
  throw UsageError{"no track named \"" + key + "\" in \"" + trackFile + "\""};
}

}  // namespace rotalyx::cli
