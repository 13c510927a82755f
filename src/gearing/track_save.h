#pragma once
// Saving the gearing window's track entries into the track's record, and the
// start-up conversion of the older 182-byte layout.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/colour.h"
#include "base/dialogs.h"
#include "gearing/track_stats.h"

namespace rotalyx {

// The checked entries, in the order they are checked.
enum class TrackEntry { TrackLength, Laps, RunTime, Pinion, Spur, TransRatio, LeftTire, RightTire };
inline constexpr int kTrackEntryCount = 8;

// The gearing window's entries as typed (numbers are read leniently: the
// number at the start of the text, 0 when there is none).
struct TrackEntries {
  std::string trackVoltage;               // txtOGTrackVoltage
  std::string trackLength;                // txtOGTrackLength
  std::string laps;                       // txtOGLaps
  std::string runTime;                    // txtOGRunTime
  std::string pinion;                     // txtOGPinion
  std::string spur;                       // txtOGSpur
  std::string transRatio;                 // txtOGTransRatio
  std::string leftTire;                   // txtOGLeftTireTrack
  std::string rightTire;                  // txtOGRightTireTrack
  std::string associatedMotor;            // txtOGAssociatedMotor
  std::string motorAmpDraw;               // txtOGMotorAmpDraw, amperes
  bool firstBatteryTypeSelected = false;  // optBatteryType(0) "Ni-Cads"
  bool firstCellsSelected = false;        // optNumberOfCells(0) "4 - Cells"
  std::string tireSpinCaption;            // Label4
  std::string wattsPerInchCaption;        // Label11
};

struct TrackSaveResult {
  bool found = false;  // false: no record of that name; nothing saved, nothing said
  int recordNumber = 0;
  TrackStats record;  // as written
  // Per entry (index TrackEntry): true when shown red (out of range).
  std::array<bool, kTrackEntryCount> red{};
  std::optional<Message> message;  // the out-of-range message, shown once
  // The colour of an entry's text; std::nullopt = the system window-text colour.
  std::optional<Rgb> colourOf(TrackEntry entry) const {
    return red[static_cast<int>(entry)] ? std::optional<Rgb>(kWarningRed) : std::nullopt;
  }
};

// Checks the entries and rewrites the record of `name` (also when entries were
// out of range: those fields keep their stored values). Throws TrackFileError
// when the file cannot be read or written.
TrackSaveResult saveTrackSettings(const std::filesystem::path& trackFile, std::string_view name,
                                  const TrackEntries& entries);

// The same on a track file's bytes in memory.
TrackSaveResult saveTrackSettingsIn(std::string& bytes, std::string_view name, const TrackEntries& entries);

// Which layout a track file's bytes are in.
enum class TrackFileLayout { Empty, Current, Old, Unknown };
// Length a multiple of 192 only: current; of 182 only: old; of both (every
// 17,472 bytes): decided by the text fields, which hold only text and NUL
// padding in the right layout; undecided counts as current (never converted).
// Any other length: unknown.
TrackFileLayout detectTrackFileLayout(const std::string& bytes);

// The first record (from 1) of a current-layout file whose name or motor
// field holds anything but text and NUL padding, 0 when there is none: what a
// file that is not a track file (a data sets file, say) soon shows.
std::size_t firstImplausibleTrackRecord(const std::string& bytes);

struct TrackConversion {
  bool converted = false;
  int records = 0;
};
// Start-up: converts an old-layout "trackStats.411" in the program folder to
// the current layout through "trackStats.412" (written completely and flushed
// to disk, then renamed over the old file in one step). Throws TrackFileError
// when a write fails; the old file is then left as it was.
TrackConversion convertTrackFile(const std::filesystem::path& programFolder);

}  // namespace rotalyx
