// rotalyx-data compare, run as the real program on a data sets file built in
// a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/live_run.h"
#include "cli_process.h"
#include "compare/compare_sets.h"
#include "motor/motor_model.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using cli_test::ReadWholeFile;

class CompareCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.path();
    path = (dir / "allData.abc").string();
    AppendDataSet(path, testing::motorRecord("Oval One", "Stock 27T, run 3", {27000, 90, 5, 1.1}));
    AppendDataSet(path, testing::motorRecord("Oval One", "Modified 9T", {42000, 160, 6, 0.9}));
    AppendDataSet(path, testing::motorRecord("Flat", "Mild", {24000, 70, 4, 1.2}));
  }
  cli_test::ProgramRun Run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir, true);
  }
  bool HasQt() { return Run({"help"}).out.find("\n  pages ") != std::string::npos; }

  testing::TempFolder folder;
  fs::path dir;
  std::string path;
};

TEST_F(CompareCliTest, JsonHoldsEachSetsFiguresAndTheTable) {
  const auto r = Run({"compare", path, "3", "1", "--voltage", "6.00", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["voltage"], 6.0);
  ASSERT_EQ(j["sets"].size(), 2u);
  FileDataSetSource source(path);
  const LoadedSets expected = loadCompareSets(source, {3, 1}, 6.0);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& s = j["sets"][i];
    const CompareSet& e = expected.sets[i];
    EXPECT_EQ(s["record"], e.recordNumber);
    EXPECT_EQ(s["name"], e.name);
    EXPECT_FLOAT_EQ(s["maxPower"].get<float>(), e.maxPower);
    EXPECT_FLOAT_EQ(s["rpmAtMaxPower"].get<float>(), e.rpmAtMaxPower);
    EXPECT_FLOAT_EQ(s["timeAtMaxPower"].get<float>(), e.timeAtMaxPower);
    EXPECT_FLOAT_EQ(s["maxRpm"].get<float>(), e.maxRpm);
    EXPECT_FLOAT_EQ(s["maxRpmTime"].get<float>(), e.maxRpmTime);
    EXPECT_FLOAT_EQ(s["maxTorque"].get<float>(), e.maxTorque);
    EXPECT_FLOAT_EQ(s["maxEfficiency"].get<float>(), e.maxEfficiency);
    EXPECT_FLOAT_EQ(s["rpmAtMaxEfficiency"].get<float>(), e.rpmAtMaxEfficiency);
    EXPECT_EQ(s.size(), 10u);
  }
  // The table is the one --table prints.
  const auto t = Run({"compare", path, "3", "1", "--voltage", "6.00", "--table"});
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_EQ(j["table"], t.out);
  EXPECT_EQ(t.out.rfind("\n  Data Set Name    MaxPower @ RPM @ Time", 0), 0u) << t.out;
  EXPECT_NE(t.out.find("\n  Mild "), std::string::npos);
  EXPECT_NE(t.out.find("\n  Stock 27T"), std::string::npos);
  EXPECT_NE(t.out.find(" gr/cm   "), std::string::npos);
  // Newton millimetres and another amp point.
  const auto n = Run({"compare", path, "1", "2", "--torque", "Nmm", "--amp-point", "40", "--table"});
  ASSERT_EQ(n.status, 0) << n.err;
  EXPECT_NE(n.out.find("  -  At 40 Amps >"), std::string::npos);
  EXPECT_NE(n.out.find("  Nmm   "), std::string::npos);
}

TEST_F(CompareCliTest, PictureToPdfAndPngAndTheRefusal) {
  if (!HasQt()) GTEST_SKIP() << "built without Qt";
  const std::string pdf = (dir / "compare.pdf").string();
  auto r = Run({"compare", path, "1", "2", "3", "--pdf", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, pdf + "\n");
  EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
  const std::string prefix = (dir / "cmp").string();
  r = Run(
      {"compare", path, "1", "2", "--graph", "amps", "--size", "1200x700", "--colour-each", "--png", prefix});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = ReadWholeFile(prefix + "-1.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Width and height at bytes 16..23 of the PNG header.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1200u);
  EXPECT_EQ(be32(20), 700u);

  // Too strong for the power scale at 7.25 V: refused with exit 3, nothing written.
  const std::string refused = (dir / "refused.pdf").string();
  r = Run({"compare", path, "1", "2", "--voltage", "7.25", "--pdf", refused});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("Please select a lower Data Display Voltage."), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(refused));
  // The RPM graph draws.
  r = Run({"compare", path, "1", "2", "--voltage", "7.25", "--graph", "amps", "--pdf", refused});
  EXPECT_EQ(r.status, 0) << r.err;
}

// A run of a DC motor of known constants, sampled on the dyno's time base and
// kept as a data set.
DataSetRecord DcMotorRecord(const std::string& name, double kv, double ohms, double noLoad) {
  motor::SpinUp m{{kv, ohms, noLoad}, 5.0, motor::inertiaKgM2(kAluminumFlywheel)};
  struct Pair {
    int rpm, amps;
  };
  std::vector<Pair> pairs;
  for (int i = 1; i <= 61; ++i)
    pairs.push_back({static_cast<int>(std::lround(m.rpm(-0.10091 + 0.1148 * i) / motor::kRpmPerUnit)),
                     static_cast<int>(std::lround(m.amps(-0.02551 + 0.1148 * i) / motor::kAmpsPerUnit))});
  const TestArrays a = LiveRunOfPairs(pairs, kAluminumFlywheel, 5.0);
  return BuildRunRecord(a, CurrentDataSetTexts{"Oval One", name, "DC motor"}, true, 1);
}

TEST_F(CompareCliTest, MotorConstantsAsJsonAndAsATable) {
  AppendDataSet(path, DcMotorRecord("Stock 6000", 6000, 0.08, 3.0));                      // 4
  AppendDataSet(path, DcMotorRecord("Rewound 6600", 6600, 0.08, 3.0));                    // 5
  AppendDataSet(path, testing::motorRecord("Oval One", "Made up", {26000, 80, 4, 1.2}));  // 6
  const auto r = Run({"compare", path, "4", "5", "6", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto c = nlohmann::json::parse(r.out)["constants"];
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0]["record"], 4);
  EXPECT_EQ(c[1]["record"], 5);
  for (const char* key : {"kv", "kvSd", "resistance", "resistanceSd", "noLoadCurrent", "noLoadCurrentSd"}) {
    EXPECT_TRUE(c[0][key].is_number()) << key;
    EXPECT_TRUE(c[1][key].is_number()) << key;
  }
  EXPECT_NEAR(c[0]["kv"].get<double>(), 6000, 60);
  EXPECT_NEAR(c[1]["kv"].get<double>(), 6600, 66);
  EXPECT_NEAR(c[1]["resistance"].get<double>(), 0.08, 0.004);
  // The first set is the reference; the rewind's Kv is a real change.
  EXPECT_EQ(c[0]["reference"], true);
  EXPECT_EQ(c[0]["changeMarks"],
            (nlohmann::json{{"kv", false}, {"resistance", false}, {"noLoadCurrent", false}}));
  EXPECT_EQ(c[1]["changeMarks"]["kv"], true);
  EXPECT_NEAR(c[1]["change"]["kv"].get<double>(), c[1]["kv"].get<double>() - c[0]["kv"].get<double>(), 1e-6);
  // A run that is no DC motor's spin-up is not fitted, and says why.
  EXPECT_TRUE(c[2]["kv"].is_null());
  EXPECT_FALSE(c[2]["refusal"].get<std::string>().empty());
  EXPECT_EQ(c[2]["changeMarks"]["kv"], false);

  const auto t = Run({"compare", path, "4", "5", "6", "--constants"});
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_EQ(t.out.rfind("Data Set Name", 0), 0u) << t.out;
  EXPECT_NE(t.out.find("\nStock 6000 "), std::string::npos);
  EXPECT_NE(t.out.find("reference"), std::string::npos);
  EXPECT_NE(t.out.find("Not fitted: "), std::string::npos);
  EXPECT_NE(t.out.find(" *  "), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("\n* the change is more than twice"), std::string::npos);
}

TEST_F(CompareCliTest, BadArgumentsAreExplained) {
  const std::vector<std::vector<std::string>> cases = {
      {"compare", path, "1", "--table"},                           // one set
      {"compare", path, "1", "2"},                                 // no output
      {"compare", path, "1", "2", "--table", "--json"},            // two outputs
      {"compare", path, "1", "2", "--constants", "--table"},       // two outputs
      {"compare", path, "1", "9", "--table"},                      // not in the file
      {"compare", path, "1", "2", "--graph", "pie", "--table"},    // no such graph
      {"compare", path, "1", "2", "--amp-point", "x", "--table"},  // not a number
      {"compare", path, "1", "2", "--size", "10x10", "--pdf", "x.pdf"},
      {"compare", path, "1", "2", "--voltage", "9", "--table"},
      {"compare", (dir / "none.abc").string(), "1", "2", "--table"},
      {"compare", path, "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
       "--table"},  // 13 sets
  };
  for (const auto& c : cases) {
    const auto r = Run(c);
    EXPECT_EQ(r.status, 2) << c[2] << " " << c.back() << "\n" << r.out;
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace rotalyx
