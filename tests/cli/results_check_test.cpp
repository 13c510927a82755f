// Figures that cannot be a motor's are refused by the real program with
// exit 3 and a message, never printed or saved as a result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "cli_process.h"
#include "gearing/track_stats.h"
#include "store/data_sets_file.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

class ResultsCheck : public cli_test::DataFolderTest {};

TEST_F(ResultsCheck, ARunWithoutPowerIsNeitherCalculatedNorSaved) {
  const std::string pairs = (dir / "flat.txt").string();
  {
    std::ofstream out(pairs);
    for (int i = 0; i < 61; ++i) out << "10 5\n";
  }
  for (const std::string cmd : {"raw", "save"}) {
    std::vector<std::string> args{cmd, pairs};
    if (cmd == "save") args.insert(args.end(), {data, "--track", "Oval"});
    cli_test::ProgramRun r = run(args);
    EXPECT_EQ(r.status, 3) << cmd << ": " << r.out << r.err;
    EXPECT_NE(r.err.find("no power at all"), std::string::npos) << cmd << ": " << r.err;
    if (cmd == "save") {
      EXPECT_TRUE(r.out.empty()) << "no advice, no record from a run without a result";
    }
  }
  EXPECT_FALSE(fs::exists(data)) << "nothing saved";
}

TEST_F(ResultsCheck, RecordsWhoseFiguresCannotBeRealAreRefused) {
  struct Case {
    const char* what;
    float amps;  // amps point 30
    const char* message;
  } cases[] = {{"small amps", 1e-3f, "far above 100 %"},
               {"tiny amps", 1e-20f, "too small to be real"},
               {"tinier amps", 1e-38f, "too small to be real"}};
  int n = 0;
  for (const Case& c : cases) {
    DataSetRecord r = testing::motorRecord("Oval One", c.what);
    r.ampsCurve[30] = c.amps;
    AppendDataSet(data, r);
    ++n;
    cli_test::ProgramRun out = run({"curves", data, std::to_string(n)});
    EXPECT_EQ(out.status, 3) << c.what << ": " << out.out;
    EXPECT_NE(out.err.find(c.message), std::string::npos) << c.what << ": " << out.err;
    EXPECT_TRUE(out.out.empty()) << out.out;
  }
  AppendDataSet(data, DataSetRecord{});  // all zero
  cli_test::ProgramRun zero = run({"curves", data, "4"});
  EXPECT_EQ(zero.status, 3) << zero.out;
  EXPECT_NE(zero.err.find("no power at all"), std::string::npos) << zero.err;

  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));  // a sound one still calculates
  EXPECT_EQ(run({"curves", data, "5"}).status, 0);
}

TEST_F(ResultsCheck, CompareNamesTheSetsItLeavesOutAndFailsWithNoneLeft) {
  DataSetRecord bad = testing::motorRecord("Oval One", "Bad motor");
  bad.rpmCoefficients[3] = std::numeric_limits<float>::quiet_NaN();
  AppendDataSet(data, bad);
  AppendDataSet(data, bad);
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  for (const std::string output : {"--table", "--json"}) {
    cli_test::ProgramRun none = run({"compare", data, "1", "2", output});
    EXPECT_EQ(none.status, 3) << output << ": " << none.out;
    EXPECT_NE(none.err.find("no data set is left"), std::string::npos) << none.err;
    EXPECT_TRUE(none.out.empty()) << none.out;
    cli_test::ProgramRun some = run({"compare", data, "1", "3", output});
    EXPECT_EQ(some.status, 0) << output << ": " << some.err;
    EXPECT_NE(some.err.find("record 1 is left out: Record 1 of " + data +
                            " is damaged: its RPM coefficient 3 (nan)"),
              std::string::npos)
        << "the set left out is named: " << some.err;
  }
}

TEST_F(ResultsCheck, CompareChecksEachSetsComputedFiguresNamesThoseItLeavesOutAndFailsWithNoneLeft) {
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));  // record 1
  const auto impossible = testing::impossibleRecords();
  std::vector<std::string> bad;
  for (const testing::ImpossibleRecord& c : impossible)
    bad.push_back(std::to_string(AppendDataSet(data, c.record)));  // records 2 to 5
  for (const std::string output : {"--table", "--json", "--constants"}) {
    SCOPED_TRACE(output);
    std::vector<std::string> args{"compare", data};
    args.insert(args.end(), bad.begin(), bad.end());
    args.push_back(output);
    cli_test::ProgramRun none = run(args);
    EXPECT_EQ(none.status, 3) << none.out;
    EXPECT_TRUE(none.out.empty()) << none.out;
    EXPECT_NE(none.err.find("no data set is left"), std::string::npos) << none.err;
    for (std::size_t k = 0; k < impossible.size(); ++k) {
      const std::string line = "record " + bad[k] + " is left out: Record " + bad[k] + " of " + data;
      const std::size_t at = none.err.find(line);
      ASSERT_NE(at, std::string::npos) << impossible[k].what << ": " << none.err;
      EXPECT_NE(none.err.find(impossible[k].reason, at), std::string::npos) << impossible[k].what;
    }
    // With a sound set left it is compared alone, the others still named.
    cli_test::ProgramRun some = run({"compare", data, bad[0], "1", bad[3], output});
    EXPECT_EQ(some.status, 0) << some.err;
    EXPECT_NE(some.err.find("record " + bad[0] + " is left out: Record " + bad[0] + " of " + data +
                            " has no result to show: it shows no power at all"),
              std::string::npos)
        << some.err;
    EXPECT_NE(some.err.find("record " + bad[3] + " is left out"), std::string::npos) << some.err;
    EXPECT_NE(some.out.find("Stock motor A"), std::string::npos) << some.out;
    EXPECT_EQ(some.out.find("tiny"), std::string::npos) << "a set left out is not shown: " << some.out;
  }
}

TEST_F(ResultsCheck, GearingAndTrackCompareRefuseAMotorNoMotorMade) {
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));  // record 1
  const std::string tracks = (dir / "trackStats.411").string();
  const auto bytes = encodeTrackStats(testing::ovalOneTrack());
  std::ofstream(tracks, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The gearing command needs Qt's fonts; a build without Qt checks track-compare only.
  const bool hasGearing = run({"--help"}).out.find("\n  gearing ") != std::string::npos;
  ASSERT_EQ(run({"track-compare", tracks, "Oval One", data, "1"}).status, 0);
  if (hasGearing) {
    ASSERT_EQ(run({"gearing", tracks, "Oval One", data, "1"}).status, 0);
  }
  for (const testing::ImpossibleRecord& c : testing::impossibleRecords()) {
    const std::string n = std::to_string(AppendDataSet(data, c.record));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"gearing", tracks, "Oval One", data, n},
          std::vector<std::string>{"track-compare", tracks, "Oval One", data, "1", n}}) {
      if (args[0] == "gearing" && !hasGearing) continue;
      cli_test::ProgramRun r = run(args);
      EXPECT_EQ(r.status, 3) << c.what << " " << args[0] << ": " << r.out;
      EXPECT_NE(r.err.find("Record " + n + " of " + data), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
  EXPECT_EQ(cli_test::ReadWholeFile(tracks), std::string(bytes.begin(), bytes.end())) << "nothing written";
}

TEST_F(ResultsCheck, TracksThatCannotBeARaceAreRefusedBeforeAnyCalculationOrWrite) {
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  const std::string tracks = (dir / "trackStats.411").string();
  struct Case {
    const char* what;
    void (*bend)(TrackStats&);
    const char* message;
  } cases[] = {
      {"negative length", [](TrackStats& t) { t.trackLength = -32768; }, "track length is negative"},
      {"run time", [](TrackStats& t) { t.runTime = 1e-30f; }, "faster than any car"},
      {"voltage", [](TrackStats& t) { t.trackVoltage = 1e30f; }, "beyond the calculation's range"},
  };
  // The gearing command needs Qt's fonts; a build without Qt checks track-compare only.
  const bool hasGearing = run({"--help"}).out.find("\n  gearing ") != std::string::npos;
  for (const Case& c : cases) {
    TrackStats t = testing::ovalOneTrack();
    t.associatedMotor = "Stock motor A";
    t.motorAmpDraw = 5140;
    t.batteryCode = 10;
    c.bend(t);
    const auto bytes = encodeTrackStats(t);
    std::ofstream(tracks, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"gearing", tracks, "Oval One", data, "1", "--apply"},
          std::vector<std::string>{"track-compare", tracks, "Oval One", data, "1"}}) {
      if (args[0] == "gearing" && !hasGearing) continue;
      cli_test::ProgramRun r = run(args);
      EXPECT_EQ(r.status, 3) << c.what << " " << args[0] << ": " << r.out;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(cli_test::ReadWholeFile(tracks), std::string(bytes.begin(), bytes.end())) << "nothing written";
  }
}

}  // namespace
}  // namespace rotalyx
