// The test run's capture: byte order, the checks that end a run, the live
// display and each outcome with its message, on a scripted link and clock.
#include "dyno/run_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/clock.h"
#include "dyno/dyno_messages.h"
#include "support/fake_serial_link.h"

namespace rotalyx {
namespace {

using ::testing::ElementsAre;
using testing::FakeSerialLink;

const std::vector<uint8_t> kStop(100, 0x00);

// The dyno's time base: pair i's RPM byte and AMPS byte, seconds after start.
double rpmAt(int i) { return -0.10091 + 0.1148 * i; }
double ampsAt(int i) { return -0.02551 + 0.1148 * i; }

class TestRunTest : public ::testing::Test {
 protected:
  TestRunTest() {
    link.configured = "2400,N,8,1";
    link.setPortNumber(2);
    chain.reset = [this](TestArrays&) { ++resets; };
    chain.calculate = [this](TestArrays& a) {
      ++calculations;
      seenCount = a.sampleCount;
      return std::vector<Message>{};
    };
  }

  TestRun& start(Flywheel f = Flywheel::Aluminum) {
    run = std::make_unique<TestRun>(link, arrays, chain);
    clock.set(100.0);
    run->start(f, clock);
    return *run;
  }
  // Pair i arrives byte by byte at its time on the dyno's time base.
  void pair(int i, uint8_t rpm, uint8_t amps) {
    clock.set(100.0 + rpmAt(i));
    run->bytesArrived({rpm}, clock.seconds());
    clock.set(100.0 + ampsAt(i));
    run->bytesArrived({amps}, clock.seconds());
  }
  void rampTo(int last, int from = 1) {
    for (int i = from; i <= last; ++i) pair(i, static_cast<uint8_t>(2 * i), static_cast<uint8_t>(100 - i));
  }
  void tickAt(double t) {
    clock.set(100.0 + t);
    run->tick(clock.seconds());
  }

  FakeSerialLink link;
  TestArrays arrays;
  ManualClock clock;
  RunChain chain;
  std::unique_ptr<TestRun> run;
  int resets = 0, calculations = 0, seenCount = -1;
};

TEST_F(TestRunTest, FullRunIsCalculatedAndStopsTheDyno) {
  arrays.rpmRaw[70] = 99;  // remains of an earlier, longer run
  start(Flywheel::Steel);
  ASSERT_TRUE(run->running());
  EXPECT_EQ(resets, 1);
  EXPECT_FLOAT_EQ(arrays.flywheelFactor, 914.5809f);
  EXPECT_TRUE(arrays.liveRun);
  ASSERT_EQ(link.writes.size(), 1u);
  EXPECT_THAT(link.writes[0], ElementsAre(0x01));

  rampTo(61);
  EXPECT_TRUE(run->running());
  tickAt(7.0);
  EXPECT_FALSE(run->running());
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(seenCount, 61);
  EXPECT_EQ(arrays.rpmRaw[61], 122);
  EXPECT_EQ(arrays.ampsRaw[61], 39);
  EXPECT_EQ(arrays.rpmRaw[70], 0);
  EXPECT_TRUE(run->messages().empty());
  EXPECT_EQ(run->routeTarget(), RouteTarget::ShowMotorDataMenu);
  ASSERT_EQ(link.writes.size(), 2u);
  EXPECT_EQ(link.writes[1], kStop);
  EXPECT_FALSE(link.isOpen());
}

TEST_F(TestRunTest, EveryByteWaitingAtOneReadIsKeptInOrder) {
  start();
  clock.set(100.5);
  run->bytesArrived({10, 50, 12, 51, 14}, clock.seconds());
  EXPECT_EQ(arrays.sampleCount, 3);
  EXPECT_EQ(arrays.rpmRaw[1], 10);
  EXPECT_EQ(arrays.ampsRaw[1], 50);
  EXPECT_EQ(arrays.rpmRaw[2], 12);
  EXPECT_EQ(arrays.ampsRaw[2], 51);
  EXPECT_EQ(arrays.rpmRaw[3], 14);
  run->bytesArrived({52}, clock.seconds());
  EXPECT_EQ(arrays.ampsRaw[3], 52);
  EXPECT_EQ(run->bytesTaken(), 6);
}

TEST_F(TestRunTest, StaleBytesBeforeTheStartAreThrownAway) {
  link.waiting = {7, 7, 7};
  start();
  EXPECT_TRUE(link.waiting.empty());
  EXPECT_EQ(arrays.sampleCount, 0);
}

TEST_F(TestRunTest, OnlyRpmBytesInTheFirstSecondIsNoData) {
  start();
  clock.set(100.02);
  run->bytesArrived({12}, clock.seconds());
  tickAt(0.95);
  EXPECT_TRUE(run->running());
  tickAt(1.01);
  EXPECT_FALSE(run->running());
  EXPECT_EQ(run->outcome(), RunOutcome::NoData);
  EXPECT_EQ(arrays.sampleCount, 1);
  EXPECT_EQ(calculations, 0);
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_EQ(run->messages()[0].title, "No Data From Dyno");
  EXPECT_EQ(run->messages()[0].text,
            "No Data is being received from the dyno.\nCheck that it is plugged in and turned on.");
  EXPECT_EQ(run->messages()[0].icon, MessageIcon::Critical);
  EXPECT_EQ(run->routeTarget(), RouteTarget::OpeningScreen);
  EXPECT_EQ(link.writes.back(), kStop);
}

TEST_F(TestRunTest, ZeroPairEndsTheRunFromTheEighthPairOn) {
  struct Case {
    int zeroPair;
    bool ends;
  };
  for (Case c : {Case{7, false}, Case{8, true}, Case{20, true}}) {
    SCOPED_TRACE(c.zeroPair);
    link.writes.clear();
    start();
    rampTo(c.zeroPair - 1);
    pair(c.zeroPair, 0, 0);
    EXPECT_EQ(run->running(), !c.ends);
    if (!c.ends) {
      rampTo(61, c.zeroPair + 1);
      tickAt(7.0);
      EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
      continue;
    }
    EXPECT_EQ(run->outcome(), RunOutcome::EyesDirty);
    EXPECT_EQ(arrays.sampleCount, c.zeroPair);
    ASSERT_EQ(run->messages().size(), 1u);
    EXPECT_EQ(run->messages()[0].title, "The Rotalyx Machine II says; ");
    EXPECT_EQ(run->messages()[0].text,
              "Error reading data from dyno.\nThis Error may be caused by the 'eyes' being dirty.\n"
              "Please clean the 'eyes' with a Q-Tip or clean, dry cloth.");
    // The zero check sends the stop bytes at once, the stop sends them again.
    ASSERT_EQ(link.writes.size(), 3u);
    EXPECT_EQ(link.writes[1], kStop);
    EXPECT_EQ(link.writes[2], kStop);
    EXPECT_FALSE(link.isOpen());
  }
}

TEST_F(TestRunTest, ZeroRpmWithCurrentIsNoZeroReading) {
  start();
  rampTo(9);
  pair(10, 0, 40);
  EXPECT_TRUE(run->running());
}

TEST_F(TestRunTest, MoreThanSeventyFivePairsIsACommunicationsError) {
  start();
  clock.set(103.0);
  std::vector<uint8_t> flood;
  for (int i = 0; i < 80; ++i) {
    flood.push_back(40);
    flood.push_back(20);
  }
  run->bytesArrived(flood, clock.seconds());
  EXPECT_FALSE(run->running());
  EXPECT_EQ(run->outcome(), RunOutcome::CommError);
  EXPECT_EQ(arrays.sampleCount, 75);
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_EQ(run->messages()[0].title, "Communications Error");
  EXPECT_EQ(run->messages()[0].text,
            "An error has occurred while communicating with the dyno.\nIt should be shutting down now.\n\n"
            "Error #9 has occured.\nSubscript out of range");
  EXPECT_EQ(link.writes.back(), kStop);
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(calculations, 0);
}

TEST_F(TestRunTest, ADynoThatStopsSendingMidRunIsACommunicationsError) {
  start();
  rampTo(26);  // about 3 seconds
  tickAt(ampsAt(26) + 0.9);
  EXPECT_TRUE(run->running()) << "a short gap is no stop";
  tickAt(ampsAt(26) + 1.05);
  EXPECT_FALSE(run->running());
  EXPECT_EQ(run->outcome(), RunOutcome::CommError);
  EXPECT_EQ(calculations, 0) << "nothing is calculated from a run cut short";
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_EQ(run->messages()[0].title, dyno::kCommErrorTitle);
  EXPECT_NE(run->messages()[0].text.find("stopped sending"), std::string::npos);
  EXPECT_EQ(run->routeTarget(), RouteTarget::OpeningScreen);
  EXPECT_EQ(link.writes.back(), kStop);
  EXPECT_FALSE(link.isOpen());
}

TEST_F(TestRunTest, ADynoFallingSilentInTheLastSecondIsACommunicationsErrorToo) {
  // Quiet from 6.5 s on: the run listens past the mark until the quiet has
  // lasted a second, and nothing is calculated from the 56 pairs.
  start();
  rampTo(57);
  tickAt(7.0);
  EXPECT_TRUE(run->running()) << "quiet at the mark: listening on";
  EXPECT_NEAR(run->deadline(), 100.0 + ampsAt(57) + TestRun::kSilenceSeconds, 1e-9);
  tickAt(ampsAt(57) + TestRun::kSilenceSeconds);
  EXPECT_EQ(run->outcome(), RunOutcome::CommError);
  EXPECT_EQ(calculations, 0);
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_NE(run->messages()[0].text.find("stopped sending"), std::string::npos);
  EXPECT_EQ(link.writes.back(), kStop);

  // Quiet at the mark, but heard again within the second: a short gap, as
  // in the middle of a run; the pairs before the mark are calculated.
  start();
  rampTo(57);
  tickAt(7.2);
  clock.set(100.0 + 7.3);
  run->bytesArrived({130}, clock.seconds());
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(seenCount, 57);

  // A normal end (the last byte within a pair's time of the mark) ends at
  // the mark, as before.
  start();
  rampTo(61);
  EXPECT_NEAR(run->deadline(), 100.0 + 7.0, 1e-9);
  tickAt(7.0);
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
}

TEST_F(TestRunTest, VanishedDeviceIsACommunicationsErrorAndTheStopIsAttempted) {
  start();
  rampTo(20);
  link.vanish();
  run->linkFailed({link_error::kReadFailed, "The device was removed or stopped answering"});
  EXPECT_EQ(run->outcome(), RunOutcome::CommError);
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_THAT(run->messages()[0].text,
              ::testing::HasSubstr("Error #8020 has occured.\nThe device was removed or stopped answering"));
  EXPECT_EQ(run->routeTarget(), RouteTarget::OpeningScreen);
  ASSERT_GE(link.events.size(), 2u);
  EXPECT_EQ(link.events[link.events.size() - 2], "write 100");  // attempted
  EXPECT_EQ(link.events.back(), "close");
  EXPECT_FALSE(link.isOpen());
}

TEST_F(TestRunTest, StopThatCannotBeSentIsACommunicationsError) {
  start();
  rampTo(61);
  link.failWrites = true;
  tickAt(7.0);
  EXPECT_EQ(run->outcome(), RunOutcome::CommError);
  EXPECT_THAT(run->messages().at(0).text, ::testing::HasSubstr("Error #8021 has occured."));
  EXPECT_EQ(calculations, 0);
}

TEST_F(TestRunTest, CancelEndsQuietly) {
  start();
  rampTo(10);
  run->cancel();
  EXPECT_EQ(run->outcome(), RunOutcome::Cancelled);
  EXPECT_TRUE(run->messages().empty());
  EXPECT_EQ(run->routeTarget(), RouteTarget::OpeningScreen);
  EXPECT_EQ(link.writes.back(), kStop);
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(calculations, 0);
}

TEST_F(TestRunTest, InvalidPortSettingsAskForThePortSetUp) {
  struct Case {
    std::string settings;
    bool present;
  };
  for (const Case& c : {Case{"9600,N,8,1", true}, Case{"2400,E,8,1", true}, Case{"2400,N,8,1", false}}) {
    SCOPED_TRACE(c.settings);
    link.configured = c.settings;
    if (!c.present) link.present.clear();
    link.writes.clear();
    start();
    EXPECT_FALSE(run->running());
    EXPECT_EQ(run->outcome(), RunOutcome::InvalidPort);
    EXPECT_EQ(run->nextAction(), NextAction::SetPort);
    EXPECT_EQ(run->routeTarget(), RouteTarget::OpeningScreen);
    ASSERT_EQ(run->messages().size(), 1u);
    EXPECT_EQ(run->messages()[0].title, "Invalid Serial Port Selection");
    EXPECT_EQ(run->messages()[0].text,
              "Invalid or No Serial Port Selected.\nPlease allow the program to make the proper selection "
              "for you.");
    EXPECT_TRUE(link.writes.empty());  // no start byte
    EXPECT_FALSE(link.isOpen());
  }
}

TEST_F(TestRunTest, NoFlywheelChoiceSelectsAluminum) {
  arrays.flywheelFactor = 1;
  start(Flywheel::None);
  EXPECT_TRUE(run->aluminumSelected());
  EXPECT_FLOAT_EQ(arrays.flywheelFactor, 432.1395f);
}

TEST_F(TestRunTest, BytesAfterTheEndBelongToNoSample) {
  start();
  rampTo(61);
  clock.set(100.0 + 7.0167);
  run->bytesArrived({200}, clock.seconds());
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(seenCount, 61);
}

TEST_F(TestRunTest, TheLastPairsAmpsByteReadJustAfterTheMarkIsKept) {
  // A USB serial adapter's latency timer hands the last AMPS byte over a
  // few milliseconds after the 7 seconds.
  start();
  rampTo(60);
  clock.set(100.0 + rpmAt(61));
  run->bytesArrived({122}, clock.seconds());
  tickAt(7.0);
  EXPECT_TRUE(run->running());
  EXPECT_NEAR(run->deadline(), 100.0 + 7.0 + TestRun::kDrainSeconds, 1e-9);
  clock.set(100.0 + 7.012);
  run->bytesArrived({39, 123}, clock.seconds());  // the next pair's RPM byte belongs to no sample
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(seenCount, 61);
  EXPECT_EQ(arrays.ampsRaw[61], 39);
  EXPECT_EQ(run->bytesTaken(), 122);
  EXPECT_EQ(link.writes.back(), kStop);
}

TEST_F(TestRunTest, TheWaitForTheLastAmpsByteIsBounded) {
  start();
  rampTo(60);
  clock.set(100.0 + rpmAt(61));
  run->bytesArrived({122}, clock.seconds());
  tickAt(7.0 + TestRun::kDrainSeconds - 0.001);
  EXPECT_TRUE(run->running());
  tickAt(7.0 + TestRun::kDrainSeconds);
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(run->bytesTaken(), 121);
  EXPECT_EQ(seenCount, 61);

  // A byte read after the drain is not taken either.
  start();
  rampTo(60);
  clock.set(100.0 + rpmAt(61));
  run->bytesArrived({122}, clock.seconds());
  clock.set(100.0 + 7.0 + TestRun::kDrainSeconds);
  run->bytesArrived({39}, clock.seconds());
  EXPECT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(run->bytesTaken(), 121);
}

TEST_F(TestRunTest, LiveDisplayShowsCountRpmAndTheLastCompletePairsCurrent) {
  start();
  EXPECT_EQ(run->live().progressMaximum, 7.0);
  pair(1, 10, 255);
  EXPECT_EQ(run->live().count, "");  // from the second pair on
  clock.set(100.0 + rpmAt(2));
  run->bytesArrived({20}, clock.seconds());
  EXPECT_EQ(run->live().count, "2");
  EXPECT_EQ(run->live().rpm, "4705");  // Int(20 * 60000 / 255)
  EXPECT_EQ(run->live().amps, "151");  // 255 shown as 151
  EXPECT_NEAR(run->live().progress, rpmAt(2), 1e-9);

  // A jump of 50 units or more keeps the RPM shown before.
  run->bytesArrived({80}, clock.seconds());
  pair(3, 70, 40);
  EXPECT_EQ(run->live().count, "3");
  EXPECT_EQ(run->live().rpm, "4705");
  pair(4, 71, 40);
  EXPECT_EQ(run->live().rpm, "16705");
  EXPECT_EQ(run->live().amps, "23");  // Int(40 * 151 / 255)

  tickAt(6.999);
  EXPECT_NEAR(run->live().progress, 6.999, 1e-9);
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

// With the program's own chain: the repairs a calculated run gets before
// the curves are built.
class TestRunRepairTest : public ::testing::Test {
 protected:
  // A run of 61 pairs whose RPM row is `rpm` at the given pairs and a steady
  // rise elsewhere.
  TestRun& capture(const std::map<int, uint8_t>& rpm, int pairs = 61) {
    link.configured = "2400,N,8,1";
    run = std::make_unique<TestRun>(link, arrays, liveRunChain());
    clock.set(10.0);
    run->start(Flywheel::Aluminum, clock);
    for (int i = 1; i <= pairs; ++i) {
      auto it = rpm.find(i);
      uint8_t r = it != rpm.end() ? it->second : static_cast<uint8_t>(std::min(120, 20 + 2 * i));
      clock.set(10.0 + ampsAt(i));
      run->bytesArrived({r, static_cast<uint8_t>(90 - i)}, clock.seconds());
    }
    clock.set(17.0);
    run->tick(clock.seconds());
    return *run;
  }
  testing::FakeSerialLink link;
  TestArrays arrays;
  ManualClock clock;
  std::unique_ptr<TestRun> run;
};

TEST_F(TestRunRepairTest, SpikesAreRepairedFromTheirNeighbours) {
  struct Case {
    uint8_t next;
    int16_t repaired;
  };
  // 100 then a jump to 160: followed by 161 it takes 100, followed by 120 it
  // takes Int((100 + 120) / 2) = 110.
  for (Case c : {Case{161, 100}, Case{120, 110}}) {
    SCOPED_TRACE(c.next);
    capture({{20, 100}, {21, 160}, {22, c.next}});
    ASSERT_EQ(run->outcome(), RunOutcome::Calculated);
    EXPECT_EQ(arrays.rpmRaw[21], c.repaired);
    if (c.next == 120) {
      EXPECT_EQ(arrays.rpmRaw[22], 120);  // 161 is itself a jump from the repaired 100
    }
    EXPECT_TRUE(run->messages().empty());
  }
}

TEST_F(TestRunRepairTest, AJumpInTheLastPairTakesThePreviousValue) {
  capture({{61, 200}});
  ASSERT_EQ(run->outcome(), RunOutcome::Calculated);
  EXPECT_EQ(arrays.rpmRaw[61], 120);
}

TEST_F(TestRunRepairTest, PairsReadOutOfStepAreRePairedWithTheWarning) {
  // One byte lost early: from then on the current sits in the RPM row.
  link.configured = "2400,N,8,1";
  run = std::make_unique<TestRun>(link, arrays, liveRunChain());
  clock.set(10.0);
  run->start(Flywheel::Aluminum, clock);
  clock.set(10.5);
  run->bytesArrived({30, 90, /* AMPS of pair 2 lost */ 34}, clock.seconds());
  std::vector<uint8_t> rest;
  for (int i = 3; i <= 62; ++i) {
    rest.push_back(static_cast<uint8_t>(30 + 2 * i));
    rest.push_back(static_cast<uint8_t>(90 - i));  // from pair 3 on taken as RPM
  }
  rest.pop_back();
  clock.set(16.95);  // the rest in one late read, just before the mark
  run->bytesArrived(rest, clock.seconds());
  clock.set(17.0);
  run->tick(clock.seconds());
  ASSERT_EQ(run->outcome(), RunOutcome::Calculated);
  ASSERT_EQ(run->messages().size(), 1u);
  EXPECT_EQ(run->messages()[0].title, "Quorvel SoftWare - Motor Testing");
  EXPECT_EQ(run->messages()[0].text,
            "These data may not be accurate.  Some communication was lost during the test.\n\n"
            "The results will be calculated when you click the Okay button.\n\n"
            "BE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.");
  // Re-paired: pair 40 had been taken as AMPS 40 and RPM 41.
  EXPECT_EQ(arrays.rpmRaw[40], 30 + 2 * 40);
  EXPECT_EQ(arrays.ampsRaw[40], 90 - 40);
  EXPECT_EQ(arrays.rpmRaw[2], 34);
  EXPECT_EQ(arrays.ampsRaw[2], (90 + 87) / 2);  // the lost byte, from its neighbours
}

}  // namespace
}  // namespace rotalyx
