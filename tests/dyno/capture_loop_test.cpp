// The capture loop of the builds without an event loop, on a scripted link
// whose waiting read moves a hand-driven clock: every byte is kept, the last
// AMPS byte just after the mark too, and a vanished port ends the run.
#include "dyno/capture_loop.h"

#include <gtest/gtest.h>

#include <map>

#include "support/fake_serial_link.h"

namespace rotalyx {
namespace {

using testing::FakeSerialLink;

class CaptureLoopTest : public ::testing::Test {
 protected:
  CaptureLoopTest() {
    link.configured = "2400,N,8,1";
    chain.reset = [](TestArrays&) {};
    chain.calculate = [this](TestArrays& a) {
      calculatedCount = a.sampleCount;
      return std::vector<Message>{};
    };
  }
  // The dyno's pairs: RPM and AMPS bytes at their times after the start.
  void dynoSends(int pairs, double lastAmpsLate = 0) {
    for (int i = 1; i <= pairs; ++i) {
      bytes.emplace(kStart - 0.10091 + 0.1148 * i, static_cast<uint8_t>(i));
      const double amps = kStart - 0.02551 + 0.1148 * i + (i == pairs ? lastAmpsLate : 0);
      bytes.emplace(amps, static_cast<uint8_t>(200 - i));
    }
  }
  // Waits for the next byte or the time given, as a port's read timeout does.
  std::vector<uint8_t> read(int milliseconds) {
    waits.push_back(milliseconds);
    if (vanishAt > 0 && clock.seconds() >= vanishAt) link.close();
    const double until = clock.seconds() + milliseconds / 1000.0;
    if (bytes.empty() || bytes.begin()->first > until) {
      clock.set(until);
      return {};
    }
    clock.set(bytes.begin()->first);
    std::vector<uint8_t> out;
    while (!bytes.empty() && bytes.begin()->first <= clock.seconds()) {
      out.push_back(bytes.begin()->second);
      bytes.erase(bytes.begin());
    }
    return out;
  }
  RunOutcome capture() {
    TestRun run(link, arrays, chain);
    return captureToEnd(run, link, clock, Flywheel::Steel, [this](int ms) { return read(ms); });
  }

  static constexpr double kStart = 50.0;
  FakeSerialLink link;
  TestArrays arrays;
  ManualClock clock;
  RunChain chain;
  std::multimap<double, uint8_t> bytes;
  std::vector<int> waits;
  double vanishAt = 0;
  int calculatedCount = -1;
};

TEST_F(CaptureLoopTest, AWholeRunKeepsEveryByteAndTheLastAmpsByteAfterTheMark) {
  clock.set(kStart);
  dynoSends(61, 0.03);  // the 61st AMPS byte comes 3 ms after the 7 seconds
  EXPECT_EQ(capture(), RunOutcome::Calculated);
  EXPECT_EQ(calculatedCount, 61);
  EXPECT_EQ(arrays.rpmRaw[61], 61);
  EXPECT_EQ(arrays.ampsRaw[61], 139);
  EXPECT_EQ(arrays.ampsRaw[1], 199);
  for (int w : waits) {
    EXPECT_GE(w, 1);
    EXPECT_LE(w, kCaptureTickMilliseconds);
  }
  EXPECT_LT(clock.seconds(), kStart + 7.0 + TestRun::kDrainSeconds + 0.01) << "the loop ended on time";
  ASSERT_EQ(link.writes.size(), 2u);
  EXPECT_EQ(link.writes[1], std::vector<uint8_t>(TestRun::kStopByteCount, 0x00)) << "the dyno was stopped";
}

TEST_F(CaptureLoopTest, ADynoThatSendsNothingIsNoDataAfterASecond) {
  clock.set(kStart);
  EXPECT_EQ(capture(), RunOutcome::NoData);
  EXPECT_NEAR(clock.seconds(), kStart + TestRun::kNoDataSeconds, 0.06);
}

TEST_F(CaptureLoopTest, APortThatGoesAwayMidRunIsACommunicationsError) {
  clock.set(kStart);
  dynoSends(61);
  vanishAt = kStart + 3.0;
  EXPECT_EQ(capture(), RunOutcome::CommError);
  EXPECT_LT(clock.seconds(), kStart + 3.2);
  EXPECT_EQ(calculatedCount, -1);
}

}  // namespace
}  // namespace rotalyx
