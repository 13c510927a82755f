// rotalyx-data motor, run as the real program on pairs files of a known motor.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_process.h"
#include "motor/motor_model.h"
#include "support/posix_only.h"

namespace {

namespace fs = std::filesystem;
using rotalyx::cli_test::ProgramRun;

class MotorCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rotalyx_motor_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The bytes a dyno sends for a motor (Kv 6000, 0.08 ohm, 3 A on the
  // aluminum flywheel) at `supply`, rounded, with a small even wobble.
  std::string pairsFile(double supply, int pairs = 61) {
    rotalyx::motor::SpinUp s{{6000, 0.08, 3}, supply, rotalyx::motor::inertiaKgM2(432.1395)};
    fs::path p = dir_ / "pairs.txt";
    std::ofstream out(p);
    out << "# a known motor\n";
    for (int i = 1; i <= pairs; ++i) {
      const double wobble = 0.3 * std::sin(i * 2.4);
      out << std::lround(s.rpm(-0.10091 + 0.1148 * i) / 234.375 + wobble) << " "
          << std::lround(s.amps(-0.02551 + 0.1148 * i) * 255 / 151 - wobble) << "\n";
    }
    return p.string();
  }
  ProgramRun exec(const std::string& args) {
    return rotalyx::cli_test::RunShell(ROTALYX_DATA_EXE, "motor " + args, dir_);
  }
  fs::path dir_;
};

TEST_F(MotorCommand, JsonHasTheConstantsTheirUncertaintyAndTheModelAtTheVoltage) {
  ProgramRun r = exec("'" + pairsFile(5.0) + "' --json --voltage 7.20");
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j["kv"].get<double>(), 6000, 60);
  EXPECT_NEAR(j["resistance"].get<double>(), 0.08, 0.0024);
  EXPECT_NEAR(j["noLoadCurrent"].get<double>(), 3, 0.15);
  EXPECT_EQ(j["supplyVoltage"].get<double>(), 5.0);
  for (const char* k : {"kv", "resistance", "noLoadCurrent"})
    EXPECT_GT(j["uncertainty"][k].get<double>(), 0) << k;
  EXPECT_LT(j["rpmResidual"].get<double>(), 234.375);
  EXPECT_LT(j["ampsResidual"].get<double>(), 0.6);
  const rotalyx::motor::ModelFigures truth = rotalyx::motor::figuresAt({6000, 0.08, 3}, 7.2);
  EXPECT_NEAR(j["model"]["maxPower"].get<double>(), truth.maxPower, 0.01 * truth.maxPower);
  EXPECT_NEAR(j["model"]["topSpeed"].get<double>(), truth.topSpeed, 0.01 * truth.topSpeed);
  EXPECT_NEAR(j["model"]["maxEfficiency"].get<double>(), truth.maxEfficiency, 0.01);
  EXPECT_TRUE(j["model"].contains("rpmAtMaxPower"));
  EXPECT_TRUE(j["model"].contains("rpmAtMaxEfficiency"));
}

TEST_F(MotorCommand, AMeasuredOrFittedSupplyGivesTheCircuitResistanceOfARunAwayFrom5Volts) {
  const std::string pairs = pairsFile(5.2);
  ProgramRun given = exec("'" + pairs + "' --json --supply 5.20");
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_NEAR(nlohmann::json::parse(given.out)["resistance"].get<double>(), 0.08, 0.0024);
  ProgramRun fitted = exec("'" + pairs + "' --json --fit-supply");
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  auto j = nlohmann::json::parse(fitted.out);
  EXPECT_NEAR(j["supplyVoltage"].get<double>(), 5.2, 0.05);
  EXPECT_GT(j["uncertainty"]["supplyVoltage"].get<double>(), 0);
}

TEST_F(MotorCommand, TextShowsTheViewBesideTheMeasuredCurves) {
  ProgramRun r = exec("'" + pairsFile(5.0) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Motor Constants\nSpeed constant (Kv): ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("Supply: 5.00 V, the dyno's reference"), std::string::npos);
  EXPECT_NE(r.out.find("measured curves"), std::string::npos);
  EXPECT_NE(r.out.find("\nMax power "), std::string::npos);
}

TEST_F(MotorCommand, ARefusedFitExits3WithItsReason) {
  const std::string pairs = pairsFile(5.0, 12);
  ProgramRun r = exec("'" + pairs + "'");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("refused: too few sample pairs to fit the motor: 12"), std::string::npos) << r.err;
  ProgramRun j = exec("'" + pairs + "' --json");
  EXPECT_EQ(j.status, 3);
  EXPECT_NE(nlohmann::json::parse(j.out)["refusal"].get<std::string>().find("too few"), std::string::npos);
}

TEST_F(MotorCommand, BadOptionsAreUsageErrors) {
  const std::string pairs = pairsFile(5.0);
  for (std::string args : {"--supply 5 --fit-supply", "--supply 9", "--supply x", "--flywheel wood", ""}) {
    ProgramRun r = exec((args.empty() ? "" : "'" + pairs + "' ") + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    if (args.rfind("--supply", 0) == 0) {
      EXPECT_NE(r.err.find("--supply"), std::string::npos) << r.err;
    }
  }
}

#ifdef DYNO_SIMULATOR_EXE
TEST_F(MotorCommand, TheSimulatorPrintsItsTrueConstantsAndFiguresAtAVoltage) {
  ProgramRun r = rotalyx::cli_test::RunShell(DYNO_SIMULATOR_EXE,
                                             "--print-model --battery-resistance 0.02 --voltage 7.2", dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("# true constants: Kv 6000 rev/min/V, circuit resistance 0.1 ohm (winding 0.08, battery "
                 "0.02), no-load current 3 A, supply 5 V"),
      std::string::npos)
      << r.out;
  // (7.2 - 3 x 0.1)^2 / (4 x 0.1) W at half of 6000 x 6.9 rev/min.
  EXPECT_NE(
      r.out.find("# true figures at 7.20 V: max power 119.025 W at 20700 rev/min, top speed 41400 rev/min"),
      std::string::npos)
      << r.out;
  ProgramRun bad =
      rotalyx::cli_test::RunShell(DYNO_SIMULATOR_EXE, "--print-model --battery-resistance -1", dir_);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--battery-resistance"), std::string::npos) << bad.err;
}
#endif

}  // namespace
