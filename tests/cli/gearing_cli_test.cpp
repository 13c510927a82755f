// rotalyx-data gearing and track-compare, run as the real program on a data
// sets file of synthetic motors and a track file in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "base/numeric.h"
#include "cli_process.h"
#include "gearing/track_stats.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace rotalyx;

using cli_test::ProgramRun;
using RunResult = ProgramRun;

class GearingCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    data_ = (dir_ / "allData.abc").string();
    tracks_ = (dir_ / "trackStats.411").string();
    AppendDataSet(data_, rotalyx::testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(data_, rotalyx::testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
    TrackStats t = rotalyx::testing::ovalOneTrack();
    t.associatedMotor = "Stock motor A";
    t.motorAmpDraw = 5140;
    t.batteryCode = 10;
    auto bytes = encodeTrackStats(t);
    std::ofstream(tracks_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  RunResult exec(const std::string& args) { return cli_test::RunShell(ROTALYX_DATA_EXE, args, dir_); }
  // The gearing command needs Qt's fonts; a build without Qt has none.
  bool hasGearing() { return exec("--help").out.find("\n  gearing ") != std::string::npos; }
  std::string files(const std::string& track, const std::string& records) {
    return "'" + tracks_ + "' '" + track + "' '" + data_ + "' " + records;
  }

  rotalyx::testing::TempFolder folder_;
  fs::path dir_;
  std::string data_, tracks_;
};

TEST_F(GearingCommand, JsonHasEveryBoxByControlName) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  RunResult r = exec("gearing " + files("Oval One", "1") + " --json");
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["cboOGShortDesc"], "Stock motor A");
  EXPECT_EQ(j["txtOGTrackLength"], "150");
  EXPECT_EQ(j["txtOGNeedMPH"], "17.05");
  for (const char* box : {"txtOGPossibleRpm", "txtOGTestedRpm", "txtOGSuggestPinion", "txtOGActualMPH",
                          "txtOGActualGearRatio", "txtOGNeedRollout", "txtOGActualRollout"})
    EXPECT_NE(j[box], "Calc'ed") << box;
  EXPECT_EQ(j["Label11"].get<std::string>().rfind("Watts / Inch = ", 0), 0u);
  EXPECT_EQ(j["txtOGTrackVoltage.Tag"], "6.3");
  EXPECT_TRUE(j["messages"].empty());
  // The car tires given are used on the actual side.
  RunResult big = exec("gearing " + files("Oval One", "1") + " --car-tires 2.8 2.8 --json");
  ASSERT_EQ(big.status, 0) << big.err;
  auto jb = nlohmann::json::parse(big.out);
  EXPECT_EQ(jb["txtOGLeftTireCar"], "2.800");
  EXPECT_NE(jb["txtOGActualRollout"], j["txtOGActualRollout"]);
}

TEST_F(GearingCommand, ApplyCalibratesAndSavesTheTrack) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  RunResult r = exec("gearing " + files("Oval One", "1") + " --apply");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("txtOGTrackVoltage: 5."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Label4: Tire Spin: "), std::string::npos);
  EXPECT_EQ(r.out.find("message:"), std::string::npos) << r.out;
  auto all = readAllTracks(tracks_);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_GT(all[0].trackVoltage, 5.0f);
  EXPECT_LT(all[0].trackVoltage, 6.3f);
  EXPECT_GT(all[0].tireSpin, 0.0f);

  // Apply on a motor that cannot reach the race: the message and status 3.
  TrackStats t = all[0];
  t.pinion = 5;
  auto bytes = encodeTrackStats(t);
  std::ofstream(tracks_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  RunResult bad = exec("gearing " + files("Oval One", "1") + " --apply");
  EXPECT_EQ(bad.status, 3);
  EXPECT_NE(bad.out.find("message: Quorvel SoftWare: The settings are out of range."), std::string::npos)
      << bad.out;
}

// Two commands applying to one track file at once, each to its own track and
// alternating between two data sets (so each apply changes the voltage):
// after every apply the track on file holds the voltage that command
// reported; none is lost to the other writer and none fails.
TEST_F(GearingCommand, TwoAppliesAtOnceLoseNoChange) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  ROTALYX_POSIX_ONLY("forks a child process");
  TrackStats second = rotalyx::testing::ovalOneTrack();
  second.trackName = "Oval Two";
  second.associatedMotor = "Stock motor A";
  second.motorAmpDraw = 5140;
  second.batteryCode = 10;
  auto bytes = encodeTrackStats(second);
  std::ofstream(tracks_, std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  constexpr int kRounds = 200;
  auto applier = [&](const std::string& track, const fs::path& scratch) {
    fs::create_directories(scratch);
    for (int i = 0; i < kRounds; ++i) {
      ProgramRun r = cli_test::RunProgram(
          ROTALYX_DATA_EXE,
          {"gearing", tracks_, track, data_, std::to_string(1 + i % 2), "--apply", "--json"}, scratch);
      if (r.status != 0) return 10 + r.status;
      const std::string shown = nlohmann::json::parse(r.out)["txtOGTrackVoltage"];
      for (const TrackStats& t : readAllTracks(tracks_))
        if (t.lookupName() == track && formatMask(t.trackVoltage, "#.00") != shown) return 2;
    }
    return 0;
  };
  // The bound is relative to this machine and build (a sanitizer build runs
  // each command several times slower): the same applies made one after the
  // other, measured on a tenth of them.
  auto seconds = [](auto from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  };
  const auto alone = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds / 10; ++i)
    ASSERT_EQ(
        cli_test::RunProgram(ROTALYX_DATA_EXE, {"gearing", tracks_, "Oval One", data_, "1", "--apply"}, dir_)
            .status,
        0);
  const double oneAtATime = seconds(alone) * 10 * 2;
  const auto start = std::chrono::steady_clock::now();
  pid_t kids[2];
  const char* names[2] = {"Oval One", "Oval Two"};
  for (int k = 0; k < 2; ++k) {
    kids[k] = ::fork();
    if (kids[k] == 0) ::_exit(applier(names[k], dir_ / ("scratch" + std::to_string(k))));
  }
  for (int k = 0; k < 2; ++k) {
    int status = -1;
    ASSERT_EQ(::waitpid(kids[k], &status, 0), kids[k]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << names[k] << ": exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  const double together = seconds(start);
  // Taking turns costs no more than doing it all one after the other (twice
  // that, for a loaded machine); waiting each other out would cost far more.
  EXPECT_LT(together, 2 * oneAtATime + 5) << "one at a time: " << oneAtATime << " s";
  std::cout << "[ info ] 2 x " << kRounds << " applies at once in " << together << " s, one at a time "
            << oneAtATime << " s\n";
  EXPECT_EQ(readAllTracks(tracks_).size(), 2u);
}

// Apply killed at random moments: the track file holds the track as it was
// or as a whole Apply leaves it, never a half-applied one, and no temporary
// file stays behind once the file is opened again.
TEST_F(GearingCommand, AnApplyKilledAnywhereLeavesTheTrackWholeBeforeOrAfter) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  ROTALYX_POSIX_ONLY("forks a child process");
  const std::string original = cli_test::ReadWholeFile(tracks_);
  auto restore = [&] { std::ofstream(tracks_, std::ios::binary | std::ios::trunc) << original; };
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(exec("gearing " + files("Oval One", "1") + " --apply").status, 0);
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string applied = cli_test::ReadWholeFile(tracks_);
  ASSERT_NE(applied, original);
  std::mt19937 rng(2027);
  const auto spread = static_cast<unsigned>(whole * 1.2e6) + 100;
  int before = 0, after = 0;
  for (int trial = 0; trial < 60; ++trial) {
    restore();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(ROTALYX_DATA_EXE, ROTALYX_DATA_EXE, "gearing", tracks_.c_str(), "Oval One", data_.c_str(), "1",
              "--apply", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % spread));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string now = cli_test::ReadWholeFile(tracks_);
    ASSERT_TRUE(now == original || now == applied) << "trial " << trial << ": a half-applied track";
    (now == original ? before : after)++;
  }
  EXPECT_GT(before, 0);
  readAllTracks(tracks_);  // an open removes what a killed write left
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().rfind("trackStats.41", 0) == 0 && e.path() != tracks_, true)
        << "left behind: " << e.path();
  std::cout << "[ info ] 60 killed applies: " << before << " left the track as it was, " << after
            << " applied whole\n";
}

TEST_F(GearingCommand, DamagedOrPartialRecordsAreRefusedNotCalculated) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  DataSetRecord damaged = rotalyx::testing::motorRecord("Oval One", "Bad motor");
  damaged.rpmCoefficients[2] = std::numeric_limits<float>::infinity();
  AppendDataSet(data_, damaged);  // record 3
  for (const std::string cmd : {"gearing", "track-compare"}) {
    RunResult r = exec(cmd + " " + files("Oval One", "3"));
    EXPECT_EQ(r.status, 3) << cmd;
    EXPECT_NE(r.err.find("Record 3 of " + data_ + " is damaged: its RPM coefficient 2 (inf)"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // A track whose transmission ratio is not finite.
  TrackStats t = readAllTracks(tracks_)[0];
  const std::string sound = cli_test::ReadWholeFile(tracks_);
  t.transRatio = std::numeric_limits<float>::infinity();
  auto bytes = encodeTrackStats(t);
  std::ofstream(tracks_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const std::string cmd : {"gearing", "track-compare", "tracks"}) {
    RunResult r = exec(cmd + " " + (cmd == "tracks" ? "'" + tracks_ + "'" : files("Oval One", "1")));
    EXPECT_EQ(r.status, 3) << cmd;
    EXPECT_NE(r.err.find("record 1 of \"" + tracks_ + "\" is damaged: its transmission ratio (inf)"),
              std::string::npos)
        << r.err;
    if (cmd != "tracks") {
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
  // A partial record at the end: every command refuses the file, as tracks does.
  std::ofstream(tracks_, std::ios::binary) << sound << std::string(100, '\0');
  for (const std::string cmd : {"gearing", "track-compare", "tracks"}) {
    RunResult r = exec(cmd + " " + (cmd == "tracks" ? "'" + tracks_ + "'" : files("Oval One", "1")));
    EXPECT_EQ(r.status, 2) << cmd;
    EXPECT_NE(r.err.find("is not a whole number of 192-byte records"), std::string::npos) << r.err;
  }
}

TEST_F(GearingCommand, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  ROTALYX_POSIX_ONLY("makes a FIFO");
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A reader that waited on the FIFO would never return; one that read
  // /dev/zero would never stop.
  for (const std::string& bad : {fifo, std::string("/dev/zero")}) {
    const std::vector<std::string> lines{
        "tracks '" + bad + "'",
        "gearing '" + bad + "' 'Oval One' '" + data_ + "' 1",
        "track-compare '" + bad + "' 'Oval One' '" + data_ + "' 1",
        "gearing '" + tracks_ + "' 'Oval One' '" + bad + "' 1",
        "list '" + bad + "'",
        "curves '" + bad + "' 1",
    };
    for (const std::string& line : lines) {
      RunResult r = exec(line);
      EXPECT_EQ(r.status, 2) << line;
      EXPECT_NE(r.err.find("not a"), std::string::npos) << line << ": " << r.err;
    }
  }
}

// The motor list is measured as the program's frame measures it, in the page
// font: a description too long for the list is listed cut to fit, so the
// command shows (and a track associated in the program stores) the same text.
TEST_F(GearingCommand, ALongDescriptionIsListedCutAsTheFrameListsIt) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  const std::string longText =
      "Stock motor C, long can, hand-wound armature, timing advanced two notches, new brushes";
  AppendDataSet(data_, rotalyx::testing::motorRecord("Oval One", longText));
  RunResult r = exec("gearing " + files("Oval One", "3") + " --json");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string listed = nlohmann::json::parse(r.out)["cboOGShortDesc"];
  EXPECT_FALSE(listed.empty());
  EXPECT_LT(listed.size(), longText.size());
  EXPECT_EQ(longText.rfind(listed, 0), 0u) << listed;
  // A description that fits is listed whole.
  RunResult shortOne = exec("gearing " + files("Oval One", "2") + " --json");
  ASSERT_EQ(shortOne.status, 0) << shortOne.err;
  EXPECT_EQ(nlohmann::json::parse(shortOne.out)["cboOGShortDesc"], "Mod motor B");
}

TEST_F(GearingCommand, AlternatePrintsTheCellsTheButtonShows) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  RunResult shown = exec("gearing " + files("Oval One", "1") + " --car-tires 2.5 2.5 --json");
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string ratio = nlohmann::json::parse(shown.out)["txtOGActualGearRatio"];
  RunResult r = exec("gearing " + files("Oval One", "1") + " --car-tires 2.5 2.5 --alternate --json");
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = nlohmann::json::parse(r.out)["rows"];
  ASSERT_GE(rows.size(), 3u) << r.out;
  EXPECT_EQ(rows[0], nlohmann::json::array({"Pinion", "Spur", "Ratio", "Rollout"}));
  // A marker row holds only the pitch, then pairs within 0.35 % of the ratio shown.
  EXPECT_TRUE(rows[1][0] == "48" || rows[1][0] == "64") << rows[1];
  EXPECT_EQ(rows[1][1], "");
  const double q = std::stod(ratio);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    if (rows[i][1] == "") continue;
    EXPECT_NEAR(std::stod(rows[i][2].get<std::string>()), q, q * 0.0036) << rows[i];
  }
  RunResult text = exec("gearing " + files("Oval One", "1") + " --car-tires 2.5 2.5 --alternate");
  ASSERT_EQ(text.status, 0);
  EXPECT_EQ(text.out.rfind("Pinion\tSpur\tRatio\tRollout\n", 0), 0u) << text.out;
}

TEST_F(GearingCommand, BadArgumentsAreRefusedWithAReason) {
  if (!hasGearing()) GTEST_SKIP() << "rotalyx-data has no gearing command in this build";
  struct Case {
    std::string args, says;
  } cases[] = {
      {"gearing " + files("No Such Track", "1"), "no track named \"No Such Track\""},
      {"gearing " + files("Oval One", "7"), "7"},
      {"gearing " + files("Oval One", "1") + " --car-tires 1.5 2", "--car-tires"},
      {"gearing " + files("Oval One", ""), "expects"},
      {"track-compare " + files("Oval Two", "1"), "no track named \"Oval Two\""},
  };
  for (const auto& c : cases) {
    RunResult r = exec(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
  // The track was not created by the refused command.
  EXPECT_EQ(readAllTracks(tracks_).size(), 1u);
}

TEST_F(GearingCommand, TrackCompareText) {
  RunResult r = exec("track-compare " + files("Oval One", "1 2"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.rfind(
          "* * *   Oval One ~ FPS = 25.00 OR 17.05 MPH.\n\nET\tRpm\tTorque\tWatts\tEffcy\t\tWPI Factor\n\n"
          "Stock moto\n",
          0),
      0u)
      << r.out;
  EXPECT_NE(r.out.find("\nMod motor \n"), std::string::npos);
}

}  // namespace
