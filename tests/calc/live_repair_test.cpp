#include "calc/live_repair.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(CheckLostCommunication, SwapsRowsReadOutOfStep) {
  TestArrays a = withRpm({60, 58, 55, 40, 30, 20}, {10, 20, 30, 50, 70, 90});
  a.rpmRaw[0] = 3;
  auto messages = RepairLiveRun(a);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Quorvel SoftWare - Motor Testing");
  EXPECT_EQ(messages[0].text,
            "These data may not be accurate.  Some communication was lost during the test.\n\n"
            "The results will be calculated when you click the Okay button.\n\n"
            "BE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.");
  EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
  EXPECT_EQ(rpmRow(a), (std::vector<int16_t>{10, 20, 30, 50, 70, 90}));
  EXPECT_EQ(a.ampsRaw[1], 60);
  EXPECT_EQ(a.ampsRaw[0], 3);  // index 0 takes part in the swap
  EXPECT_EQ(a.rpmRaw[0], 0);

  TestArrays rising = withRpm({10, 20, 30, 30, 30, 30});
  EXPECT_TRUE(RepairLiveRun(rising).empty());
  EXPECT_EQ(rising.rpmRaw[1], 10);
  TestArrays flat = withRpm({30, 30, 30, 30});
  EXPECT_FALSE(CheckLostCommunication(flat));  // equal averages: not out of step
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
