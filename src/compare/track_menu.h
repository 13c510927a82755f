#pragma once
// The comparison window's Tracks menu: "5 Volt Standard" and one item per
// complete track (tires, length and laps set) named by the compared data
// sets, found by a read-only lookup of the track settings file.

#include <optional>
#include <string>
#include <vector>

#include "compare/compare_sets.h"
#include "gearing/track_stats.h"
#include "store/data_set_source.h"

namespace rotalyx {

struct TrackMenuItem {
  std::string caption;
  std::optional<TrackStats> track;  // none for "5 Volt Standard"
};

// Item 0 "5 Volt Standard", then the sets' track names in the order the sets
// first name them, each only when the track file holds it complete among the
// records a lookup reaches. Nothing is written.
std::vector<TrackMenuItem> buildTrackMenu(const std::vector<CompareSet>& sets,
                                          const std::vector<TrackStats>& tracksOnFile);

// The track comparison text of a track item for the compared sets, computed
// in arrays of its own (the program's test arrays and voltage are left
// alone).
std::string trackViewText(const TrackMenuItem& item, const std::vector<CompareSet>& sets,
                          DataSetSource& source);

}  // namespace rotalyx
