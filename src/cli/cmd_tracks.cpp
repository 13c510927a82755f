// rotalyx-data tracks TRACKFILE [--json]: every record of a track settings
// file, as stored.
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "base/text_field.h"
#include "cli/command.h"
#include "cli/text_output.h"
#include "cli/track_args.h"
#include "gearing/track_file_io.h"
#include "gearing/track_save.h"
#include "gearing/track_stats.h"

namespace rotalyx::cli {
namespace {

// The shortest decimal that reads back as the same Single.
nlohmann::ordered_json singleJson(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return nlohmann::ordered_json(static_cast<double>(v));
  return nlohmann::ordered_json(std::strtod(std::string(buf, end).c_str(), nullptr));
}

std::string singleText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : numberText(v);
}

int runTracks(const Args& args, std::ostream& out, std::ostream&) {
  bool json = false;
  std::vector<std::string> positional;
  for (const auto& a : args) {
    if (a == "--json")
      json = true;
    else if (a.size() > 1 && a[0] == '-')
      throw UsageError{"unknown option \"" + a + "\""};
    else
      positional.push_back(a);
  }
  if (positional.size() != 1) throw UsageError{"expects TRACKFILE [--json]"};
  std::vector<TrackStats> tracks = requireTrackFile(positional[0]);
  // The records are shown as stored; a damaged one is named and fails the
  // command once the listing is out.
  std::string damaged;
  for (std::size_t i = 0; i < tracks.size() && damaged.empty(); ++i)
    if (std::optional<std::string> bad = firstNonFiniteField(tracks[i]))
      damaged = damagedTrackText(positional[0], static_cast<int>(i + 1), *bad);

  if (json) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();  // fields in record order
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const TrackStats& t = tracks[i];
      all.push_back({{"record", i + 1},
                     {"trackName", t.displayName()},
                     {"trackLength", t.trackLength},
                     {"laps", t.laps},
                     {"runTime", singleJson(t.runTime)},
                     {"pinion", t.pinion},
                     {"spur", t.spur},
                     {"leftTire", singleJson(t.leftTire)},
                     {"rightTire", singleJson(t.rightTire)},
                     {"transRatio", singleJson(t.transRatio)},
                     {"trackVoltage", singleJson(t.trackVoltage)},
                     {"associatedMotor", trimSpaces(t.associatedMotor)},
                     {"motorAmpDraw", t.motorAmpDraw},
                     {"batteryCode", t.batteryCode},
                     {"tireSpin", singleJson(t.tireSpin)},
                     {"wattsPerInch", singleJson(t.wattsPerInch)}});
    }
    out << all.dump(2) << "\n";
    if (!damaged.empty()) throw RunFailure{damaged};
    return 0;
  }
  if (tracks.empty()) out << "no records\n";
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const TrackStats& t = tracks[i];
    BatteryPack pack = batteryPackOf(t.batteryCode);
    out << "record " << i + 1 << ": \"" << visibleText(t.displayName()) << "\"\n"
        << "  length " << t.trackLength << " ft, " << t.laps << " laps in " << singleText(t.runTime) << " s\n"
        << "  pinion " << t.pinion << ", spur " << t.spur << ", transmission " << singleText(t.transRatio)
        << ", tires " << singleText(t.leftTire) << " / " << singleText(t.rightTire) << " in\n"
        << "  track voltage " << singleText(t.trackVoltage) << " V, battery code " << t.batteryCode << " ("
        << (pack.cellsButton == 0 ? "4 - Cells" : "6 - Cells") << ", "
        << (pack.typeButton == 0 ? "Ni-Cads" : "Ni-MHy") << ", " << numberText(pack.packVoltage) << " V)\n"
        << "  motor \"" << visibleText(trimSpaces(t.associatedMotor)) << "\", amp draw "
        << numberText(t.motorAmpDraw / 100.0) << " A\n"
        << "  tire spin " << singleText(t.tireSpin) << " %, watts per inch " << singleText(t.wattsPerInch)
        << "\n";
  }
  if (!damaged.empty()) throw RunFailure{damaged};
  return 0;
}

const Registrar tracksCommand{
    "tracks", "TRACKFILE [--json]   every record of a track settings file", runTracks,
    "Every record of TRACKFILE (whole 192-byte records; the older 182-byte layout is\n"
    "refused, the program converts it when it starts), as stored; --json prints the\n"
    "numbers exactly as the Singles hold them. A record with a number that is not finite\n"
    "is named and exits 3 after the listing."};

}  // namespace
}  // namespace rotalyx::cli
