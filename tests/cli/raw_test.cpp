// rotalyx-data raw, run as the real program on pairs files in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using rotalyx::cli_test::ProgramRun;
using RunResult = ProgramRun;

class RawCommand : public ::testing::Test {
 protected:
  rotalyx::testing::TempFolder folder_;
  void SetUp() override { dir_ = folder_.path(); }

  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  RunResult exec(const std::string& args) {
    return rotalyx::cli_test::RunShell(ROTALYX_DATA_EXE, "raw " + args, dir_);
  }

  // A 7 s run of a motor spinning up, 61 pairs.
  // With lostByte >= 0 that byte of the stream (0-based) never arrived and
  // the rest was paired one place early, as the capture takes them.
  static std::string simulatedPairs(int pairs = 61, int lostByte = -1) {
    std::vector<long> stream;
    for (int i = 1; i <= pairs; ++i) {
      double t = -0.10091 + 0.1148 * i;
      stream.push_back(std::lround(110 * (1 - std::exp(-t / 1.3))) + (i % 3) - 1);
      stream.push_back(std::lround(18 + 62 * std::exp(-t / 1.6)) - (i % 3) + 1);
    }
    if (lostByte >= 0) {
      stream.erase(stream.begin() + lostByte);
      stream.push_back(0);  // the last pair incomplete
    }
    std::string s = "# simulated run\n";
    for (int i = 1; i <= pairs; ++i) {
      long rpm = stream[2 * (i - 1)], amps = stream[2 * (i - 1) + 1];
      s += std::to_string(rpm) + (i % 2 ? " " : (i % 3 ? "\t" : ",")) + std::to_string(amps) + "\n";
      if (i == 10) s += "\n";
    }
    return s;
  }

  fs::path dir_;
};

TEST_F(RawCommand, JsonHasExactlyTheDocumentedKeys) {
  std::string file = write("run.txt", simulatedPairs());
  RunResult r = exec("'" + file + "' --json");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  std::set<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
  EXPECT_EQ(keys, (std::set<std::string>{
                      "sampleCount",    "dataVoltage",       "flywheelFactor",   "rpmCoefficients",
                      "maxRpm",         "maxRpmTime",        "maxPower",         "rpmAtMaxPower",
                      "timeAtMaxPower", "maxTorque",         "maxEfficiency",    "rpmAtMaxEfficiency",
                      "powerFactors",   "outputPowerFactor", "inputPowerFactor", "averageEfficiency",
                      "timingAdvice",   "resultsPage",       "curves",           "raw",
                      "messages"}));
  EXPECT_EQ(j["sampleCount"], 70);
  EXPECT_EQ(j["rpmCoefficients"].size(), 7u);
  EXPECT_EQ(j["powerFactors"].size(), 3u);
  EXPECT_EQ(j["curves"].size(), 70u);
  EXPECT_EQ(j["raw"].size(), 61u);
  EXPECT_EQ(j["messages"].size(), 0u);
  std::set<std::string> curveKeys, rawKeys, pageKeys;
  for (auto it = j["curves"][0].begin(); it != j["curves"][0].end(); ++it) curveKeys.insert(it.key());
  for (auto it = j["raw"][0].begin(); it != j["raw"][0].end(); ++it) rawKeys.insert(it.key());
  for (auto it = j["resultsPage"].begin(); it != j["resultsPage"].end(); ++it) pageKeys.insert(it.key());
  EXPECT_EQ(curveKeys,
            (std::set<std::string>{"i", "time", "rpm", "amps", "ampsRef", "torque", "power", "efficiency"}));
  EXPECT_EQ(rawKeys, (std::set<std::string>{"i", "rpmRaw", "ampsRaw", "rpmTime", "ampsTime", "rpmSmoothed"}));
  EXPECT_EQ(pageKeys, (std::set<std::string>{"txtPwrFactors", "barMaximum", "barValues", "txtGenMotorInfo"}));
  EXPECT_EQ(j["resultsPage"]["txtGenMotorInfo"].size(), 4u);
  EXPECT_NEAR(j["raw"][0]["rpmTime"].get<double>(), 0.01389, 1e-6);
  EXPECT_EQ(j["curves"][69]["i"], 70);
  EXPECT_GT(j["maxRpm"].get<double>(), 20000);
  EXPECT_EQ(j["flywheelFactor"].get<double>(), 432.139496);  // 9 significant digits
  EXPECT_TRUE(j["timingAdvice"].is_string());
  EXPECT_NE(r.out.find("\"flywheelFactor\": 432.139496,"), std::string::npos);
}

TEST_F(RawCommand, OptionsChangeTheRun) {
  std::string file = write("run.txt", simulatedPairs());
  nlohmann::json base = nlohmann::json::parse(exec("'" + file + "' --json").out);
  nlohmann::json steel = nlohmann::json::parse(exec("'" + file + "' --json --flywheel steel").out);
  nlohmann::json volts = nlohmann::json::parse(exec("'" + file + "' --voltage 5.50 --json --torque Nmm").out);
  EXPECT_NEAR(steel["maxTorque"].get<double>() / base["maxTorque"].get<double>(), 914.5809 / 432.1395, 1e-5);
  EXPECT_EQ(volts["dataVoltage"], 5.5);
  EXPECT_NEAR(volts["curves"][3]["amps"].get<double>(), 1.1 * base["curves"][3]["amps"].get<double>(), 1e-4);
  EXPECT_NE(volts["resultsPage"]["txtGenMotorInfo"][2].get<std::string>().find(" Nmm"), std::string::npos);
  EXPECT_NE(base["resultsPage"]["txtGenMotorInfo"][2].get<std::string>().find(" gm/cm"), std::string::npos);
}

TEST_F(RawCommand, CsvSummaryThenTheGridTable) {
  std::string file = write("run.csv", simulatedPairs());
  RunResult r = exec("'" + file + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "key,value");
  std::getline(lines, line);
  EXPECT_EQ(line, "sampleCount,70");
  while (std::getline(lines, line) && !line.empty()) {
  }
  std::getline(lines, line);
  EXPECT_EQ(line, "i,time,rpm,amps,ampsRef,torque,power,efficiency");
  int rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    EXPECT_EQ(line.rfind(std::to_string(rows) + ",", 0), 0u) << line;
  }
  EXPECT_EQ(rows, 70);
  EXPECT_NE(r.out.find("\ntimingAdvice,"), std::string::npos);
  EXPECT_NE(r.out.find("\ntxtGenMotorInfo0,"), std::string::npos);
}

TEST_F(RawCommand, RepairsShowInTheRawRowsAndMessages) {
  // The AMPS byte of pair 20 lost: from there on the rows traded places.
  std::string file = write("lost.txt", simulatedPairs(61, 2 * 19 + 1));
  RunResult r = exec("'" + file + "' --json");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["messages"][0]["title"], "Quorvel SoftWare - Motor Testing");
  // Re-paired in place: the rows as sent, pair 20's current from its neighbours.
  nlohmann::json clean =
      nlohmann::json::parse(exec("'" + write("run.txt", simulatedPairs()) + "' --json").out);
  ASSERT_EQ(j["raw"].size(), 61u);
  for (int i : {0, 18, 20, 40, 60}) {
    EXPECT_EQ(j["raw"][i]["rpmRaw"], clean["raw"][i]["rpmRaw"]) << i;
    EXPECT_EQ(j["raw"][i]["ampsRaw"], clean["raw"][i]["ampsRaw"]) << i;
  }
  EXPECT_EQ(j["raw"][19]["rpmRaw"], clean["raw"][19]["rpmRaw"]);
  EXPECT_NEAR(j["raw"][19]["ampsRaw"].get<int>(), clean["raw"][19]["ampsRaw"].get<int>(), 2);

  // No swap, missing last AMPS byte: patched from the pair before.
  std::string file2 = write("short.txt", simulatedPairs(40) + "100 0\n");
  nlohmann::json k = nlohmann::json::parse(exec("'" + file2 + "' --json").out);
  EXPECT_EQ(k["raw"][40]["ampsRaw"], k["raw"][39]["ampsRaw"]);
}

TEST_F(RawCommand, RunsThatCannotBeCalculatedExitThreeWithTheReason) {
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"# nothing captured\n\n", "0 sample pairs is too few"},
      {"10 20\n", "1 sample pair is too few"},
      {"10 20\n12 22\n14 24\n16 26\n18 28\n20 30\n22 32\n", "7 sample pairs is too few"},
      // The motor never turned: nothing to calculate from.
      {[] {
         std::string t;
         for (int i = 0; i < 40; ++i) t += "0 50\n";
         return t;
       }(),
       "the run shows no speed"},
  };
  for (const auto& c : cases) {
    for (const char* json : {"", " --json"}) {
      RunResult r = exec("'" + write("few.txt", c.text) + "'" + json);
      EXPECT_EQ(r.status, 3) << c.says;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      if (*json) {
        EXPECT_NE(nlohmann::json::parse(r.out)["notCalculated"].get<std::string>().find(c.says),
                  std::string::npos);
      }
    }
  }
  RunResult eight = exec("'" + write("eight.txt", simulatedPairs(8)) + "'");
  EXPECT_EQ(eight.status, 0) << eight.err;
}

TEST_F(RawCommand, OnlyRegularFilesAreReadAndReadingStopsAtTheFormatsLimits) {
  ROTALYX_POSIX_ONLY("makes a FIFO");
  const std::string fifo = (dir_ / "pairs.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null"), dir_.string()}) {
    RunResult r = exec("'" + path + "'");  // a FIFO would block a reader that opened it plainly
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  }
  // A gigabyte of nothing (sparse) is refused at its first line, not read.
  const std::string zeros = (dir_ / "zeros.txt").string();
  { std::ofstream(zeros, std::ios::binary) << ""; }
  fs::resize_file(zeros, std::uintmax_t{1} << 30);
  RunResult r = exec("'" + zeros + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 1 is longer than 1024 characters"), std::string::npos) << r.err;
  // The 76th pair ends the reading; what follows it is never looked at.
  std::string many;
  for (int i = 0; i < 80; ++i) many += "10 10\n";
  r = exec("'" + write("many.txt", many + std::string(1 << 20, 'x')) + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 76 holds sample pair 76; a run holds at most 75"), std::string::npos) << r.err;
}

TEST_F(RawCommand, BadInputIsRefusedWithTheLine) {
  struct Case {
    std::string text;
    std::string expect;
  } cases[] = {
      {"10 20\n12 abc\n", "line 2"},
      {"10 20\n\n# x\n256 1\n", "line 4"},
      {"10\n", "line 1"},
      {"10 20 30\n", "line 1"},
      {"-1 20\n", "line 1"},
      {"1.5 20\n", "line 1"},
      {"10,,20\n", "line 1"},
  };
  for (const auto& c : cases) {
    std::string file = write("bad.txt", c.text);
    RunResult r = exec("'" + file + "'");
    EXPECT_EQ(r.status, 2) << c.text;
    EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  std::string many;
  for (int i = 0; i < 76; ++i) many += "10 10\n";
  std::string file = write("many.txt", many);
  RunResult r = exec("'" + file + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("76"), std::string::npos);

  std::string good = write("good.txt", "10 20\n");
  for (const char* args : {"--voltage 8", "--voltage 2.9", "--voltage abc", "--flywheel brass", "--torque kg",
                           "--bogus", "--voltage"}) {
    RunResult o = exec("'" + good + "' " + args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_FALSE(o.err.empty()) << args;
  }
  EXPECT_EQ(exec("'" + (dir_ / "missing.txt").string() + "'").status, 2);
  EXPECT_EQ(exec("").status, 2);
}

}  // namespace
