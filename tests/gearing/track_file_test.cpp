#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gearing/track_save.h"
#include "gearing/track_stats.h"
#include "support/small_disk.h"
#include "track_fixture.h"

namespace rotalyx {
namespace {

using track_testing::readBytes;
using track_testing::recordBytes;
using track_testing::TempFolder;
using track_testing::writeBytes;

TrackStats raced(const std::string& name, int16_t laps = 25) {
  TrackStats t = defaultTrackStats(name);
  t.trackLength = 150;
  t.laps = laps;
  t.runTime = 240;
  t.pinion = 12;
  t.spur = 88;
  t.leftTire = 2.25f;
  t.rightTire = 2.3f;
  t.transRatio = 1;
  t.trackVoltage = 6.1f;
  t.associatedMotor = "Stock 27T";
  t.motorAmpDraw = 2150;
  t.batteryCode = 10;
  return t;
}

class TrackFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = trackFilePath(folder.path());
};

TEST_F(TrackFileTest, FileExistsOnlyForReadableFiles) {
  EXPECT_FALSE(fileExists(file));
  EXPECT_FALSE(fileExists(folder.path()));
  writeBytes(file, "");
  EXPECT_TRUE(fileExists(file));
}

TEST_F(TrackFileTest, LoadCreatesTheFileThenAppendsAndFinds) {
  LoadedTrack a = loadTrack(file, "Speedway");
  EXPECT_TRUE(a.created);
  EXPECT_EQ(a.recordNumber, 1);
  EXPECT_EQ(readBytes(file), recordBytes(defaultTrackStats("Speedway")));

  LoadedTrack b = loadTrack(file, "Mile");
  EXPECT_TRUE(b.created);
  EXPECT_EQ(b.recordNumber, 2);
  EXPECT_EQ(readBytes(file).size(), 2 * kTrackStatsSize);

  // Found again: trailing spaces do not make another track.
  LoadedTrack again = loadTrack(file, "Speedway   ");
  EXPECT_FALSE(again.created);
  EXPECT_EQ(again.recordNumber, 1);
  EXPECT_EQ(again.track.pinion, 10);
  EXPECT_EQ(readBytes(file).size(), 2 * kTrackStatsSize);
  EXPECT_FALSE(std::filesystem::exists(folder / kTrackTempFileName));
}

TEST_F(TrackFileTest, LongNameFindsTheRecordItCreated) {
  std::string name(40, 'L');
  loadTrack(file, name);
  LoadedTrack again = loadTrack(file, name);
  EXPECT_FALSE(again.created);
  EXPECT_EQ(again.track.lookupName(), std::string(32, 'L'));
}

TEST_F(TrackFileTest, NamesAreCaseSensitive) {
  loadTrack(file, "Oval");
  EXPECT_TRUE(loadTrack(file, "oval").created);
}

TEST_F(TrackFileTest, EmptyFileGetsTheTrackAsRecordOne) {
  writeBytes(file, "");
  LoadedTrack a = loadTrack(file, "Oval");
  EXPECT_EQ(a.recordNumber, 1);
  EXPECT_EQ(readBytes(file), recordBytes(defaultTrackStats("Oval")));
}

TEST_F(TrackFileTest, PartialLastRecordIsKeptAndTheNewTrackGoesAfterIt) {
  std::string first = recordBytes(raced("Oval"));
  std::string partial = recordBytes(raced("Torn")).substr(0, 100);
  writeBytes(file, first + partial);
  LoadedTrack torn = loadTrack(file, "Torn");  // the partial record still holds its name
  EXPECT_FALSE(torn.created);
  EXPECT_EQ(torn.recordNumber, 2);
  LoadedTrack added = loadTrack(file, "Added");
  EXPECT_EQ(added.recordNumber, 3);
  std::string now = readBytes(file);
  ASSERT_EQ(now.size(), 3 * kTrackStatsSize);
  EXPECT_EQ(now.substr(0, 292), first + partial);
  EXPECT_EQ(now.substr(292, 92), std::string(92, '\0'));
}

TEST_F(TrackFileTest, OnlyTheFirst192RecordsAreLookedAt) {
  std::string bytes;
  for (int i = 1; i <= 192; ++i) bytes += recordBytes(raced("T" + std::to_string(i)));
  writeBytes(file, bytes);
  EXPECT_EQ(loadTrack(file, "T192").recordNumber, 192);
  LoadedTrack extra = loadTrack(file, "T193");
  EXPECT_TRUE(extra.created);
  EXPECT_EQ(extra.recordNumber, 193);
  // Appended, but never found again.
  LoadedTrack twice = loadTrack(file, "T193");
  EXPECT_TRUE(twice.created);
  EXPECT_EQ(twice.recordNumber, 194);
  EXPECT_EQ(readAllTracks(file).size(), 194u);
}

TEST_F(TrackFileTest, EditTrackNames) {
  EXPECT_EQ(FillEditTrackNames(file), std::nullopt);  // no file: the list keeps its entries
  TrackStats withNul = raced("Mile");
  withNul.trackName = std::string("Dirt\0old", 8);
  std::string bytes = recordBytes(raced("Oval")) + recordBytes(raced("  Mile ")) +
                      recordBytes(raced("Oval")) + recordBytes(defaultTrackStats("")) + recordBytes(withNul) +
                      std::string(kTrackStatsSize, '\0');
  for (int i = 7; i <= 192; ++i) bytes += recordBytes(defaultTrackStats(""));
  bytes += recordBytes(raced("Beyond"));
  writeBytes(file, bytes);
  auto names = FillEditTrackNames(file);
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"Oval", "Mile", "Dirt"}));
}

TrackEntries validEntries() {
  TrackEntries e;
  e.trackVoltage = "6.05";
  e.trackLength = "175";
  e.laps = "30";
  e.runTime = "240.456";
  e.pinion = "14";
  e.spur = "90";
  e.transRatio = "1.00";
  e.leftTire = "2.2504";
  e.rightTire = "2.3";
  e.associatedMotor = "Stock 27T";
  e.motorAmpDraw = "12.346";
  e.firstBatteryTypeSelected = true;
  e.firstCellsSelected = true;
  e.tireSpinCaption = "Tire Spin: 12.34%";
  e.wattsPerInchCaption = "Watts / Inch = 123.45";
  return e;
}

TEST_F(TrackFileTest, SaveWritesTheCheckedEntriesBackIntoTheRecord) {
  std::string first = recordBytes(raced("Oval"));
  std::string third = recordBytes(raced("Mile"));
  writeBytes(file, first + recordBytes(raced("Sprint")) + third);
  TrackSaveResult r = saveTrackSettings(file, "Sprint", validEntries());
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.recordNumber, 2);
  EXPECT_FALSE(r.message);
  for (bool red : r.red) EXPECT_FALSE(red);
  EXPECT_EQ(r.colourOf(TrackEntry::Spur), std::nullopt);

  std::string now = readBytes(file);
  ASSERT_EQ(now.size(), 3 * kTrackStatsSize);
  EXPECT_EQ(now.substr(0, 192), first);
  EXPECT_EQ(now.substr(384), third);
  TrackStats t = decodeTrackStats(reinterpret_cast<const uint8_t*>(now.data()) + 192);
  EXPECT_EQ(t, r.record);
  EXPECT_EQ(t.lookupName(), "Sprint");
  EXPECT_EQ(t.trackVoltage, 6.05f);
  EXPECT_EQ(t.trackLength, 175);
  EXPECT_EQ(t.laps, 30);
  EXPECT_EQ(t.runTime, 240.46f);
  EXPECT_EQ(t.pinion, 14);
  EXPECT_EQ(t.spur, 90);
  EXPECT_EQ(t.transRatio, 1.0f);
  EXPECT_EQ(t.leftTire, 2.25f);
  EXPECT_EQ(t.rightTire, 2.3f);
  EXPECT_EQ(t.associatedMotor, "Stock 27T" + std::string(111, ' '));
  EXPECT_EQ(t.motorAmpDraw, 1235);
  EXPECT_EQ(showTrack(t).motorAmpDraw, "12.35");
  EXPECT_EQ(t.batteryCode, 5);
  EXPECT_EQ(t.tireSpin, 12.34f);
  EXPECT_EQ(t.wattsPerInch, 123.45f);
}

TEST_F(TrackFileTest, SaveOfAnUnknownNameWritesNothing) {
  std::string before = recordBytes(raced("Oval"));
  writeBytes(file, before);
  TrackSaveResult r = saveTrackSettings(file, "Brand New", validEntries());
  EXPECT_FALSE(r.found);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(readBytes(file), before);
  std::filesystem::remove(file);
  EXPECT_FALSE(saveTrackSettings(file, "Oval", validEntries()).found);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TrackFileTest, SaveRangeChecks) {
  struct Case {
    TrackEntry entry;
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {TrackEntry::TrackLength, "49", false},
      {TrackEntry::TrackLength, "50", true},
      {TrackEntry::TrackLength, "2999", true},
      {TrackEntry::TrackLength, "3000", false},
      {TrackEntry::TrackLength, "abc", false},
      {TrackEntry::TrackLength, "", false},
      {TrackEntry::Laps, "1", false},
      {TrackEntry::Laps, "2", true},
      {TrackEntry::Laps, "200", false},
      {TrackEntry::RunTime, "179", false},
      {TrackEntry::RunTime, "179.01", true},
      {TrackEntry::RunTime, "500", false},
      {TrackEntry::Pinion, "4", false},
      {TrackEntry::Pinion, "99", false},  // valid, but then above the spur of 90
      {TrackEntry::Pinion, "5", true},
      {TrackEntry::Pinion, "100", false},
      {TrackEntry::Spur, "49", false},
      {TrackEntry::Spur, "14", false},  // equal to the pinion
      {TrackEntry::Spur, "299", true},
      {TrackEntry::Spur, "300", false},
      {TrackEntry::TransRatio, "1.00", true},
      {TrackEntry::TransRatio, "0.99", false},
      {TrackEntry::TransRatio, "10.00", false},
      {TrackEntry::LeftTire, "1.5", false},
      {TrackEntry::LeftTire, "1.501", true},
      {TrackEntry::RightTire, "10", false},
      {TrackEntry::RightTire, "9.999", true},
  };
  for (const auto& c : cases) {
    TempFolder f;
    std::filesystem::path p = trackFilePath(f.path());
    TrackStats stored = raced("Oval");
    writeBytes(p, recordBytes(stored));
    TrackEntries e = validEntries();
    std::string* field[] = {&e.trackLength, &e.laps,       &e.runTime,  &e.pinion,
                            &e.spur,        &e.transRatio, &e.leftTire, &e.rightTire};
    *field[static_cast<int>(c.entry)] = c.text;
    TrackSaveResult r = saveTrackSettings(p, "Oval", e);
    ASSERT_TRUE(r.found);
    std::string label = std::to_string(static_cast<int>(c.entry)) + " '" + c.text + "'";
    // Pinion 99 is valid by itself; the spur of 90 then fails against it.
    bool spurFails = c.entry == TrackEntry::Pinion && c.text == "99";
    TrackEntry redEntry = spurFails ? TrackEntry::Spur : c.entry;
    for (int i = 0; i < kTrackEntryCount; ++i)
      EXPECT_EQ(r.red[i], !c.valid && i == static_cast<int>(redEntry)) << label << " entry " << i;
    bool anyRed = false;
    for (bool red : r.red) anyRed = anyRed || red;
    ASSERT_EQ(r.message.has_value(), anyRed) << label;
    if (anyRed) {
      EXPECT_EQ(r.message->title, "Quorvel SoftWare - Woops!");
      EXPECT_EQ(r.message->icon, MessageIcon::Critical);
      EXPECT_EQ(
          r.message->text,
          "One or more of your entries is out of range.\n\nLook for entries in RED and make the necessary "
          "changes.");
      EXPECT_EQ(r.colourOf(redEntry), (Rgb{200, 0, 0}));
    }
    // Written back in any case; a refused entry keeps its stored value.
    TrackStats written = readAllTracks(p).at(0);
    EXPECT_EQ(written, r.record);
    if (!c.valid && c.entry == TrackEntry::TrackLength) {
      EXPECT_EQ(written.trackLength, stored.trackLength) << label;
    }
    if (!c.valid && c.entry == TrackEntry::Laps) {
      EXPECT_EQ(written.laps, stored.laps) << label;
    }
    EXPECT_EQ(written.batteryCode, 5);
  }
}

TEST_F(TrackFileTest, SpurIsCheckedAgainstTheStoredPinionWhenThePinionEntryIsRefused) {
  TrackStats stored = raced("Oval");
  stored.pinion = 12;
  writeBytes(file, recordBytes(stored));
  TrackEntries e = validEntries();
  e.pinion = "2";
  e.spur = "60";
  TrackSaveResult r = saveTrackSettings(file, "Oval", e);
  EXPECT_TRUE(r.red[static_cast<int>(TrackEntry::Pinion)]);
  EXPECT_FALSE(r.red[static_cast<int>(TrackEntry::Spur)]);
  EXPECT_EQ(r.record.pinion, 12);
  EXPECT_EQ(r.record.spur, 60);
}

TEST_F(TrackFileTest, SaveKeepsTheSignOfANegativeTireSpin) {
  writeBytes(file, recordBytes(raced("Oval")));
  struct Case {
    const char* caption;
    float spin;
  } cases[] = {{"Tire Spin: -1.23%", -1.23f}, {"Tire Spin: -12.34%", -12.34f}, {"Tire Spin: 0.00%", 0.0f}};
  for (const auto& c : cases) {
    TrackEntries e = validEntries();
    e.tireSpinCaption = c.caption;
    EXPECT_EQ(saveTrackSettings(file, "Oval", e).record.tireSpin, c.spin) << c.caption;
  }
}

TEST_F(TrackFileTest, SaveReadsCaptionsAndKeepsTheAmpDrawForNonNumbers) {
  TrackStats stored = raced("Oval");
  writeBytes(file, recordBytes(stored));
  TrackEntries e = validEntries();
  e.tireSpinCaption = "Tire Spin: 5.25%";         // 16 characters: from the 11th
  e.wattsPerInchCaption = "Watts / Inch = 9.50";  // 19 characters: from the 15th
  e.motorAmpDraw = "n/a";
  e.firstBatteryTypeSelected = false;
  e.firstCellsSelected = false;
  e.associatedMotor = std::string(130, 'M');
  TrackSaveResult r = saveTrackSettings(file, "Oval", e);
  EXPECT_EQ(r.record.tireSpin, 5.25f);
  EXPECT_EQ(r.record.wattsPerInch, 9.5f);
  EXPECT_EQ(r.record.motorAmpDraw, stored.motorAmpDraw);
  EXPECT_EQ(r.record.batteryCode, 10);
  EXPECT_EQ(r.record.associatedMotor, std::string(120, 'M'));
}

TEST_F(TrackFileTest, SaveReplacesTheFileSafelyOverALeftoverTemporary) {
  writeBytes(file, recordBytes(raced("Oval")));
  writeBytes(folder / kTrackTempFileName, std::string(5000, 'x'));
  saveTrackSettings(file, "Oval", validEntries());
  EXPECT_EQ(readBytes(file).size(), kTrackStatsSize);
  EXPECT_FALSE(std::filesystem::exists(folder / kTrackTempFileName));
}

TEST_F(TrackFileTest, TemporaryFilesAChangeLeftAreRemovedAtTheNextOpen) {
  writeBytes(file, recordBytes(raced("Oval")));
  // Left by changes that were killed: of this file (named after it, and as
  // earlier versions named them), and of another file in the folder.
  const auto mine = folder / "trackStats.411.tmp-a1B2c3";
  const auto older = folder / "trackStats.412.Zz9Yy8";
  const auto theirs = folder / "other.411.tmp-a1B2c3";
  for (const auto& p : {mine, older, theirs}) writeBytes(p, std::string(300, 'x'));
  EXPECT_EQ(readAllTracks(file).size(), 1u);  // a read opens it too
  EXPECT_FALSE(std::filesystem::exists(mine));
  EXPECT_FALSE(std::filesystem::exists(older));
  EXPECT_TRUE(std::filesystem::exists(theirs)) << "another file's temporary is never touched";
  saveTrackSettings(file, "Oval", validEntries());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{".trackStats.411.lock", "other.411.tmp-a1B2c3", "trackStats.411"}))
      << "the file, its lock file and the other file's temporary only";
}

TEST_F(TrackFileTest, AFailedWriteLeavesTheFileAsItWas) {
  testing::SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  const std::filesystem::path onDisk = trackFilePath(disk.folder());
  std::string before = recordBytes(raced("Oval"));
  writeBytes(onDisk, before);
  ASSERT_TRUE(disk.makeReadOnly());  // the temporary file cannot be made, nor the lock file
  EXPECT_THROW(saveTrackSettings(onDisk, "Oval", validEntries()), TrackFileError);
  EXPECT_THROW(loadTrack(onDisk, "New"), TrackFileError);
  EXPECT_EQ(readBytes(onDisk), before);
  EXPECT_EQ(readAllTracks(onDisk).size(), 1u) << "a reader reads without its lock file";
}

}  // namespace
}  // namespace rotalyx
