#include "gearing/track_stats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rotalyx {
namespace {

// One record, built byte by byte as the file holds it.
std::string handBuiltRecord() {
  std::string b;
  b += "Oval" + std::string(28, ' ');                          // trackName
  b += std::string("\x96\x00", 2);                             // trackLength 150
  b += std::string("\x19\x00", 2);                             // laps 25
  b += std::string("\x00\x00\x70\x43", 4);                     // runTime 240.0
  b += std::string("\x0C\x00", 2);                             // pinion 12
  b += std::string("\x58\x00", 2);                             // spur 88
  b += std::string("\x00\x00\x10\x40", 4);                     // leftTire 2.25
  b += std::string("\x00\x00\x20\x40", 4);                     // rightTire 2.5
  b += std::string("\x00\x00\x80\x3F", 4);                     // transRatio 1.0
  b += std::string("\x00\x00\xD0\x40", 4);                     // trackVoltage 6.5
  b += std::string("Caf\xE9 17T", 8) + std::string(112, ' ');  // associatedMotor (Windows-1252)
  b += std::string("\xD4\xFE", 2);                             // motorAmpDraw -300
  b += std::string("\x09\x00", 2);                             // batteryCode 9
  b += std::string("\x00\x00\xC0\xBF", 4);                     // tireSpin -1.5
  b += std::string("\x00\x00\x00\x3F", 4);                     // wattsPerInch 0.5
  return b;
}

TrackStats sampleTrack() {
  TrackStats t;
  t.trackName = "Oval";
  t.trackLength = 150;
  t.laps = 25;
  t.runTime = 240.0f;
  t.pinion = 12;
  t.spur = 88;
  t.leftTire = 2.25f;
  t.rightTire = 2.5f;
  t.transRatio = 1.0f;
  t.trackVoltage = 6.5f;
  t.associatedMotor = "Café 17T";
  t.motorAmpDraw = -300;
  t.batteryCode = 9;
  t.tireSpin = -1.5f;
  t.wattsPerInch = 0.5f;
  return t;
}

TEST(TrackStatsLayout, WritesAndReadsTheRecordByteForByte) {
  std::string hand = handBuiltRecord();
  ASSERT_EQ(hand.size(), kTrackStatsSize);
  TrackStatsBytes written = encodeTrackStats(sampleTrack());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data()), written.size()), hand);

  TrackStats read = decodeTrackStats(reinterpret_cast<const uint8_t*>(hand.data()));
  EXPECT_EQ(read.trackName, "Oval" + std::string(28, ' '));  // as stored, padding included
  EXPECT_EQ(read.lookupName(), "Oval");
  EXPECT_EQ(read.associatedMotor, "Café 17T" + std::string(112, ' '));
  TrackStats expected = sampleTrack();
  expected.trackName = read.trackName;
  expected.associatedMotor = read.associatedMotor;
  EXPECT_EQ(read, expected);
}

TEST(TrackStatsLayout, OldLayoutIsTheFirst182BytesWithTheNewFieldsZero) {
  std::string hand = handBuiltRecord();
  TrackStats old = decodeOldTrackStats(reinterpret_cast<const uint8_t*>(hand.data()));
  EXPECT_EQ(old.motorAmpDraw, -300);
  EXPECT_EQ(old.trackVoltage, 6.5f);
  EXPECT_EQ(old.batteryCode, 0);
  EXPECT_EQ(old.tireSpin, 0.0f);
  EXPECT_EQ(old.wattsPerInch, 0.0f);
}

TEST(TrackStatsLayout, LongTextIsCutAtTheFieldWidthAndNamesCutAtNul) {
  TrackStats t;
  t.trackName = std::string(40, 'x');
  t.associatedMotor = std::string(130, 'm');
  TrackStatsBytes b = encodeTrackStats(t);
  TrackStats back = decodeTrackStats(b.data());
  EXPECT_EQ(back.trackName, std::string(32, 'x'));
  EXPECT_EQ(back.associatedMotor, std::string(120, 'm'));

  TrackStatsBytes z{};
  std::memcpy(z.data(), "Mile\0junk", 9);
  TrackStats named = decodeTrackStats(z.data());
  EXPECT_EQ(named.displayName(), "Mile");
  EXPECT_NE(named.lookupName(), "Mile");  // lookups compare the trimmed field, NULs included
  TrackStatsBytes zeros{};
  EXPECT_EQ(decodeTrackStats(zeros.data()).displayName(), "");
}

TEST(TrackStatsDefaults, NewTrackHasPinion10Spur100AndZeros) {
  TrackStats d = defaultTrackStats("Speedway");
  EXPECT_EQ(d.lookupName(), "Speedway");
  EXPECT_EQ(d.pinion, 10);
  EXPECT_EQ(d.spur, 100);
  TrackStats zeroed = d;
  zeroed.pinion = 0;
  zeroed.spur = 0;
  TrackStats blank;
  blank.trackName = d.trackName;
  blank.associatedMotor = std::string(120, ' ');
  EXPECT_EQ(zeroed, blank);
}

TEST(TrackStatsBattery, CodesSelectButtonsAndPackVoltage) {
  struct Case {
    int16_t code;
    int cells, type;
    double volts;
  };
  const Case cases[] = {{5, 0, 0, 4.6}, {6, 0, 1, 4.2}, {9, 1, 0, 6.9}, {10, 1, 1, 6.3},
                        {0, 1, 1, 6.3}, {7, 1, 1, 6.3}, {-1, 1, 1, 6.3}};
  for (const auto& c : cases) {
    BatteryPack p = batteryPackOf(c.code);
    EXPECT_EQ(p.cellsButton, c.cells) << c.code;
    EXPECT_EQ(p.typeButton, c.type) << c.code;
    EXPECT_EQ(p.packVoltage, c.volts) << c.code;
  }
  EXPECT_EQ(batteryCodeOf(true, true), 5);
  EXPECT_EQ(batteryCodeOf(false, true), 6);
  EXPECT_EQ(batteryCodeOf(true, false), 9);
  EXPECT_EQ(batteryCodeOf(false, false), 10);
}

TEST(TrackStatsShow, SetsEveryBoxCaptionAndSelection) {
  TrackStats t = sampleTrack();
  t.motorAmpDraw = 1235;
  t.tireSpin = 12.345f;
  t.wattsPerInch = 42.5f;
  t.associatedMotor = "  Stock 27T   ";
  TrackView v = showTrack(t);
  EXPECT_EQ(v.trackVoltage, "6.50");
  EXPECT_EQ(v.trackVoltageTag, "6.9");
  EXPECT_EQ(v.trackLength, "150");
  EXPECT_EQ(v.laps, "25");
  EXPECT_EQ(v.runTime, "240.00");
  EXPECT_EQ(v.pinion, "12");
  EXPECT_EQ(v.spur, "88");
  EXPECT_EQ(v.transRatio, "1.00");
  EXPECT_EQ(v.leftTire, "2.250");
  EXPECT_EQ(v.rightTire, "2.500");
  EXPECT_EQ(v.associatedMotor, "Stock 27T");
  EXPECT_EQ(v.motorAmpDraw, "12.35");
  EXPECT_EQ(v.cellsButton, 1);
  EXPECT_EQ(v.batteryTypeButton, 0);
  EXPECT_EQ(v.tireSpinCaption, "Tire Spin: 12.35%");
  EXPECT_EQ(v.wattsPerInchCaption, "Watts / Inch = 42.50");

  TrackView d = showTrack(defaultTrackStats("New"));
  EXPECT_EQ(d.trackVoltage, ".00");
  EXPECT_EQ(d.runTime, ".00");
  EXPECT_EQ(d.leftTire, ".000");
  EXPECT_EQ(d.motorAmpDraw, "0");
  EXPECT_EQ(d.trackVoltageTag, "6.3");
  EXPECT_EQ(d.tireSpinCaption, "Tire Spin: 0.00%");
  EXPECT_EQ(d.wattsPerInchCaption, "Watts / Inch = .00");
}

TEST(TrackTable, StoresOnlyTracksWithTiresLengthAndLaps) {
  std::vector<TrackStats> table;
  TrackStats good = sampleTrack();
  EXPECT_TRUE(storeInTrackTable(table, 3, good));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[3], good);
  TrackStats other = good;
  other.laps = 30;
  EXPECT_TRUE(storeInTrackTable(table, 1, other));
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table[3], good);  // kept

  for (auto strip : {+[](TrackStats& t) { t.leftTire = t.rightTire = 0; },
                     +[](TrackStats& t) { t.trackLength = 0; }, +[](TrackStats& t) { t.laps = 0; }}) {
    TrackStats bad = good;
    strip(bad);
    EXPECT_FALSE(storeInTrackTable(table, 1, bad));
    EXPECT_EQ(table[1], other);  // the slot keeps what it held
  }
}

}  // namespace
}  // namespace rotalyx
