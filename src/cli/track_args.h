#pragma once
// The TRACKFILE TRACKNAME arguments of the gearing commands.

#include <string>
#include <vector>

#include "gearing/track_stats.h"

namespace rotalyx::cli {

// Every record of a track settings file that holds whole current-layout
// records of text where text belongs; a UsageError saying what is wrong
// otherwise (a partial record, the older layout, binary data, not a file).
// The one rule of every command that reads a track file.
std::vector<TrackStats> requireTrackFile(const std::string& path);

// The track named (trimmed and cut like a stored name) among the records a
// lookup reaches in TRACKFILE; a UsageError saying what is wrong otherwise,
// a RunFailure when the record is damaged.
TrackStats requireTrack(const std::string& trackFile, const std::string& name);

}  // namespace rotalyx::cli
