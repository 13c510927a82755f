// rotalyx-data save, run as the real program: a pairs file kept as a new data
// set with the save frame's rules, in a data sets file in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "cli_process.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

class SaveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.path();
    data = (dir / "allData.abc").string();
    pairs = (dir / "run.txt").string();
    std::ofstream out(pairs);
    for (int i = 1; i <= 61; ++i) {
      const double t = -0.10091 + 0.1148 * i;
      out << std::lround(110 * (1 - std::exp(-t / 1.3))) + (i % 3) - 1 << " "
          << std::lround(18 + 62 * std::exp(-t / 1.6)) - (i % 3) + 1 << "\n";
    }
  }

  cli_test::ProgramRun save(std::vector<std::string> args) {
    args.insert(args.begin(), {"save", pairs, data});
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir);
  }
  std::uintmax_t size() const {
    std::error_code ec;
    auto n = fs::file_size(data, ec);
    return ec ? 0 : n;
  }

  rotalyx::testing::TempFolder folder;
  fs::path dir;
  std::string data, pairs;
};

TEST_F(SaveCommand, AppendsOneRecordAndPrintsItsNumbers) {
  auto r = save({"--track", "  Oval One ", "--short", "STOCK 27T", "--flywheel", "steel", "--voltage", "6.5",
                 "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto saved = nlohmann::json::parse(r.out);
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"record": 1, "referenceNumber": 1})"));
  EXPECT_EQ(size(), 2048u);
  const DataSetRecord rec = ReadDataSet(data, 1);
  EXPECT_EQ(rec.flywheelType, kFlywheelSteel);
  EXPECT_EQ(trimSpaces(rec.trackNameText()), "Oval One");
  EXPECT_EQ(trimSpaces(rec.shortDescriptionText()), "STOCK 27T");
  EXPECT_EQ(trimSpaces(rec.longDescriptionText()), "No information was entered for this test.");

  // The stored current curve is the 5 V reference whatever the voltage asked for.
  TestArrays a;
  ResetForRun(a);
  a.flywheelFactor = kSteelFlywheel;
  std::ifstream in(pairs);
  int n = 0;
  for (int rpm, amps; in >> rpm >> amps;) {
    ++n;
    a.rpmRaw[n] = static_cast<int16_t>(rpm);
    a.ampsRaw[n] = static_cast<int16_t>(amps);
  }
  a.sampleCount = static_cast<int16_t>(n);
  RepairLiveRun(a);
  RunLiveChain(a);
  for (int i = 1; i <= 76; ++i) EXPECT_EQ(rec.ampsCurve[i], a.ampsCurveRef[i]) << i;

  r = save({"--track", "Oval One", "--date", "12/24/2026", "--time", "8:15 AM"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Record 2 saved with reference number 2.\n");
  EXPECT_EQ(size(), 4096u);
  EXPECT_EQ(trimSpaces(ReadDataSet(data, 2).shortDescriptionText()),
            "This data was saved on 12/24/2026 at 8:15 AM");
  EXPECT_EQ(ReadDataSet(data, 2).flywheelType, kFlywheelAluminum);
}

TEST_F(SaveCommand, RefusalsPrintTheMessageExitTwoAndWriteNothing) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--track", "New Track Name"}, "Please select a Track Name or enter a new one."},
      {{"--track", "All Tracks"}, "Please select a Track Name or enter a new one."},
      {{"--track", "  "}, "Please select a Track Name or enter a new one."},
      {{"--track", std::string(33, 'T')}, "Your Track Name is too long."},
      {{"--track", "Oval", "--short", std::string(121, 's')},
       "Your information is greater than the record can hold."},
      {{"--track", "Oval", "--long", std::string(1051, 'l')},
       "You have reached the limit that the record can hold."},
      {{}, "missing --track"},
      {{"--track", "Oval", "--date", "12/24/2026"}, "--date and --time go together"},
      {{"--track", "Oval", "--voltage", "8"}, "--voltage"},
  };
  for (const auto& c : cases) {
    const auto r = save(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(size(), 0u) << c.message;
  }
  // A track file's name, before any such file exists (directly or through a
  // link): no data sets file is made under it, by save or by import.
  const std::string track = (dir / "trackStats.411").string();
  std::vector<std::string> targets{track};
  if constexpr (rotalyx::testing::kPosix) {  // symbolic links are a POSIX matter here
    const std::string link = (dir / "link.abc").string();
    fs::create_symlink(dir / "TRACKSTATS.411", link);
    targets.push_back(link);
  }
  for (const std::string& target : targets) {
    cli_test::ProgramRun saved =
        cli_test::RunProgram(ROTALYX_DATA_EXE, {"save", pairs, target, "--track", "Oval"}, dir);
    EXPECT_EQ(saved.status, 2) << target;
    EXPECT_NE(saved.err.find("track settings file"), std::string::npos) << saved.err;
    std::ofstream(dir / "t.dyx", std::ios::binary) << std::string(2048, '\x01');
    cli_test::ProgramRun imported =
        cli_test::RunProgram(ROTALYX_DATA_EXE, {"import", target, (dir / "t.dyx").string()}, dir);
    EXPECT_EQ(imported.status, 2) << target;
    EXPECT_FALSE(fs::exists(track));
    EXPECT_FALSE(fs::exists(dir / "TRACKSTATS.411"));
  }

  // A file that is not a data sets file is not appended to.
  std::ofstream(data, std::ios::binary) << std::string(100, 'x');
  const auto r = save({"--track", "Oval"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(size(), 100u);
}

TEST_F(SaveCommand, ARunThatDoesNotCalculateIsNotSaved) {
  std::ofstream(pairs, std::ios::trunc) << "# nothing captured\n";
  const auto r = save({"--track", "Oval"});
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_NE(r.err.find("Too short a run time setting?"), std::string::npos) << r.err;
  EXPECT_EQ(size(), 0u);
}

}  // namespace
}  // namespace rotalyx
