#pragma once
// The comparison window's track view: how every compared motor would run on
// one track geared as the track's settings say, at the current the track's
// associated motor showed, computed at the track's pack voltage. A text for
// a message box, in the table's fixed layout.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/test_arrays.h"
#include "gearing/curve_lookup.h"
#include "gearing/gearing_sources.h"
#include "gearing/track_stats.h"

namespace rotalyx {

// The text for track `t` (caption: the menu item's caption, the track name)
// and the compared data sets `records`, in order. Each data set is loaded and
// computed at the track's voltage into `arrays`; slots 1..n of `results` are
// overwritten. The data voltage is left at 5.
std::string trackComparisonText(const TrackStats& t, const std::string& caption,
                                const std::vector<int32_t>& records, DataSetSource& source,
                                TestArrays& arrays, CurveResults& results);

}  // namespace rotalyx
