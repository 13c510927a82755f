#include "calc/live_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calc/chains.h"
#include "support/sample_runs.h"

namespace rotalyx {
namespace {

TestArrays withRpm(const std::vector<int16_t>& rpm, const std::vector<int16_t>& amps = {}) {
  TestArrays a;
  a.sampleCount = static_cast<int16_t>(rpm.size());
  for (std::size_t i = 0; i < rpm.size(); ++i) {
    a.rpmRaw[i + 1] = rpm[i];
    a.ampsRaw[i + 1] = i < amps.size() ? amps[i] : 30;
  }
  return a;
}

std::vector<int16_t> rpmRow(const TestArrays& a) {
  return std::vector<int16_t>(a.rpmRaw.begin() + 1, a.rpmRaw.begin() + 1 + a.sampleCount);
}

TEST(RepairSpikes, ReplacesSingleJumps) {
  struct Case {
    std::vector<int16_t> in, out;
  } cases[] = {
      {{40, 80, 100, 160, 120, 122}, {40, 80, 100, 110, 120, 122}},  // mean of the neighbours
      {{40, 80, 100, 160, 101, 102}, {40, 80, 100, 100, 101, 102}},  // Int(100.5) = 100
      {{40, 80, 100, 160, 159, 120}, {40, 80, 100, 100, 110, 120}},  // next within 1: previous value
      {{40, 80, 100, 105, 170}, {40, 80, 100, 105, 105}},            // jump in the last pair
      {{40, 80, 100, 150}, {40, 80, 100, 150}},                      // 50 is no spike
      // Each step sees the repaired value: a lasting jump stays held down.
      {{40, 80, 100, 160, 161, 162}, {40, 80, 100, 100, 100, 100}},
  };
  for (auto& c : cases) {
    TestArrays a = withRpm(c.in);
    RepairSpikes(a);
    EXPECT_EQ(rpmRow(a), c.out);
  }
  // The first pair is compared with rpmRaw[0] (0): a start above 50 is a spike.
  TestArrays a = withRpm({70, 72, 74});
  RepairSpikes(a);
  EXPECT_EQ(rpmRow(a), (std::vector<int16_t>{36, 72, 74}));
}

// The bytes of a run as the dyno sends them, with the bytes at `lost` (0-based
// stream positions) left out, taken in order into pairs as the capture does.
TestArrays captureWithout(const TestArrays& clean, std::vector<int> lost, int extra = -1) {
  std::vector<int16_t> stream;
  for (int i = 1; i <= clean.sampleCount; ++i) {
    stream.push_back(clean.rpmRaw[i]);
    stream.push_back(clean.ampsRaw[i]);
  }
  std::sort(lost.rbegin(), lost.rend());
  for (int at : lost) stream.erase(stream.begin() + at);
  if (extra >= 0) stream.push_back(static_cast<int16_t>(extra));  // the next pair's RPM byte
  TestArrays a = clean;
  a.rpmRaw.fill(0);
  a.ampsRaw.fill(0);
  a.sampleCount = 0;
  for (std::size_t b = 0; b < stream.size(); ++b) {
    if (b % 2 == 0) {
      ++a.sampleCount;
      a.rpmRaw[a.sampleCount] = stream[b];
    } else {
      a.ampsRaw[a.sampleCount] = stream[b];
    }
  }
  return a;
}

std::vector<int16_t> ampsRow(const TestArrays& a) {
  return std::vector<int16_t>(a.ampsRaw.begin() + 1, a.ampsRaw.begin() + 1 + a.sampleCount);
}

TEST(CheckLostCommunication, OneLostByteAnywhereIsFoundAndThePairsAreRestored) {
  const TestArrays clean = testing::simulatedRun();
  struct Case {
    int pair;
    bool rpmLost;
  } cases[] = {{1, true},  {1, false},  {2, false}, {5, true},   {8, false}, {20, false},
               {31, true}, {45, false}, {58, true}, {59, false}, {60, true}, {60, false}};
  for (const Case& c : cases) {
    for (int extra : {-1, 110}) {
      SCOPED_TRACE(::testing::Message() << "pair " << c.pair << (c.rpmLost ? " RPM" : " AMPS") << " lost"
                                        << (extra >= 0 ? ", next byte captured" : ""));
      TestArrays a = captureWithout(clean, {2 * (c.pair - 1) + (c.rpmLost ? 0 : 1)}, extra);
      ASSERT_EQ(FindLostByte(a), (LostByte{c.pair, c.rpmLost}));
      auto messages = RepairLiveRun(a);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, "Quorvel SoftWare - Motor Testing");
      EXPECT_EQ(messages[0].text,
                "These data may not be accurate.  Some communication was lost during the test.\n\n"
                "The results will be calculated when you click the Okay button.\n\n"
                "BE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.");
      EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
      // Every pair in its place on the time base; only the lost byte is
      // taken from its neighbours.
      ASSERT_EQ(a.sampleCount, clean.sampleCount);
      TestArrays expected = clean;
      (c.rpmLost ? expected.rpmRaw : expected.ampsRaw)[c.pair] = (c.rpmLost ? a.rpmRaw : a.ampsRaw)[c.pair];
      RepairSpikes(expected);
      EXPECT_EQ(rpmRow(a), rpmRow(expected));
      EXPECT_EQ(ampsRow(a), ampsRow(expected));
      const auto& row = c.rpmLost ? clean.rpmRaw : clean.ampsRaw;
      EXPECT_NEAR((c.rpmLost ? a.rpmRaw : a.ampsRaw)[c.pair], row[c.pair], c.pair <= 5 ? 12 : 2);
    }
  }
}

TEST(CheckLostCommunication, ALostByteInTheLastPairDropsOnlyThatPair) {
  const TestArrays clean = testing::simulatedRun();
  // Its RPM byte lost: the last AMPS byte has no speed to go with.
  TestArrays a = captureWithout(clean, {2 * 60});
  EXPECT_TRUE(CheckLostCommunication(a));
  EXPECT_EQ(a.sampleCount, 60);
  EXPECT_EQ(rpmRow(a), std::vector<int16_t>(clean.rpmRaw.begin() + 1, clean.rpmRaw.begin() + 61));
  EXPECT_EQ(a.rpmRaw[61], 0);
  // Its AMPS byte lost: an incomplete last pair, which the chain completes.
  TestArrays b = captureWithout(clean, {2 * 60 + 1});
  EXPECT_FALSE(CheckLostCommunication(b));
  EXPECT_EQ(b.sampleCount, 61);
}

TEST(CheckLostCommunication, ResultsAfterARepairAreThoseOfTheRunWithoutTheLoss) {
  TestArrays clean = testing::simulatedRun();
  TestArrays reference = clean;
  RepairLiveRun(reference);
  RunLiveChain(reference);
  // Where the rows cross (pair 9 here) a lost RPM byte and the AMPS byte
  // before it explain the rows equally well; either repair gives the same
  // results.
  for (int lost : {3, 16, 41, 118}) {
    SCOPED_TRACE(lost);
    TestArrays a = captureWithout(clean, {lost});
    EXPECT_EQ(RepairLiveRun(a).size(), 1u);
    RunLiveChain(a);
    EXPECT_NEAR(a.maxPower, reference.maxPower, 0.01 * reference.maxPower);
    EXPECT_NEAR(a.maxRpm, reference.maxRpm, 0.005 * reference.maxRpm);
    EXPECT_NEAR(a.maxTorque, reference.maxTorque, 0.02 * reference.maxTorque);
    EXPECT_NEAR(a.maxEfficiency, reference.maxEfficiency, 0.01);
  }
}

TEST(CheckLostCommunication, RunsInStepAreLeftAlone) {
  TestArrays spiked = testing::simulatedRun();
  spiked.rpmRaw[30] = static_cast<int16_t>(spiked.rpmRaw[30] + 80);
  TestArrays slow = testing::simulatedRun(61, 40, 30);  // a weak motor: rows close together
  TestArrays flat = withRpm({30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30});
  TestArrays shortRun = testing::simulatedRun(12);
  for (TestArrays* a : {&spiked, &slow, &flat, &shortRun}) {
    TestArrays before = *a;
    EXPECT_FALSE(FindLostByte(*a));
    EXPECT_FALSE(CheckLostCommunication(*a));
    EXPECT_EQ(rpmRow(*a), rpmRow(before));
    EXPECT_EQ(ampsRow(*a), ampsRow(before));
  }
  // A lost byte in the weak motor's run is still found.
  TestArrays slowLost = captureWithout(slow, {2 * 25 + 1});
  EXPECT_EQ(FindLostByte(slowLost), (LostByte{26, false}));
}

TEST(CheckLostCommunication, TinyRunsDoNotReadOutsideTheRows) {
  for (int n : {0, 1, 2, 75}) {
    TestArrays a;
    a.sampleCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) a.rpmRaw[i] = static_cast<int16_t>(200 - 2 * i);
    RepairLiveRun(a);
    EXPECT_EQ(a.sampleCount, n);
  }
  TestArrays over;
  over.sampleCount = 300;  // more than the rows hold: treated as 75
  RepairLiveRun(over);
}

}  // namespace
}  // namespace rotalyx
