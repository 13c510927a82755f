#include "gearing/track_save.h"

#include <cmath>

#include "base/numeric.h"
#include "base/text_field.h"
#include "gearing/track_file_io.h"
#include "gearing/track_messages.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

double roundTo(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  return roundHalfEven(v * scale) / scale;
}

// Mid(text, start, length) with a 1-based start, clipped to the text.
std::string mid(const std::string& text, std::size_t start, std::size_t length) {
  if (start < 1 || start > text.size()) return "";
  return text.substr(start - 1, length);
}

// The number a caption shows after its prefix; a caption without the prefix
// falls back to the fixed cut (1-based start, length).
double numberAfterPrefix(const std::string& caption, std::string_view prefix, std::size_t start,
                         std::size_t length) {
  if (caption.compare(0, prefix.size(), prefix) == 0) return readNumber(caption.substr(prefix.size()));
  return readNumber(mid(caption, start, length));
}

// True when typed text starts with a number (after spaces).
bool startsWithNumber(std::string_view text) {
  std::string t = trimLeft(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i < t.size() && t[i] == '.') ++i;
  return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

// A record's text fields hold only text, then NUL padding (an unused record
// is all NUL): what a record read in the wrong layout almost never shows,
// because its numbers land in them.
bool textLike(const uint8_t* p, std::size_t width) {
  std::size_t i = 0;
  while (i < width && p[i] != 0) {
    if (p[i] < 0x20 || p[i] == 0x7F) return false;
    ++i;
  }
  for (; i < width; ++i)
    if (p[i] != 0) return false;
  return true;
}

// The first record (from 1) whose text fields do not read as text, 0 if none.
std::size_t firstImplausible(const std::string& bytes, std::size_t recordSize) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
    if (!textLike(data + at, kTrackNameWidth) || !textLike(data + at + 60, kAssociatedMotorWidth))
      return at / recordSize + 1;
  }
  return 0;
}

bool plausibleAs(const std::string& bytes, std::size_t recordSize) {
  return firstImplausible(bytes, recordSize) == 0;
}

// The record of `name` changed by the entries, as saveTrackSettings says;
// nullopt when there is no such record.
std::optional<std::string> changeTrackRecord(const std::string& onFile, std::string_view name,
                                             const TrackEntries& e, TrackSaveResult& r) {
  std::string bytes = onFile;
  const std::string key = defaultTrackStats(name).lookupName();
  std::size_t records = std::min<std::size_t>((bytes.size() + kTrackStatsSize - 1) / kTrackStatsSize,
                                              static_cast<std::size_t>(kTrackLookupLimit));
  for (std::size_t n = 1; n <= records && !r.found; ++n) {
    TrackStatsBytes b{};
    bytes.copy(reinterpret_cast<char*>(b.data()), kTrackStatsSize, (n - 1) * kTrackStatsSize);
    TrackStats t = decodeTrackStats(b.data());
    if (t.lookupName() == key) {
      r.found = true;
      r.recordNumber = static_cast<int>(n);
      r.record = t;
    }
  }
  if (!r.found) return std::nullopt;

  TrackStats& t = r.record;
  t.trackVoltage = static_cast<float>(readNumber(e.trackVoltage));

  bool anyRed = false;
  auto check = [&](TrackEntry entry, const std::string& text, auto valid, auto store) {
    double v = readNumber(text);
    bool ok = valid(v);
    if (ok) store(v);
    r.red[static_cast<int>(entry)] = !ok;
    anyRed = anyRed || !ok;
  };
  check(
      TrackEntry::TrackLength, e.trackLength, [](double v) { return v > 49 && v < 3000; },
      [&](double v) { t.trackLength = toInteger16(v); });
  check(
      TrackEntry::Laps, e.laps, [](double v) { return v > 1 && v < 200; },
      [&](double v) { t.laps = toInteger16(v); });
  check(
      TrackEntry::RunTime, e.runTime, [](double v) { return v > 179 && v < 500; },
      [&](double v) { t.runTime = static_cast<float>(roundTo(v, 2)); });
  check(
      TrackEntry::Pinion, e.pinion, [](double v) { return v > 4 && v < 100; },
      [&](double v) { t.pinion = toInteger16(v); });
  // Against the pinion now in the record: the new one, or the stored one when
  // the pinion entry was refused.
  check(
      TrackEntry::Spur, e.spur, [&](double v) { return v > 49 && v > t.pinion && v < 300; },
      [&](double v) { t.spur = toInteger16(v); });
  check(
      TrackEntry::TransRatio, e.transRatio, [](double v) { return v >= 1 && v < 10; },
      [&](double v) { t.transRatio = static_cast<float>(roundTo(v, 2)); });
  check(
      TrackEntry::LeftTire, e.leftTire, [](double v) { return v > 1.5 && v < 10; },
      [&](double v) { t.leftTire = static_cast<float>(roundTo(v, 3)); });
  check(
      TrackEntry::RightTire, e.rightTire, [](double v) { return v > 1.5 && v < 10; },
      [&](double v) { t.rightTire = static_cast<float>(roundTo(v, 3)); });

  std::string motor = encodeTextField(e.associatedMotor, kAssociatedMotorWidth);
  t.associatedMotor = decodeTextField(reinterpret_cast<const uint8_t*>(motor.data()), kAssociatedMotorWidth);
  // The amp draw box is filled by the program; text that is not a number, or
  // a draw beyond what the field holds, keeps the stored draw.
  if (startsWithNumber(e.motorAmpDraw)) {
    double hundredths = roundHalfEven(readNumber(e.motorAmpDraw) * 100);
    if (hundredths >= -32768 && hundredths <= 32767) t.motorAmpDraw = static_cast<int16_t>(hundredths);
  }
  t.batteryCode = batteryCodeOf(e.firstBatteryTypeSelected, e.firstCellsSelected);

  // The caption's number is read from just after its prefix, sign included:
  // a fixed five-character cut would store "Tire Spin: -1.23%" as +1.23.
  const std::string& spin = e.tireSpinCaption;
  t.tireSpin = static_cast<float>(numberAfterPrefix(spin, "Tire Spin: ", spin.size() == 17 ? 12 : 11, 5));
  const std::string& watts = e.wattsPerInchCaption;
  t.wattsPerInch =
      static_cast<float>(numberAfterPrefix(watts, "Watts / Inch = ", watts.size() == 21 ? 16 : 15, 6));

  if (anyRed) r.message = Message{track_text::kWoopsTitle, track_text::kOutOfRange, MessageIcon::Critical};

  TrackStatsBytes out = encodeTrackStats(t);
  std::size_t at = static_cast<std::size_t>(r.recordNumber - 1) * kTrackStatsSize;
  if (bytes.size() < at + kTrackStatsSize) bytes.resize(at + kTrackStatsSize, '\0');
  bytes.replace(at, kTrackStatsSize, reinterpret_cast<const char*>(out.data()), kTrackStatsSize);
  return bytes;
}

}  // namespace

TrackSaveResult saveTrackSettings(const fs::path& trackFile, std::string_view name, const TrackEntries& e) {
  TrackSaveResult r;
  if (!fileExists(trackFile)) return r;
  track_io::updateFile(trackFile, false, [&](const std::string& onFile) -> std::optional<std::string> {
    r = TrackSaveResult{};
    return changeTrackRecord(onFile, name, e, r);
  });
  return r;
}

TrackSaveResult saveTrackSettingsIn(std::string& bytes, std::string_view name, const TrackEntries& e) {
  TrackSaveResult r;
  if (std::optional<std::string> changed = changeTrackRecord(bytes, name, e, r)) bytes = std::move(*changed);
  return r;
}

TrackFileLayout detectTrackFileLayout(const std::string& bytes) {
  if (bytes.empty()) return TrackFileLayout::Empty;
  bool current = bytes.size() % kTrackStatsSize == 0;
  bool old = bytes.size() % kOldTrackStatsSize == 0;
  if (current && !old) return TrackFileLayout::Current;
  if (old && !current) return TrackFileLayout::Old;
  if (!old && !current) return TrackFileLayout::Unknown;
  // A length both layouts fit: old only when the records read sensibly as
  // old ones and not as current ones; in doubt the file is left alone.
  return plausibleAs(bytes, kOldTrackStatsSize) && !plausibleAs(bytes, kTrackStatsSize)
             ? TrackFileLayout::Old
             : TrackFileLayout::Current;
}

std::size_t firstImplausibleTrackRecord(const std::string& bytes) {
  return firstImplausible(bytes, kTrackStatsSize);
}

TrackConversion convertTrackFile(const fs::path& programFolder) {
  TrackConversion c;
  const fs::path file = trackFilePath(programFolder);
  if (!fileExists(file)) return c;
  track_io::updateFile(file, false, [&](const std::string& bytes) -> std::optional<std::string> {
    if (detectTrackFileLayout(bytes) != TrackFileLayout::Old) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() / kOldTrackStatsSize * kTrackStatsSize);
    for (std::size_t at = 0; at < bytes.size(); at += kOldTrackStatsSize) {
      // Everything up to the amp draw is copied as stored; battery code, tire
      // spin and watts per inch start at 0.
      out.append(bytes, at, kOldTrackStatsSize);
      out.append(kTrackStatsSize - kOldTrackStatsSize, '\0');
      ++c.records;
    }
    c.converted = true;
    return out;
  });
  return c;
}

}  // namespace rotalyx
