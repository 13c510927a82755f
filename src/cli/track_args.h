#pragma once
// The TRACKFILE TRACKNAME arguments of the gearing commands.

#include <string>

#include "gearing/track_stats.h"

namespace rotalyx::cli {

// The track named (trimmed and cut like a stored name) among the records a
// lookup reaches in TRACKFILE; a UsageError saying what is wrong otherwise.
TrackStats requireTrack(const std::string& trackFile, const std::string& name);

}  // namespace rotalyx::cli
