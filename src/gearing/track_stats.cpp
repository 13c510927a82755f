#include "gearing/track_stats.h"

#include <cmath>
#include <cstring>

#include "base/numeric.h"
#include "base/text_field.h"
#include "gearing/track_messages.h"

namespace rotalyx {

namespace {

// Little-endian fields, whatever the host.
void putInt16(uint8_t* at, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  at[0] = static_cast<uint8_t>(u & 0xFF);
  at[1] = static_cast<uint8_t>(u >> 8);
}
void putFloat(uint8_t* at, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}
int16_t getInt16(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}
float getFloat(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

// The text a field holds once written: converted, cut at the width, padded.
std::string asStored(std::string_view text, std::size_t width) {
  std::string bytes = encodeTextField(text, width);
  return decodeTextField(reinterpret_cast<const uint8_t*>(bytes.data()), width);
}

}  // namespace

std::string TrackStats::lookupName() const { return trimSpaces(trackName); }

std::string TrackStats::displayName() const {
  return trimSpaces(std::string_view(trackName).substr(0, trackName.find('\0')));
}

TrackStatsBytes encodeTrackStats(const TrackStats& t) {
  TrackStatsBytes b{};
  encodeTextField(t.trackName, b.data(), kTrackNameWidth);
  putInt16(&b[32], t.trackLength);
  putInt16(&b[34], t.laps);
  putFloat(&b[36], t.runTime);
  putInt16(&b[40], t.pinion);
  putInt16(&b[42], t.spur);
  putFloat(&b[44], t.leftTire);
  putFloat(&b[48], t.rightTire);
  putFloat(&b[52], t.transRatio);
  putFloat(&b[56], t.trackVoltage);
  encodeTextField(t.associatedMotor, &b[60], kAssociatedMotorWidth);
  putInt16(&b[180], t.motorAmpDraw);
  putInt16(&b[182], t.batteryCode);
  putFloat(&b[184], t.tireSpin);
  putFloat(&b[188], t.wattsPerInch);
  return b;
}

TrackStats decodeOldTrackStats(const uint8_t* b) {
  TrackStats t;
  t.trackName = decodeTextField(b, kTrackNameWidth);
  t.trackLength = getInt16(b + 32);
  t.laps = getInt16(b + 34);
  t.runTime = getFloat(b + 36);
  t.pinion = getInt16(b + 40);
  t.spur = getInt16(b + 42);
  t.leftTire = getFloat(b + 44);
  t.rightTire = getFloat(b + 48);
  t.transRatio = getFloat(b + 52);
  t.trackVoltage = getFloat(b + 56);
  t.associatedMotor = decodeTextField(b + 60, kAssociatedMotorWidth);
  t.motorAmpDraw = getInt16(b + 180);
  return t;
}

TrackStats decodeTrackStats(const uint8_t* b) {
  TrackStats t = decodeOldTrackStats(b);
  t.batteryCode = getInt16(b + 182);
  t.tireSpin = getFloat(b + 184);
  t.wattsPerInch = getFloat(b + 188);
  return t;
}

TrackStats defaultTrackStats(std::string_view name) {
  TrackStats t;
  t.trackName = asStored(name, kTrackNameWidth);
  t.associatedMotor = asStored("", kAssociatedMotorWidth);
  t.pinion = 10;
  t.spur = 100;
  return t;
}

BatteryPack batteryPackOf(int16_t code) {
  switch (code) {
    case 5:
      return {0, 0, 4.6};
    case 6:
      return {0, 1, 4.2};
    case 9:
      return {1, 0, 6.9};
    default:
      return {1, 1, 6.3};
  }
}

int16_t batteryCodeOf(bool firstTypeSelected, bool firstCellsSelected) {
  return static_cast<int16_t>((firstTypeSelected ? 1 : 2) + (firstCellsSelected ? 4 : 8));
}

TrackView showTrack(const TrackStats& t) {
  TrackView v;
  v.trackVoltage = formatMask(t.trackVoltage, "#.00");
  v.trackLength = std::to_string(t.trackLength);
  v.laps = std::to_string(t.laps);
  v.pinion = std::to_string(t.pinion);
  v.spur = std::to_string(t.spur);
  v.runTime = formatMask(t.runTime, "###.00");
  v.transRatio = formatMask(t.transRatio, "#.00");
  v.leftTire = formatMask(t.leftTire, "#.000");
  v.rightTire = formatMask(t.rightTire, "#.000");
  v.associatedMotor = trimSpaces(t.associatedMotor);
  v.motorAmpDraw = numberText(t.motorAmpDraw / 100.0);
  BatteryPack pack = batteryPackOf(t.batteryCode);
  v.cellsButton = pack.cellsButton;
  v.batteryTypeButton = pack.typeButton;
  v.trackVoltageTag = numberText(pack.packVoltage);
  v.tireSpinCaption = std::string(track_text::kTireSpinPrefix) + formatMask(t.tireSpin, "#0.00") + "%";
  v.wattsPerInchCaption = std::string(track_text::kWattsPerInchPrefix) + formatMask(t.wattsPerInch, "###.00");
  return v;
}

bool storeInTrackTable(std::vector<TrackStats>& table, int index, const TrackStats& t) {
  if (index < 0) return false;
  if (t.leftTire + t.rightTire == 0.0f || t.trackLength == 0 || t.laps == 0) return false;
  if (static_cast<std::size_t>(index) >= table.size()) table.resize(static_cast<std::size_t>(index) + 1);
  table[static_cast<std::size_t>(index)] = t;
  return true;
}

std::string damagedTrackText(const std::string& file, int record, const std::string& field) {
  return "record " + std::to_string(record) + " of \"" + file + "\" is damaged: its " + field +
         " is not a finite number";
}

std::optional<std::string> unphysicalTrackReason(const TrackStats& t) {
  const std::pair<const char*, double> counts[] = {{"track length", t.trackLength},
                                                   {"number of laps", t.laps},
                                                   {"run time", t.runTime},
                                                   {"pinion", t.pinion},
                                                   {"spur", t.spur},
                                                   {"left tire", t.leftTire},
                                                   {"right tire", t.rightTire},
                                                   {"transmission ratio", t.transRatio},
                                                   {"track voltage", t.trackVoltage}};
  for (const auto& [name, v] : counts)
    if (v < 0) return "its " + std::string(name) + " is negative (" + numberText(v) + ")";
  if (t.trackVoltage != 0 && (t.trackVoltage < kLowestTrackVoltage || t.trackVoltage > kHighestTrackVoltage))
    return "its track voltage of " + numberText(t.trackVoltage) + " V is beyond the calculation's range (" +
           numberText(kLowestTrackVoltage) + " to " + numberText(kHighestTrackVoltage) + " V)";
  const double feet = static_cast<double>(t.trackLength) * t.laps;
  if (t.runTime > 0 && feet / t.runTime > kFastestFeetPerSecond)
    return "its " + numberText(t.laps) + " laps of " + numberText(t.trackLength) + " ft in " +
           numberText(t.runTime) + " s are faster than any car (over " + numberText(kFastestFeetPerSecond) +
           " ft/s)";
  return std::nullopt;
}

std::optional<std::string> firstNonFiniteField(const TrackStats& t) {
  const std::pair<const char*, float> fields[] = {
      {"run time", t.runTime},           {"left tire", t.leftTire},
      {"right tire", t.rightTire},       {"transmission ratio", t.transRatio},
      {"track voltage", t.trackVoltage}, {"tire spin", t.tireSpin},
      {"watts per inch", t.wattsPerInch}};
  for (const auto& [name, v] : fields)
    if (!std::isfinite(v))
      return std::string(name) + " (" + (std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf") + ")";
  return std::nullopt;
}

}  // namespace rotalyx
