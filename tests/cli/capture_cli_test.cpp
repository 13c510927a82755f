// rotalyx-data capture against the simulated dyno on a pseudo-terminal of
// the test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

#ifdef DYNO_SIMULATOR_EXE

namespace {

namespace fs = std::filesystem;

// A DynoSimulator child; its first output line is the device path.
class Simulator {
 public:
  explicit Simulator(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 2);
      std::vector<char*> argv{const_cast<char*>(DYNO_SIMULATOR_EXE)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(DYNO_SIMULATOR_EXE, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') device_ += c;
    ::close(out[0]);
  }
  ~Simulator() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& device() const { return device_; }

 private:
  pid_t pid_ = -1;
  std::string device_;
};

using rotalyx::cli_test::ProgramRun;
using RunResult = ProgramRun;

class CaptureCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The command needs the Qt serial port; a build without Qt has none.
    if (std::string help = helpText(); help.find("capture DEVICE") == std::string::npos)
      GTEST_SKIP() << "rotalyx-data has no capture command in this build";
    dir_ = folder_.path();
  }
  rotalyx::testing::TempFolder folder_;
  static std::string helpText() {
    std::string text;
    if (FILE* p = ::popen((std::string("'") + ROTALYX_DATA_EXE + "' --help").c_str(), "r")) {
      char buf[512];
      while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
      ::pclose(p);
    }
    return text;
  }

  RunResult exec(const std::string& command, const std::string& exe = ROTALYX_DATA_EXE) {
    return rotalyx::cli_test::RunShell(exe, command, dir_);
  }
  // "# max power 70.805 W at ..." from the simulator's model.
  double modelFigure(const std::string& args, const std::string& label) {
    RunResult m = exec("--print-model " + args, DYNO_SIMULATOR_EXE);
    std::size_t at = m.out.find("# " + label + " ");
    EXPECT_NE(at, std::string::npos) << m.out;
    return at == std::string::npos ? 0 : std::stod(m.out.substr(at + label.size() + 3));
  }
  fs::path dir_;
};

TEST_F(CaptureCommand, CalculatedRunPrintsTheReportAndSavesPairsThatRawReproduces) {
  Simulator sim({"--flywheel", "steel"});
  ASSERT_FALSE(sim.device().empty());
  fs::path pairs = dir_ / "pairs.txt";
  RunResult r =
      exec("capture '" + sim.device() + "' --flywheel steel --json --save-pairs '" + pairs.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["outcome"], "calculated");
  EXPECT_TRUE(j["messages"].empty());
  EXPECT_NEAR(j["flywheelFactor"].get<double>(), 914.5809, 1e-3);
  EXPECT_EQ(j["raw"].size(), 61u);
  double model = modelFigure("--flywheel steel", "max power");
  EXPECT_NEAR(j["maxPower"].get<double>(), model, 0.06 * model);

  RunResult raw = exec("raw '" + pairs.string() + "' --flywheel steel --json");
  ASSERT_EQ(raw.status, 0) << raw.err;
  auto k = nlohmann::json::parse(raw.out);
  EXPECT_EQ(k["maxPower"], j["maxPower"]);
  EXPECT_EQ(k["rpmCoefficients"], j["rpmCoefficients"]);
  EXPECT_EQ(k["raw"], j["raw"]);
}

// A USB serial adapter hands the bytes over on its 16 ms latency timer, so
// the last AMPS byte can come just after the 7 seconds: it is kept, and the
// run is the same as without the adapter.
TEST_F(CaptureCommand, ARunThroughAnAdapterLatencyTimerKeepsEveryByte) {
  auto captureWith = [&](std::vector<std::string> args, const std::string& name) {
    Simulator sim(std::move(args));
    EXPECT_FALSE(sim.device().empty());
    fs::path pairs = dir_ / name;
    RunResult r = exec("capture '" + sim.device() + "' --json --save-pairs '" + pairs.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(pairs);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    return std::make_pair(nlohmann::json::parse(r.out), lines);
  };
  auto [adapter, adapterPairs] = captureWith({"--latency-ms", "16"}, "adapter.txt");
  auto [direct, directPairs] = captureWith({}, "direct.txt");
  ASSERT_EQ(adapterPairs.size(), 61u);  // 122 bytes
  EXPECT_EQ(adapterPairs, directPairs);
  EXPECT_NE(adapterPairs.back().substr(adapterPairs.back().find(' ')), " 0");  // its AMPS byte came
  EXPECT_EQ(adapter["outcome"], "calculated");
  EXPECT_TRUE(adapter["messages"].empty());
  for (const char* key : {"maxPower", "maxRpm", "maxTorque", "maxEfficiency", "rpmCoefficients", "raw"})
    EXPECT_EQ(adapter[key], direct[key]) << key;
}

TEST_F(CaptureCommand, DirtyEyesIsReportedWithItsMessageAndExitStatus3) {
  Simulator sim({"--fault", "dirty-eyes"});
  ASSERT_FALSE(sim.device().empty());
  fs::path pairs = dir_ / "pairs.txt";
  RunResult r = exec("capture '" + sim.device() + "' --save-pairs '" + pairs.string() + "'");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find("message,\"The Rotalyx Machine II says; : Error reading data from dyno."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("eyesDirty"), std::string::npos);
  // The pairs up to the zero reading, in the raw input format.
  std::ifstream in(pairs);
  std::string line;
  int count = 0;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') ++count;
  EXPECT_EQ(count, 15);
}

TEST_F(CaptureCommand, AMotorThatNeverMakesPowerHasNoResultAndItsRunIsNotKept) {
  Simulator sim({"--kv", "100"});  // barely turns at 5 V
  ASSERT_FALSE(sim.device().empty());
  fs::path pairs = dir_ / "pairs.txt";
  RunResult r = exec("capture '" + sim.device() + "' --json --save-pairs '" + pairs.string() + "'");
  EXPECT_EQ(r.status, 3) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["outcome"], "noData");
  ASSERT_FALSE(j["messages"].empty());
  EXPECT_NE(
      j["messages"][0]["text"].get<std::string>().find("This run has no result: it shows no power at all"),
      std::string::npos)
      << j["messages"][0];
  // The pairs it captured are refused the same way by save: nothing is kept.
  const fs::path data = dir_ / "allData.abc";
  RunResult saved = exec("save '" + pairs.string() + "' '" + data.string() + "' --track Oval");
  EXPECT_EQ(saved.status, 3) << saved.out << saved.err;
  EXPECT_NE(saved.err.find("no power at all"), std::string::npos) << saved.err;
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(CaptureCommand, ADynoThatFreezesMidRunIsACommunicationsError) {
  Simulator sim({"--fault", "freeze"});
  ASSERT_FALSE(sim.device().empty());
  RunResult r = exec("capture '" + sim.device() + "' --json");
  EXPECT_EQ(r.status, 3);
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["outcome"], "commError");
  ASSERT_FALSE(j["messages"].empty());
  EXPECT_EQ(j["messages"][0]["title"], "Communications Error");
  EXPECT_NE(j["messages"][0]["text"].get<std::string>().find("stopped sending"), std::string::npos);
}

TEST_F(CaptureCommand, BadInputIsRefusedBeforeAnythingRuns) {
  EXPECT_EQ(exec("capture").status, 2);
  RunResult r = exec("capture /dev/null --flywheel brass");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--flywheel must be aluminum or steel"), std::string::npos);
  EXPECT_EQ(exec("capture /dev/null --voltage 9").status, 2);
  RunResult missing = exec("capture '" + (dir_ / "no-such-device").string() + "' --json");
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(nlohmann::json::parse(missing.out)["outcome"], "invalidPort");
}

}  // namespace

#endif  // DYNO_SIMULATOR_EXE
