// rotalyx-data tracks, run as the real program on track files built here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_process.h"
#include "gearing/track_stats.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

using Outcome = cli_test::ProgramRun;

class TracksCliTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::string file;

  rotalyx::testing::TempFolder folder;

  void SetUp() override {
    dir = folder.path();
    file = (dir / kTrackFileName).string();
  }

  void write(const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), "tracks");
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir);
  }
};

std::string bytesOf(const TrackStats& t) {
  TrackStatsBytes b = encodeTrackStats(t);
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

TrackStats speedway() {
  TrackStats t = defaultTrackStats("  Speedway");
  t.trackLength = 175;
  t.laps = 30;
  t.runTime = 240.1f;
  t.pinion = 14;
  t.spur = 90;
  t.leftTire = 2.25f;
  t.rightTire = 2.3f;
  t.transRatio = 1;
  t.trackVoltage = 6.05f;
  t.associatedMotor = "Stock 27T  ";
  t.motorAmpDraw = 1235;
  t.batteryCode = 9;
  t.tireSpin = 3.5f;
  t.wattsPerInch = 41.25f;
  return t;
}

TEST_F(TracksCliTest, JsonListsEveryRecordByFieldName) {
  write(bytesOf(speedway()) + bytesOf(defaultTrackStats("Mile")) + std::string(192, '\0'));
  Outcome r = run({file, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json all = nlohmann::json::parse(r.out);
  ASSERT_EQ(all.size(), 3u);
  const nlohmann::json& s = all[0];
  EXPECT_EQ(s["record"], 1);
  EXPECT_EQ(s["trackName"], "Speedway");
  EXPECT_EQ(s["trackLength"], 175);
  EXPECT_EQ(s["laps"], 30);
  EXPECT_EQ(s["runTime"], 240.1);
  EXPECT_EQ(s["pinion"], 14);
  EXPECT_EQ(s["spur"], 90);
  EXPECT_EQ(s["leftTire"], 2.25);
  EXPECT_EQ(s["rightTire"], 2.3);
  EXPECT_EQ(s["transRatio"], 1.0);
  EXPECT_EQ(s["trackVoltage"], 6.05);
  EXPECT_EQ(s["associatedMotor"], "Stock 27T");
  EXPECT_EQ(s["motorAmpDraw"], 1235);
  EXPECT_EQ(s["batteryCode"], 9);
  EXPECT_EQ(s["tireSpin"], 3.5);
  EXPECT_EQ(s["wattsPerInch"], 41.25);
  EXPECT_EQ(s.size(), 16u);
  EXPECT_EQ(all[1]["trackName"], "Mile");
  EXPECT_EQ(all[1]["pinion"], 10);
  EXPECT_EQ(all[1]["spur"], 100);
  EXPECT_EQ(all[2]["record"], 3);
  EXPECT_EQ(all[2]["trackName"], "");
}

TEST_F(TracksCliTest, TextShowsEachRecord) {
  write(bytesOf(speedway()));
  Outcome r = run({file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("record 1: \"Speedway\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("6 - Cells, Ni-Cads, 6.9 V"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("amp draw 12.35 A"), std::string::npos) << r.out;

  write("");
  Outcome empty = run({file, "--json"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(nlohmann::json::parse(empty.out), nlohmann::json::array());
}

TEST_F(TracksCliTest, BadInputIsRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string bytes;
    std::string says;
  };
  std::string old = bytesOf(speedway()).substr(0, 182);
  const Case cases[] = {
      {{"missing.411"}, "", "cannot open track file"},
      {{"FILE"}, std::string(200, 'x'), "is not a track settings file"},
      {{"FILE"}, old + old, "older 182-byte layout"},
      {{"FILE"}, bytesOf(speedway()) + std::string(192, '\x01'), "record 2 holds binary data"},
      {{}, "", "expects TRACKFILE"},
      {{"FILE", "--csv"}, "", "unknown option"},
      {{dir.string()}, "", "cannot open track file"},
  };
  for (const auto& c : cases) {
    write(c.bytes);
    std::vector<std::string> args;
    for (const auto& a : c.args)
      args.push_back(a == "FILE" ? file : a == "missing.411" ? (dir / a).string() : a);
    Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

}  // namespace
}  // namespace rotalyx
