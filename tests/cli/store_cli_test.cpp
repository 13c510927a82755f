// rotalyx-data list, curves and export, run as the real program on data sets
// files built in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/chains.h"
#include "cli_process.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

using Result = cli_test::ProgramRun;
using cli_test::ReadWholeFile;

class StoreCliTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::string path;

  rotalyx::testing::TempFolder folder;

  void SetUp() override {
    dir = folder.path();
    path = (dir / "allData.abc").string();
  }

  Result run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir);
  }
};

// A run of a motor spinning up a flywheel, through the live chain as a test
// run does it.
TestArrays liveRun(double voltage) {
  TestArrays a;
  ResetForRun(a);
  a.dataVoltage = voltage;
  a.flywheelFactor = kSteelFlywheel;
  a.sampleCount = 61;
  for (int i = 1; i <= 61; ++i) {
    double t = 0.1148 * i - 0.1;
    a.rpmRaw[i] = static_cast<int16_t>(std::lround(120 * (1 - std::exp(-t / 1.2))) + (i % 3) - 1);
    a.ampsRaw[i] = static_cast<int16_t>(std::lround(15 + 70 * std::exp(-t / 1.5)));
  }
  RunLiveChain(a);
  return a;
}

void expectClose(double got, double want, const std::string& what) {
  // Single precision: the numbers are printed with 9 digits, enough to carry
  // every float exactly.
  EXPECT_NEAR(got, want, 2e-7 * std::max(1.0, std::fabs(want))) << what;
}

TEST_F(StoreCliTest, CurvesOfASavedRunAreTheCurvesOfTheRun) {
  for (double voltage : {5.0, 6.3, 3.0}) {
    fs::remove(path);
    TestArrays live = liveRun(voltage);
    ASSERT_GT(live.maxPower, 0);
    SaveRunDataSet(path, live, CurrentDataSetTexts{"Oval", "saved live", "notes"},
                   /*aluminumFlywheel=*/false);

    char volts[16];
    std::snprintf(volts, sizeof volts, "%.2f", voltage);
    Result r = run({"curves", path, "1", "--voltage", volts, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_FALSE(j.contains("raw"));
    const auto& curves = j.at("curves");
    ASSERT_EQ(static_cast<int>(curves.size()), live.sampleCount);
    ASSERT_GE(curves.size(), 60u);
    for (const auto& row : curves) {
      int i = row.at("i");
      std::string at = " at " + std::to_string(voltage) + " V, point " + std::to_string(i);
      expectClose(row.at("time"), live.curveTime[i], "time" + at);
      expectClose(row.at("rpm"), live.rpmCurve[i], "rpm" + at);
      expectClose(row.at("amps"), live.ampsCurve[i], "amps" + at);
      expectClose(row.at("torque"), live.torqueCurve[i], "torque" + at);
      expectClose(row.at("power"), live.powerCurve[i], "power" + at);
      expectClose(row.at("efficiency"), live.efficiencyCurve[i], "efficiency" + at);
    }
    expectClose(j.at("maxPower"), live.maxPower, "maxPower");
    expectClose(j.at("maxRpm"), live.maxRpm, "maxRpm");
    expectClose(j.at("flywheelFactor"), kSteelFlywheel, "flywheel");
  }
}

TEST_F(StoreCliTest, ADamagedRecordIsNamedAndNothingIsCalculatedFromIt) {
  TestArrays live = liveRun(5.0);
  SaveRunDataSet(path, live, CurrentDataSetTexts{"Oval", "sound", ""}, true);
  DataSetRecord coefficient = BuildRunRecord(live, CurrentDataSetTexts{"Oval", "damaged", ""}, true, 2);
  coefficient.rpmCoefficients[3] = std::numeric_limits<float>::quiet_NaN();
  AppendDataSet(path, coefficient);
  DataSetRecord amps = BuildRunRecord(live, CurrentDataSetTexts{"Oval", "damaged", ""}, true, 3);
  amps.ampsCurve[20] = -std::numeric_limits<float>::infinity();
  AppendDataSet(path, amps);
  const bool pages = run({"help"}).out.find("\n  pages ") != std::string::npos;
  for (const auto& [record, says] : std::vector<std::pair<std::string, std::string>>{
           {"2", "Record 2 of " + path + " is damaged: its RPM coefficient 3 (nan) is not a finite number"},
           {"3",
            "Record 3 of " + path + " is damaged: its amps curve point 20 (-inf) is not a finite number"}}) {
    std::vector<std::vector<std::string>> cases{
        {"curves", path, record, "--json"}, {"curves", path, record}, {"clipboard", path, record}};
    if (pages)
      cases.push_back({"pages", path, record, "--view", "sheets", "--pdf", (dir / "x.pdf").string()});
    for (const auto& args : cases) {
      Result r = run(args);
      EXPECT_EQ(r.status, 3) << args[0] << " " << record;
      EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
    }
  }
  EXPECT_FALSE(fs::exists(dir / "x.pdf"));
  EXPECT_EQ(run({"curves", path, "1"}).status, 0);
  EXPECT_EQ(run({"list", path}).status, 0) << "listing calculates nothing";
}

TEST_F(StoreCliTest, CurvesPrintsCsvAndTakesTheTorqueUnit) {
  SaveRunDataSet(path, liveRun(5.0), CurrentDataSetTexts{"Oval", "run", ""}, true);
  Result grams = run({"curves", path, "1", "--json"});
  Result nmm = run({"curves", path, "1", "--torque", "Nmm", "--json"});
  ASSERT_EQ(grams.status, 0) << grams.err;
  ASSERT_EQ(nmm.status, 0) << nmm.err;
  EXPECT_NE(grams.out, nmm.out);
  Result csv = run({"curves", path, "1"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.rfind("key,value\n", 0), 0u) << csv.out.substr(0, 80);
}

TEST_F(StoreCliTest, ListShowsEveryRecordInFileOrder) {
  DataSetRecord a;
  a.referenceNumber = 453;
  a.flywheelType = 7;
  const char dosName[] = "Ring\0junk";
  std::copy(dosName, dosName + 9, a.trackName.begin());
  std::fill(a.trackName.begin() + 9, a.trackName.end(), ' ');
  a.setShortDescription("  first caf\xC3\xA9 ");
  a.setLongDescription("line one\r\nline two");
  AppendDataSet(path, a);
  DataSetRecord b;
  b.referenceNumber = 12.5f;
  b.flywheelType = 1;
  b.setTrackName("  Oval  ");
  b.setShortDescription("second");
  b.setLongDescription("");
  AppendDataSet(path, b);

  Result r = run({"list", path, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json want = nlohmann::json::parse(R"([
    {"record": 1, "referenceNumber": 453, "flywheelType": 7, "trackName": "Ring",
     "shortDescription": "first caf\u00e9", "longDescription": "line one\r\nline two"},
    {"record": 2, "referenceNumber": 12.5, "flywheelType": 1, "trackName": "Oval",
     "shortDescription": "second", "longDescription": ""}])");
  EXPECT_EQ(nlohmann::json::parse(r.out), want);

  Result text = run({"list", path});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "record\treferenceNumber\tflywheelType\ttrackName\tshortDescription\n"
            "1\t453\t7\tRing\tfirst caf\xC3\xA9\n"
            "2\t12.5\t1\tOval\tsecond\n");

  std::ofstream(dir / "empty.abc").close();
  Result empty = run({"list", (dir / "empty.abc").string(), "--json"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(nlohmann::json::parse(empty.out), nlohmann::json::array());
}

TEST_F(StoreCliTest, ExportWritesTheStoredRecordAsATransferFile) {
  for (int i = 1; i <= 7; ++i) {
    DataSetRecord r;
    r.referenceNumber = static_cast<float>(i);
    r.setShortDescription("record " + std::to_string(i));
    AppendDataSet(path, r);
  }
  std::string out = (dir / "seven.dyx").string();
  Result r = run({"export", path, "7", out});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string all = ReadWholeFile(path), exported = ReadWholeFile(out);
  ASSERT_EQ(exported.size(), 2048u);
  EXPECT_EQ(exported, all.substr(12288, 2048));
}

TEST_F(StoreCliTest, BadInputGivesAClearMessageAndStatusTwo) {
  AppendDataSet(path, DataSetRecord());
  AppendDataSet(path, DataSetRecord());
  std::ofstream(dir / "odd.abc", std::ios::binary) << std::string(3000, 'x');
  std::string odd = (dir / "odd.abc").string();
  std::string missing = (dir / "missing.abc").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {{"list", missing}, "There is no file"},
           {{"list", odd}, "is not a data sets file"},
           {{"list", dir.string()}, "is not a data sets file"},
           {{"list"}, "DATAFILE is missing"},
           {{"curves", path, "3"}, "holds records 1 to 2"},
           {{"curves", path, "0"}, "is not in"},
           {{"curves", path, "x1"}, "is not a record number"},
           {{"curves", path, "1", "--voltage", "8"}, "--voltage must be"},
           {{"curves", path, "1", "--torque", "kg"}, "--torque must be"},
           {{"curves", missing, "1"}, "There is no file"},
           {{"export", path, "5", (dir / "x.dyx").string()}, "is not in"},
           {{"export", path, "1", path}, "it is the data sets file"},
           {{"export", path, "1", (dir / "no" / "x.dyx").string()}, "Cannot write into the folder of"},
           {{"export", odd, "1", (dir / "x.dyx").string()}, "is not a data sets file"},
       }) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(missing)) << "a command that reads must not create the file";
  EXPECT_FALSE(fs::exists(dir / "x.dyx"));
  EXPECT_EQ(fs::file_size(path), 2u * 2048);
}

}  // namespace
}  // namespace rotalyx
