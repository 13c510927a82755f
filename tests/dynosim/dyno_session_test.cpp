// The simulated dyno's protocol and motor model, without a device.
#include "dynosim/dyno_session.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dynosim/motor_model.h"

namespace rotalyx::dynosim {
namespace {

std::vector<uint8_t> runFor(DynoSession& s, double seconds, double t0 = 50.0) {
  const uint8_t start = 0x01;
  s.received(&start, 1, t0);
  return s.due(t0 + seconds);
}

TEST(MotorModel, SpinsUpLikeAFirstOrderSystem) {
  MotorModel m{MotorParams{}};
  // w_end = Kv (V - I0 R), tau = J R Kv^2 (SI units).
  EXPECT_NEAR(m.topRpm(), 6000 * (5 - 3 * 0.08), 1e-6);
  double kv = 6000 * 2 * M_PI / 60;
  EXPECT_NEAR(m.timeConstant(), 432.1395e-7 * 0.08 * kv * kv, 1e-9);
  EXPECT_NEAR(m.rpm(m.timeConstant()), m.topRpm() * (1 - std::exp(-1.0)), 1e-6);
  EXPECT_NEAR(m.amps(0), 62.5, 1e-9);
  // Maximum output power of a DC motor at half its top speed: (V - I0 R)^2 / 4R.
  double pMax = 0;
  for (double t = 0.001; t < 7; t += 0.001) pMax = std::max(pMax, m.at(t).powerW);
  EXPECT_NEAR(pMax, 4.76 * 4.76 / 0.32, 0.01);
  EXPECT_LE(m.summary().maxPowerW, pMax);
  EXPECT_NEAR(m.summary().maxRpm, m.rpm(7.0), 1e-9);
}

TEST(DynoSession, SendsPairsOnTheDynoTimeBaseAndStopsOnTheStopBytes) {
  SessionOptions o;
  o.noiseUnits = 0;
  DynoSession s(o);
  EXPECT_TRUE(std::isinf(s.nextDue()));
  EXPECT_TRUE(s.due(100).empty());  // nothing before the start byte

  std::vector<uint8_t> bytes = runFor(s, 7.0);
  EXPECT_EQ(bytes.size(), 122u);  // 61 pairs; pair 62's RPM byte is due at 7.0167 s
  MotorModel m{o.motor};
  EXPECT_EQ(bytes[0], std::lround(m.rpm(0.01389) / 234.375));
  EXPECT_EQ(bytes[1], std::lround(m.amps(0.08929) * 255 / 151));
  EXPECT_EQ(bytes[120], std::lround(m.rpm(6.90189) / 234.375));
  EXPECT_NEAR(s.nextDue(), 50.0 + 7.01669, 1e-9);

  std::vector<uint8_t> stop(99, 0x00);
  s.received(stop.data(), stop.size(), 57.0);
  EXPECT_TRUE(s.running());
  const uint8_t zero = 0;
  s.received(&zero, 1, 57.0);
  EXPECT_FALSE(s.running());
  EXPECT_TRUE(s.due(60).empty());

  // A second run is the same run again (the noise restarts from its seed).
  DynoSession noisy(SessionOptions{});
  std::vector<uint8_t> first = runFor(noisy, 7.0);
  std::vector<uint8_t> zeros(100, 0);
  noisy.received(zeros.data(), zeros.size(), 58);
  EXPECT_EQ(runFor(noisy, 7.0, 60.0), first);
  EXPECT_EQ(noisy.runs(), 2);
}

TEST(DynoSession, FaultsBendTheStream) {
  auto stream = [](Fault f) {
    SessionOptions o;
    o.noiseUnits = 0;
    o.fault = f;
    DynoSession s(o);
    std::vector<uint8_t> bytes = runFor(s, 7.0);
    return std::make_pair(bytes, s.unplugRequested());
  };
  auto normal = stream(Fault::None).first;
  auto dropped = stream(Fault::DroppedByte).first;
  ASSERT_EQ(dropped.size(), normal.size() - 1);
  EXPECT_EQ(dropped[2 * kDroppedAmpsPair - 1], normal[2 * kDroppedAmpsPair]);  // the next RPM byte moves up

  auto spike = stream(Fault::Spike).first;
  EXPECT_EQ(spike[2 * (kSpikePair - 1)], std::min(255, normal[2 * (kSpikePair - 1)] + kSpikeUnits));

  auto dirty = stream(Fault::DirtyEyes).first;
  EXPECT_NE(dirty[2 * (kDirtyEyesFromPair - 2)], 0);
  EXPECT_EQ(dirty[2 * (kDirtyEyesFromPair - 1)], 0);
  EXPECT_EQ(dirty[2 * (kDirtyEyesFromPair - 1) + 1], 0);

  EXPECT_EQ(stream(Fault::NoAmps).first.size(), 1u);
  EXPECT_TRUE(stream(Fault::Silent).first.empty());
  EXPECT_GT(stream(Fault::Flood).first.size(), 2u * 75);

  auto [unplugged, pulled] = stream(Fault::Unplug);
  EXPECT_TRUE(pulled);
  EXPECT_EQ(unplugged.size(), 2u * kUnplugAfterPair);

  auto frozen = stream(Fault::Freeze).first;
  ASSERT_EQ(frozen.size(), 2u * kFreezeAfterPair);
  EXPECT_TRUE(std::equal(frozen.begin(), frozen.end(), normal.begin()));
}

TEST(DynoSession, FaultNamesRoundTrip) {
  for (const char* n :
       {"dropped-byte", "spike", "dirty-eyes", "no-amps", "silent", "flood", "unplug", "freeze"}) {
    auto f = parseFault(n);
    ASSERT_TRUE(f) << n;
    EXPECT_EQ(faultName(*f), n);
  }
  EXPECT_FALSE(parseFault("wobble"));
}

}  // namespace
}  // namespace rotalyx::dynosim
