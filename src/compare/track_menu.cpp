#include "compare/track_menu.h"

#include <algorithm>

#include "compare/compare_messages.h"
#include "gearing/compare_tracks.h"
#include "gearing/curve_lookup.h"

namespace rotalyx {

std::vector<TrackMenuItem> buildTrackMenu(const std::vector<CompareSet>& sets,
                                          const std::vector<TrackStats>& tracksOnFile) {
  std::vector<TrackMenuItem> items{{compare_text::kFiveVoltStandard, std::nullopt}};
  std::vector<std::string> seen;
  const std::size_t reach = std::min<std::size_t>(tracksOnFile.size(), kTrackLookupLimit);
  for (const CompareSet& set : sets) {
    const std::string& name = set.trackName;
    if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    for (std::size_t i = 0; i < reach; ++i) {
      if (tracksOnFile[i].lookupName() != name) continue;
      std::vector<TrackStats> table;
      if (storeInTrackTable(table, 1, tracksOnFile[i])) items.push_back({name, table[1]});
      break;  // the first record of that name is the track, as lookups find it
    }
  }
  return items;
}

std::string trackViewText(const TrackMenuItem& item, const std::vector<CompareSet>& sets,
                          DataSetSource& source) {
  if (!item.track) return {};
  std::vector<int32_t> records;
  records.reserve(sets.size());
  for (const CompareSet& s : sets) records.push_back(s.recordNumber);
  TestArrays arrays;
  CurveResults results;
  return trackComparisonText(*item.track, item.caption, records, source, arrays, results);
}

}  // namespace rotalyx
