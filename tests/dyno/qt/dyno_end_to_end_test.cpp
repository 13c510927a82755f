// A whole test run through a real pseudo-terminal: the simulated dyno, the
// QSerialPort link, the capture driver and the calculation chain. The
// results are compared with the simulator's own motor model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <iostream>
#include <memory>
#include <vector>

#include "base/clock.h"
#include "dyno/dyno_messages.h"
#include "dyno/qt/capture_driver.h"
#include "dyno/qt/qt_serial_link.h"
#include "dyno/run_capture.h"
#include "dynosim/dyno_session.h"
#include "dynosim/motor_model.h"
#include "simulator_process.h"

namespace rotalyx {
namespace {

using ::testing::HasSubstr;
using testing::SimulatorProcess;

struct Captured {
  RunOutcome outcome = RunOutcome::Running;
  std::vector<Message> messages;
  long bytesTaken = 0;
  TestArrays arrays;
};

Captured capture(const std::string& device, Flywheel flywheel, TestArrays* keep = nullptr) {
  QtSerialLink link(QtSerialLink::fixedDevice(device));
  link.setPortNumber(1);
  link.setSettings(kDynoLineSettings);
  Captured c;
  TestArrays& arrays = keep ? *keep : c.arrays;
  SteadyClock clock;
  CaptureDriver driver(link, arrays, clock);
  c.outcome = driver.runToEnd(flywheel);
  c.messages = driver.run().messages();
  c.bytesTaken = driver.run().bytesTaken();
  if (keep) c.arrays = *keep;
  EXPECT_FALSE(link.isOpen());
  return c;
}

// Relative difference.
double rel(double measured, double model) { return std::abs(measured - model) / model; }

struct FlywheelCase {
  const char* name;
  Flywheel flywheel;
  double inertia;
};

void PrintTo(const FlywheelCase& c, std::ostream* os) { *os << c.name; }

class DynoRunTest : public ::testing::TestWithParam<FlywheelCase> {};

// The tolerances come from what the chain does to a first-order spin-up:
// the speed bytes are quantised to 234 rev/min and carry noise, the degree-5
// polynomial cannot follow an exponential exactly (worst near the start,
// where the acceleration and so the torque and power are largest), and the
// torque is a forward difference over 0.1 s assigned to the earlier point.
TEST_P(DynoRunTest, ResultsAgreeWithTheMotorModel) {
  const FlywheelCase& fc = GetParam();
  QStringList args{"--flywheel", fc.flywheel == Flywheel::Steel ? "steel" : "aluminum"};
  SimulatorProcess sim(args);
  ASSERT_FALSE(sim.device().empty());

  Captured c = capture(sim.device(), fc.flywheel);
  ASSERT_EQ(c.outcome, RunOutcome::Calculated);
  EXPECT_TRUE(c.messages.empty());
  EXPECT_EQ(c.bytesTaken, 122);  // 61 pairs in 7 s, none lost
  EXPECT_FLOAT_EQ(c.arrays.flywheelFactor, static_cast<float>(fc.inertia));

  dynosim::MotorParams p;
  p.flywheelGcm2 = fc.inertia;
  dynosim::MotorModel::Summary model = dynosim::MotorModel(p).summary();
  std::cout << fc.name << ": max power " << c.arrays.maxPower << " W (model " << model.maxPowerW
            << "), top speed " << c.arrays.maxRpm << " rev/min (model " << model.maxRpm
            << "), peak efficiency " << c.arrays.maxEfficiency << " (model " << model.maxEfficiency << ")\n";
  EXPECT_LT(rel(c.arrays.maxPower, model.maxPowerW), 0.06);
  EXPECT_LT(rel(c.arrays.maxRpm, model.maxRpm), 0.015);
  EXPECT_LT(std::abs(c.arrays.maxEfficiency - model.maxEfficiency), 0.05);

  EXPECT_THAT(sim.log(), HasSubstr("stop bytes received after 12"));
}

INSTANTIATE_TEST_SUITE_P(Flywheels, DynoRunTest,
                         ::testing::Values(FlywheelCase{"aluminum", Flywheel::Aluminum, 432.1395},
                                           FlywheelCase{"steel", Flywheel::Steel, 914.5809}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DynoRepeatedRuns, TheSimulatorServesRunAfterRun) {
  SimulatorProcess sim;
  ASSERT_FALSE(sim.device().empty());
  Captured first = capture(sim.device(), Flywheel::Aluminum);
  Captured second = capture(sim.device(), Flywheel::Aluminum);
  ASSERT_EQ(first.outcome, RunOutcome::Calculated);
  ASSERT_EQ(second.outcome, RunOutcome::Calculated);
  EXPECT_EQ(first.arrays.rpmCoefficients, second.arrays.rpmCoefficients);
  EXPECT_EQ(first.arrays.maxPower, second.arrays.maxPower);
}

TEST(DynoCancel, CancelStopsTheDynoAndEndsQuietly) {
  SimulatorProcess sim;
  ASSERT_FALSE(sim.device().empty());
  QtSerialLink link(QtSerialLink::fixedDevice(sim.device()));
  link.setPortNumber(1);
  link.setSettings(kDynoLineSettings);
  TestArrays arrays;
  SteadyClock clock;
  CaptureDriver driver(link, arrays, clock);
  int updates = 0;
  std::string countShown;
  QObject::connect(&driver, &CaptureDriver::liveChanged, [&] {
    ++updates;
    countShown = driver.run().live().count;
    if (driver.run().live().progress > 2.0) driver.cancel();
  });
  double t0 = clock.seconds();
  EXPECT_EQ(driver.runToEnd(Flywheel::Aluminum), RunOutcome::Cancelled);
  EXPECT_LT(clock.seconds() - t0, 3.0);
  EXPECT_TRUE(driver.run().messages().empty());
  EXPECT_GT(updates, 20);  // every read and tick
  // Pair 18's RPM byte is due at 1.97 s, pair 19's at 2.08 s.
  EXPECT_THAT(countShown, ::testing::AnyOf("18", "19"));
  EXPECT_FALSE(link.isOpen());
  EXPECT_THAT(sim.log(), HasSubstr("stop bytes received"));
}

struct FaultCase {
  const char* fault;
  RunOutcome outcome;
  const char* title;  // of the one message expected ("" for none)
  const char* text;   // a part of its text
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.fault; }

class DynoFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DynoFaultTest, EndsInItsOutcomeWithItsMessage) {
  const FaultCase& f = GetParam();
  SimulatorProcess sim({"--fault", f.fault});
  ASSERT_FALSE(sim.device().empty());
  Captured c = capture(sim.device(), Flywheel::Aluminum);
  EXPECT_EQ(outcomeName(c.outcome), outcomeName(f.outcome));
  if (std::string(f.title).empty()) {
    EXPECT_TRUE(c.messages.empty());
  } else {
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_EQ(c.messages[0].title, f.title);
    EXPECT_THAT(c.messages[0].text, HasSubstr(f.text));
  }
  if (std::string(f.fault) == "spike") {
    // Repaired before the chain: the jump is gone and the results are sound.
    int i = dynosim::kSpikePair;
    EXPECT_LE(c.arrays.rpmRaw[i], c.arrays.rpmRaw[i + 1] + 2);
    dynosim::MotorModel::Summary model = dynosim::MotorModel(dynosim::MotorParams{}).summary();
    EXPECT_LT(rel(c.arrays.maxPower, model.maxPowerW), 0.06);
  }
  if (std::string(f.fault) != "unplug") {
    EXPECT_THAT(sim.log(), HasSubstr("stop bytes received"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DynoFaultTest,
    ::testing::Values(
        FaultCase{"dropped-byte", RunOutcome::Calculated, "Quorvel SoftWare - Motor Testing",
                  "Some communication was lost during the test."},
        FaultCase{"spike", RunOutcome::Calculated, "", ""},
        FaultCase{"dirty-eyes", RunOutcome::EyesDirty, "The Rotalyx Machine II says; ",
                  "the 'eyes' being dirty"},
        FaultCase{"no-amps", RunOutcome::NoData, "No Data From Dyno", "No Data is being received"},
        FaultCase{"silent", RunOutcome::NoData, "No Data From Dyno", "No Data is being received"},
        FaultCase{"flood", RunOutcome::CommError, "Communications Error", "Error #9 has occured."},
        FaultCase{"unplug", RunOutcome::CommError, "Communications Error", "Error #8020 has occured."},
        FaultCase{"freeze", RunOutcome::CommError, "Communications Error", "Error #57 has occured."}),
    [](const auto& testInfo) {
      std::string n = testInfo.param.fault;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

// What the program makes of the bytes the simulated dyno sends in its 7
// seconds, without a device in between: the reference for runs on a link.
TestArrays offlineRun(const dynosim::SessionOptions& options, Flywheel flywheel = Flywheel::Aluminum) {
  dynosim::DynoSession session(options);
  const uint8_t start = 0x01;
  session.received(&start, 1, 0.0);
  std::vector<uint8_t> bytes = session.due(dynosim::kRunWindowSeconds - 1e-9);
  EXPECT_EQ(bytes.size(), 122u);
  TestArrays a;
  RunChain chain = liveRunChain();
  chain.reset(a);
  a.liveRun = true;
  a.flywheelFactor = flywheelFactorFor(flywheel);
  a.sampleCount = 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (k % 2 == 0) ++a.sampleCount;
    (k % 2 == 0 ? a.rpmRaw : a.ampsRaw)[a.sampleCount] = bytes[k];
  }
  chain.calculate(a);
  return a;
}

std::vector<int16_t> row(const std::array<int16_t, kArraySize>& r, int n) {
  return std::vector<int16_t>(r.begin() + 1, r.begin() + 1 + n);
}

// The simulator logged the end of run `run`, so the next run starts clean.
void waitForStop(SimulatorProcess& sim, int run) {
  for (int i = 0; i < 100; ++i) {
    std::string log = sim.log();
    int stops = 0;
    for (std::size_t at = log.find("stop bytes received"); at != std::string::npos;
         at = log.find("stop bytes received", at + 1))
      ++stops;
    if (stops >= run) return;
  }
}

// A USB serial adapter between program and dyno: every byte takes its wire
// time at 2400 baud and is handed over on a 16 ms latency timer, and the dyno
// starts 8 ms after hearing the start byte. The last AMPS byte then often
// arrives just after the 7 seconds. Twenty runs, side by side: each on a
// simulated dyno of its own on its own pseudo-terminal, each captured in a
// thread of its own, so that the twenty take the time of one.
TEST(DynoRealLink, TwentyRunsSideBySideKeepEveryByte) {
  constexpr int kRuns = 20;
  const TestArrays reference = offlineRun(dynosim::SessionOptions{});
  std::vector<std::unique_ptr<SimulatorProcess>> sims;
  for (int run = 0; run < kRuns; ++run) {
    sims.push_back(
        std::make_unique<SimulatorProcess>(QStringList{"--latency-ms", "16", "--start-delay-ms", "8"}));
    ASSERT_FALSE(sims.back()->device().empty()) << "simulator " << run + 1;
  }
  std::vector<Captured> captured(kRuns);
  std::vector<std::unique_ptr<QThread>> threads;
  for (int run = 0; run < kRuns; ++run) {
    const std::string device = sims[run]->device();
    threads.emplace_back(QThread::create([&captured, run, device] {
      captured[static_cast<std::size_t>(run)] = capture(device, Flywheel::Aluminum);
    }));
    threads.back()->start();
  }
  for (auto& thread : threads) thread->wait();
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run + 1);
    const Captured& c = captured[static_cast<std::size_t>(run)];
    EXPECT_EQ(outcomeName(c.outcome), outcomeName(RunOutcome::Calculated));
    EXPECT_TRUE(c.messages.empty());
    EXPECT_EQ(c.bytesTaken, 122);
    // The same run as without the adapter: the same rows, the same results.
    EXPECT_EQ(row(c.arrays.rpmRaw, 61), row(reference.rpmRaw, 61));
    EXPECT_EQ(row(c.arrays.ampsRaw, 61), row(reference.ampsRaw, 61));
    EXPECT_EQ(c.arrays.rpmCoefficients, reference.rpmCoefficients);
    EXPECT_EQ(c.arrays.maxPower, reference.maxPower);
    waitForStop(*sims[static_cast<std::size_t>(run)], 1);
    EXPECT_THAT(sims[static_cast<std::size_t>(run)]->log(), ::testing::Not(HasSubstr("(121 within")));
  }
}

struct LostByteCase {
  const char* name;
  int pair;
  const char* byte;  // "rpm" or "amps"
};

void PrintTo(const LostByteCase& c, std::ostream* os) { *os << c.name; }

class DynoLostByteTest : public ::testing::TestWithParam<LostByteCase> {};

// One byte the dyno never sent: the pairs after it are re-paired and the
// results stay those of the same run without the loss.
TEST_P(DynoLostByteTest, ResultsStayThoseOfTheRunWithoutTheLoss) {
  const LostByteCase& lc = GetParam();
  const TestArrays reference = offlineRun(dynosim::SessionOptions{});
  SimulatorProcess sim({"--fault", "dropped-byte", "--fault-pair", QString::number(lc.pair), "--drop",
                        lc.byte, "--latency-ms", "16"});
  ASSERT_FALSE(sim.device().empty());
  Captured c = capture(sim.device(), Flywheel::Aluminum);
  ASSERT_EQ(c.outcome, RunOutcome::Calculated);
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_EQ(c.messages[0].title, "Quorvel SoftWare - Motor Testing");
  EXPECT_THAT(c.messages[0].text, HasSubstr("Some communication was lost during the test."));
  std::cout << lc.name << ": max power " << c.arrays.maxPower << " W (without the loss " << reference.maxPower
            << "), top speed " << c.arrays.maxRpm << " (" << reference.maxRpm << ")\n";
  EXPECT_LT(rel(c.arrays.maxPower, reference.maxPower), 0.01);
  EXPECT_LT(rel(c.arrays.maxRpm, reference.maxRpm), 0.005);
  EXPECT_LT(rel(c.arrays.maxTorque, reference.maxTorque), 0.02);
  EXPECT_LT(std::abs(c.arrays.maxEfficiency - reference.maxEfficiency), 0.01);
  EXPECT_NEAR(c.arrays.rpmAtMaxPower, reference.rpmAtMaxPower, 300);
}

INSTANTIATE_TEST_SUITE_P(Positions, DynoLostByteTest,
                         ::testing::Values(LostByteCase{"start_amps", 2, "amps"},
                                           LostByteCase{"start_rpm", 3, "rpm"},
                                           LostByteCase{"middle_amps", 30, "amps"},
                                           LostByteCase{"end_rpm", 59, "rpm"},
                                           LostByteCase{"end_amps", 60, "amps"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace rotalyx
