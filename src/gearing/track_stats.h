#pragma once
// The track settings record and its file "trackStats.411": one 192-byte
// record per track, numbered from 1, no header. Little-endian numbers, text
// fields single-byte Windows-1252 padded with spaces.
//
// Offsets: trackName 0 (32), trackLength 32 (int16), laps 34 (int16),
// runTime 36 (float), pinion 40 (int16), spur 42 (int16), leftTire 44,
// rightTire 48, transRatio 52, trackVoltage 56 (floats), associatedMotor 60
// (120), motorAmpDraw 180 (int16, hundredths of an ampere), batteryCode 182
// (int16), tireSpin 184, wattsPerInch 188 (floats). The older layout is the
// first 182 bytes (up to motorAmpDraw).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rotalyx {

inline constexpr std::size_t kTrackStatsSize = 192;
inline constexpr std::size_t kOldTrackStatsSize = 182;
inline constexpr std::size_t kTrackNameWidth = 32;
inline constexpr std::size_t kAssociatedMotorWidth = 120;
// Lookups by name scan record numbers 1 to 192 and no further.
inline constexpr int kTrackLookupLimit = 192;
inline constexpr char kTrackFileName[] = "trackStats.411";
inline constexpr char kTrackTempFileName[] = "trackStats.412";

struct TrackStats {
  // Text fields hold the stored text decoded to UTF-8, padding included;
  // compare names with lookupName(), show them with displayName().
  std::string trackName;
  int16_t trackLength = 0;  // feet per lap
  int16_t laps = 0;
  float runTime = 0;  // seconds
  int16_t pinion = 0;
  int16_t spur = 0;
  float leftTire = 0;   // inches
  float rightTire = 0;  // inches
  float transRatio = 0;
  float trackVoltage = 0;  // calibrated effective battery voltage
  std::string associatedMotor;
  int16_t motorAmpDraw = 0;  // hundredths of an ampere
  int16_t batteryCode = 0;   // chemistry (1 Ni-Cads, 2 Ni-MHy) + cells (4 or 8)
  float tireSpin = 0;        // percent
  float wattsPerInch = 0;

  // The name as lookups compare it: trimmed of spaces.
  std::string lookupName() const;
  // The name as lists show it: cut at the first NUL, trimmed.
  std::string displayName() const;
  friend bool operator==(const TrackStats&, const TrackStats&) = default;
};

// The first number of the record that is not finite, named for a message:
// "transmission ratio (inf)"; nullopt when all are. Such a record is
// damaged: nothing calculated from it is a result.
std::optional<std::string> firstNonFiniteField(const TrackStats& track);
// Why a record's figures cannot be a race's, for a message ("its track
// length is negative (-32768)"): a negative count, length or size, a track
// voltage beyond the calculation's range, a speed beyond any car's; nullopt
// when they can. Nothing is calculated from such a track.
inline constexpr double kLowestTrackVoltage = 3.0;
inline constexpr double kHighestTrackVoltage = 7.25;
inline constexpr double kFastestFeetPerSecond = 1000;
std::optional<std::string> unphysicalTrackReason(const TrackStats& track);
// "record 3 of "trackStats.411" is damaged: its transmission ratio (inf) is
// not a finite number".
std::string damagedTrackText(const std::string& file, int record, const std::string& field);

using TrackStatsBytes = std::array<uint8_t, kTrackStatsSize>;
TrackStatsBytes encodeTrackStats(const TrackStats& track);
TrackStats decodeTrackStats(const uint8_t* bytes);     // 192 bytes
TrackStats decodeOldTrackStats(const uint8_t* bytes);  // 182 bytes; the three new fields 0

// A new track: pinion 10, spur 100, everything else 0 or blank.
TrackStats defaultTrackStats(std::string_view name);

// The battery pack of a batteryCode: the option button to select in each
// pair (0 = first) and the nominal pack voltage.
struct BatteryPack {
  int cellsButton = 1;  // optNumberOfCells: 0 "4 - Cells", 1 "6 - Cells"
  int typeButton = 1;   // optBatteryType: 0 "Ni-Cads", 1 "Ni-MHy"
  double packVoltage = 6.3;
};
BatteryPack batteryPackOf(int16_t batteryCode);  // 5, 6, 9; anything else 6 cells Ni-MHy
int16_t batteryCodeOf(bool firstTypeSelected, bool firstCellsSelected);

// What showing a track in the gearing window sets.
struct TrackView {
  std::string trackVoltage;         // txtOGTrackVoltage, "#.00"
  std::string trackVoltageTag;      // its tag: the pack voltage ("6.3")
  std::string trackLength;          // txtOGTrackLength
  std::string laps;                 // txtOGLaps
  std::string runTime;              // txtOGRunTime, "###.00"
  std::string pinion;               // txtOGPinion
  std::string spur;                 // txtOGSpur
  std::string transRatio;           // txtOGTransRatio, "#.00"
  std::string leftTire;             // txtOGLeftTireTrack, "#.000"
  std::string rightTire;            // txtOGRightTireTrack, "#.000"
  std::string associatedMotor;      // txtOGAssociatedMotor, trimmed
  std::string motorAmpDraw;         // txtOGMotorAmpDraw, value / 100
  int cellsButton = 1;              // selected optNumberOfCells
  int batteryTypeButton = 1;        // selected optBatteryType
  std::string tireSpinCaption;      // Label4: "Tire Spin: " + "#0.00" + "%"
  std::string wattsPerInchCaption;  // Label33: "Watts / Inch = " + "###.00"
};
TrackView showTrack(const TrackStats& track);

// Any failure to read or write the track file.
struct TrackFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The program folder's track file.
std::filesystem::path trackFilePath(const std::filesystem::path& programFolder);

// True when the file can be opened for reading; any error is false.
bool fileExists(const std::filesystem::path& path);

// Every record of a track file (a partial last record padded with zeros).
std::vector<TrackStats> readAllTracks(const std::filesystem::path& trackFile);

// The track names on file for the data set edit list: records 1 to 192,
// display names, no empty ones, no repeats. std::nullopt when the file does
// not exist (the list keeps its entries).
std::optional<std::vector<std::string>> FillEditTrackNames(const std::filesystem::path& trackFile);

// Finds the record named `name` among records 1 to 192 (names compared
// trimmed), creating the file or appending a default record when there is
// none. Throws TrackFileError when the file cannot be read or written.
struct LoadedTrack {
  TrackStats track;
  int recordNumber = 0;  // where it is (or was appended)
  bool created = false;  // a default record was written
};
LoadedTrack loadTrack(const std::filesystem::path& trackFile, std::string_view name);
// The same on a track file's bytes in memory (appending the default record
// to them when the track is new).
LoadedTrack findOrAddTrack(std::string& bytes, std::string_view name);

// The comparison window's track table (index 0 unused): stores the track at
// `index` (growing the table, keeping its contents) only when it has tires,
// a length and laps. Returns whether it was stored.
bool storeInTrackTable(std::vector<TrackStats>& table, int index, const TrackStats& track);

}  // namespace rotalyx
