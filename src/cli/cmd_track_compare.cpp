// rotalyx-data track-compare TRACKFILE TRACKNAME DATAFILE N...: the track
// table of the comparison window for one track and the data sets given.
#include <ostream>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "cli/command.h"
#include "cli/store_args.h"
#include "cli/track_args.h"
#include "gearing/compare_tracks.h"
#include "gearing/track_stats.h"

namespace rotalyx::cli {
namespace {

int runTrackCompare(const Args& args, std::ostream& out, std::ostream&) {
  for (const auto& a : args)
    if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option \"" + a + "\""};
  if (args.size() < 4) throw UsageError{"expects TRACKFILE TRACKNAME DATAFILE N..."};
  const std::string &trackFile = args[0], &dataFile = args[2];
  const TrackStats track = requireTrack(trackFile, args[1]);
  const std::string name = track.lookupName();
  // The comparison window lists only complete tracks.
  std::vector<TrackStats> table;
  if (!storeInTrackTable(table, 1, track))
    throw UsageError{"track \"" + name +
                     "\" has no tires, length or laps; only complete tracks are compared"};

  int32_t count = requireDataSetsFile(dataFile);
  std::vector<int32_t> records;
  for (std::size_t i = 3; i < args.size(); ++i)
    records.push_back(requireRecordNumber(args[i], count, dataFile));
  for (int32_t n : records) requireSoundDataSet(dataFile, n);

  TestArrays arrays;
  CurveResults results;
  FileDataSetSource source(dataFile);
  out << trackComparisonText(table[1], track.displayName(), records, source, arrays, results);
  return 0;
}

const Registrar trackCompareCommand{
    "track-compare",
    "TRACKFILE TRACKNAME DATAFILE N...   how each data set runs on a track, as the comparison "
    "window's track table shows it",
    runTrackCompare,
    "The comparison window's track table for TRACKNAME of TRACKFILE: for each record N of\n"
    "DATAFILE, the elapsed time, RPM, torque, watts, efficiency and WPI factor at the\n"
    "track's amp draw. Only a complete track (tires, length and laps) is compared."};

}  // namespace
}  // namespace rotalyx::cli
