// A track file of any bytes: the layout, the plausibility check, every
// record decoded (both layouts), shown and written back; then on a real
// file the readers, a lookup that may append, a save of the first track and
// the start-up conversion.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "gearing/track_file_io.h"
#include "gearing/track_save.h"
#include "gearing/track_stats.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16 * kTrackStatsSize) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)detectTrackFileLayout(bytes);
  (void)firstImplausibleTrackRecord(bytes);
  for (std::size_t at = 0; at + kTrackStatsSize <= size; at += kTrackStatsSize) {
    TrackStats t = decodeTrackStats(data + at);
    (void)showTrack(t);
    (void)firstNonFiniteField(t);
    (void)t.displayName();
    (void)batteryPackOf(t.batteryCode);
    (void)decodeTrackStats(encodeTrackStats(t).data());
  }
  for (std::size_t at = 0; at + kOldTrackStatsSize <= size; at += kOldTrackStatsSize)
    (void)showTrack(decodeOldTrackStats(data + at));

  const std::filesystem::path folder = fuzz::scratch();
  const std::string path = fuzz::writeScratch(kTrackFileName, data, size);
  try {
    std::vector<TrackStats> all = readAllTracks(path);
    (void)FillEditTrackNames(path);
    if (!all.empty()) {
      TrackEntries e;
      e.trackVoltage = "6.1";
      e.trackLength = "150";
      e.laps = "25";
      e.runTime = "240";
      e.pinion = "12";
      e.spur = "88";
      e.transRatio = "1";
      e.leftTire = "2.25";
      e.rightTire = "2.3";
      e.tireSpinCaption = "Tire Spin: 1.00%";
      e.wattsPerInchCaption = "Watts / Inch = 10.00";
      TrackSaveResult r = saveTrackSettings(path, all[0].lookupName(), e);
      (void)r;
    }
    LoadedTrack t = loadTrack(path, "Fuzz Oval");
    if (t.recordNumber < 1) __builtin_trap();
    if (track_io::readFile(path).size() % kTrackStatsSize != 0 && t.created) __builtin_trap();
    fuzz::writeScratch(kTrackFileName, data, size);
    (void)convertTrackFile(folder);
  } catch (const TrackFileError&) {
  }
  return 0;
}
