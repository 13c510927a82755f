#include <gtest/gtest.h>

#include "gearing/track_save.h"
#include "gearing/track_stats.h"
#include "support/small_disk.h"
#include "track_fixture.h"

namespace rotalyx {
namespace {

using track_testing::readBytes;
using track_testing::TempFolder;
using track_testing::writeBytes;

TrackStats raced(int i) {
  TrackStats t = defaultTrackStats("Track " + std::to_string(i));
  t.trackLength = static_cast<int16_t>(100 + i);
  t.laps = static_cast<int16_t>(20 + i % 50);
  t.runTime = 240.5f;
  t.pinion = 12;
  t.spur = 88;
  t.leftTire = 2.25f;
  t.rightTire = 2.3f;
  t.transRatio = 1.5f;
  t.trackVoltage = 6.05f;
  t.associatedMotor = "Motor " + std::to_string(i);
  t.motorAmpDraw = static_cast<int16_t>(1500 + i);
  t.batteryCode = 5;
  t.tireSpin = 3.5f;
  t.wattsPerInch = 41.25f;
  return t;
}

std::string current(int count) {
  std::string b;
  for (int i = 1; i <= count; ++i) {
    TrackStatsBytes r = encodeTrackStats(raced(i));
    b.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return b;
}

std::string old(int count) {
  std::string b;
  for (int i = 1; i <= count; ++i) {
    TrackStatsBytes r = encodeTrackStats(raced(i));
    b.append(reinterpret_cast<const char*>(r.data()), kOldTrackStatsSize);
  }
  return b;
}

class TrackConvertTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = trackFilePath(folder.path());
};

TEST_F(TrackConvertTest, OldRecordsKeepEverythingAndGainZeroedFields) {
  writeBytes(file, old(3));
  TrackConversion c = convertTrackFile(folder.path());
  EXPECT_TRUE(c.converted);
  EXPECT_EQ(c.records, 3);
  std::string now = readBytes(file);
  ASSERT_EQ(now.size(), 3 * kTrackStatsSize);
  std::string before = old(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(now.substr(i * 192, 182), before.substr(i * 182, 182));
    EXPECT_EQ(now.substr(i * 192 + 182, 10), std::string(10, '\0'));
  }
  std::vector<TrackStats> tracks = readAllTracks(file);
  EXPECT_EQ(tracks[1].lookupName(), "Track 2");
  EXPECT_EQ(tracks[1].motorAmpDraw, 1502);
  EXPECT_EQ(tracks[1].trackVoltage, 6.05f);
  TrackView v = showTrack(tracks[1]);
  EXPECT_EQ(v.cellsButton, 1);
  EXPECT_EQ(v.batteryTypeButton, 1);
  EXPECT_EQ(v.trackVoltageTag, "6.3");
  EXPECT_EQ(v.tireSpinCaption, "Tire Spin: 0.00%");
  EXPECT_FALSE(std::filesystem::exists(folder / kTrackTempFileName));
  // Once converted it is left alone.
  EXPECT_FALSE(convertTrackFile(folder.path()).converted);
  EXPECT_EQ(readBytes(file), now);
}

TEST_F(TrackConvertTest, NothingToDoForMissingCurrentOrOddFiles) {
  EXPECT_FALSE(convertTrackFile(folder.path()).converted);
  EXPECT_FALSE(std::filesystem::exists(file));
  for (const std::string& bytes : {current(2), current(2) + "xyz", std::string()}) {
    writeBytes(file, bytes);
    EXPECT_FALSE(convertTrackFile(folder.path()).converted);
    EXPECT_EQ(readBytes(file), bytes);
  }
}

TEST_F(TrackConvertTest, LengthsBothLayoutsFitAreToldApartByTheirRecords) {
  // 91 current records and 96 old ones are both 17,472 bytes.
  ASSERT_EQ(current(91).size(), old(96).size());
  EXPECT_EQ(detectTrackFileLayout(current(91)), TrackFileLayout::Current);
  EXPECT_EQ(detectTrackFileLayout(old(96)), TrackFileLayout::Old);
  EXPECT_EQ(detectTrackFileLayout(current(182)), TrackFileLayout::Current);
  EXPECT_EQ(detectTrackFileLayout(old(192)), TrackFileLayout::Old);

  writeBytes(file, current(91));
  EXPECT_FALSE(convertTrackFile(folder.path()).converted);
  EXPECT_EQ(readBytes(file), current(91));

  writeBytes(file, old(96));
  TrackConversion c = convertTrackFile(folder.path());
  EXPECT_TRUE(c.converted);
  EXPECT_EQ(c.records, 96);
  EXPECT_EQ(readAllTracks(file).at(95).lookupName(), "Track 96");
}

TEST_F(TrackConvertTest, UndecidableFilesAreLeftAlone) {
  // All zeros reads sensibly in both layouts.
  EXPECT_EQ(detectTrackFileLayout(std::string(17472, '\0')), TrackFileLayout::Current);
  EXPECT_EQ(detectTrackFileLayout(std::string(100, 'x')), TrackFileLayout::Unknown);
  EXPECT_EQ(detectTrackFileLayout(old(5)), TrackFileLayout::Old);
  EXPECT_EQ(detectTrackFileLayout(std::string()), TrackFileLayout::Empty);
}

TEST_F(TrackConvertTest, LeftoverTemporaryFileDoesNotLeakIntoTheResult) {
  writeBytes(file, old(2));
  writeBytes(folder / kTrackTempFileName, std::string(4000, 'x'));
  EXPECT_TRUE(convertTrackFile(folder.path()).converted);
  EXPECT_EQ(readBytes(file).size(), 2 * kTrackStatsSize);
}

TEST_F(TrackConvertTest, AFailedConversionLeavesTheOldFile) {
  testing::SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  writeBytes(trackFilePath(disk.folder()), old(2));
  disk.fill();  // no room for the converted copy
  EXPECT_THROW(convertTrackFile(disk.folder()), TrackFileError);
  EXPECT_EQ(readBytes(trackFilePath(disk.folder())), old(2));
  EXPECT_FALSE(std::filesystem::exists(disk.folder() / kTrackTempFileName));
}

}  // namespace
}  // namespace rotalyx
