// The simulated dyno's protocol and motor model, without a device.
#include "dynosim/dyno_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dynosim/motor_model.h"
#include "dynosim/serial_line.h"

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
  double kv = 6000 * 2 * std::numbers::pi / 60;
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

TEST(MotorModel, ABatterysResistanceSagsTheSupplyAndJoinsTheCircuit) {
  MotorParams p;
  p.batteryOhms = 0.02;
  MotorModel m{p};
  EXPECT_NEAR(m.amps(0), 5.0 / 0.10, 1e-9);
  EXPECT_NEAR(m.topRpm(), 6000 * (5 - 3 * 0.10), 1e-6);
  EXPECT_NEAR(m.terminalVolts(0), 5.0 - 50 * 0.02, 1e-9);  // 4 V at the start
  EXPECT_GT(m.terminalVolts(7.0), m.terminalVolts(0.5));   // it recovers as the current falls
  // The true figures: the circuit's closed forms, (V - I0 R)^2 / 4R and
  // (1 - sqrt(I0 R / V))^2, at any voltage.
  for (double v : {5.0, 7.2}) {
    TrueFigures f = m.trueFigures(v);
    EXPECT_NEAR(f.maxPowerW, (v - 0.3) * (v - 0.3) / 0.4, 1e-6) << v;
    EXPECT_NEAR(f.rpmAtMaxPower, 6000 * (v - 0.3) / 2, 1e-3) << v;
    EXPECT_NEAR(f.topRpm, 6000 * (v - 0.3), 1e-6) << v;
    EXPECT_NEAR(f.maxEfficiency, std::pow(1 - std::sqrt(0.3 / v), 2), 1e-9) << v;
    EXPECT_NEAR(f.rpmAtMaxEfficiency, 6000 * (v - std::sqrt(3 * v / 0.1) * 0.1), 1e-2) << v;
  }
  // A run that ends before full speed: the 0.1 s grid misses the top speed.
  p.flywheelGcm2 = kSteelGcm2;
  p.kvRpmPerVolt = 12000;
  EXPECT_LT(MotorModel{p}.summary().maxRpm, 0.95 * MotorModel{p}.trueFigures(5.0).topRpm);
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

TEST(SerialLine, BytesTakeTheirWireTimeAndLeaveTheAdapterOnItsTimer) {
  SerialLine wire(LineOptions{true, 0, 0});
  wire.send(1, 10.0);
  wire.send(2, 10.0);  // waits for the first to be off the wire
  EXPECT_NEAR(wire.nextDelivery(), 10.0 + kByteSeconds, 1e-12);
  EXPECT_EQ(wire.delivered(10.0 + kByteSeconds), (std::vector<uint8_t>{1}));
  EXPECT_EQ(wire.delivered(10.0 + 2 * kByteSeconds), (std::vector<uint8_t>{2}));

  SerialLine adapter(LineOptions{false, 0.016, 0});
  adapter.send(7, 1.000);  // received at 1.00417, handed over at 1.008 (the 16 ms grid)
  adapter.send(8, 1.001);  // received at 1.00833: 1.016
  adapter.send(9, 1.020);  // received at 1.02417: 1.032
  EXPECT_TRUE(adapter.delivered(1.0079).empty());
  EXPECT_EQ(adapter.delivered(1.008), (std::vector<uint8_t>{7}));
  EXPECT_NEAR(adapter.nextDelivery(), 1.024, 1e-12);
  EXPECT_EQ(adapter.delivered(1.03), (std::vector<uint8_t>{8}));
  EXPECT_EQ(adapter.flush(), (std::vector<uint8_t>{9}));
  EXPECT_TRUE(std::isinf(adapter.nextDelivery()));
}

TEST(DynoSession, ARealLinkDelaysTheBytesButLosesNone) {
  SessionOptions plain;
  plain.noiseUnits = 0;
  SessionOptions real = plain;
  real.line = LineOptions{true, 0.016, 0.008};
  DynoSession a(plain), b(real);
  std::vector<uint8_t> direct = runFor(a, 7.0);
  std::vector<uint8_t> early = runFor(b, 7.0);
  EXPECT_LT(early.size(), direct.size());  // the last AMPS byte is still on its way at 7 s
  std::vector<uint8_t> rest = b.due(50.0 + 7.0 + 0.05);
  early.insert(early.end(), rest.begin(), rest.end());
  ASSERT_GE(early.size(), direct.size());
  EXPECT_EQ(std::vector<uint8_t>(early.begin(), early.begin() + 122), direct);
  EXPECT_EQ(b.bytesSentInRunWindow(), 122);
  // The first RPM byte: the start byte's wire time, the start delay, the
  // dyno's offset and its own wire time, then the next tick of the timer.
  DynoSession c(real);
  const uint8_t start = 0x01;
  c.received(&start, 1, 0.0);
  double sentAt = kByteSeconds + 0.008 + kRpmOffset + kPairSeconds;
  EXPECT_NEAR(c.nextDue(), sentAt, 1e-9);  // first the dyno sends it
  EXPECT_TRUE(c.due(sentAt + 1e-9).empty());
  EXPECT_NEAR(c.nextDue(), std::ceil((sentAt + kByteSeconds) / 0.016) * 0.016, 1e-9);
}

TEST(DynoSession, TheDroppedByteCanBeAnyByteOfAnyPair) {
  SessionOptions o;
  o.noiseUnits = 0;
  auto normal = [&] {
    DynoSession s(o);
    return runFor(s, 7.0);
  }();
  o.fault = Fault::DroppedByte;
  for (int pair : {1, 33, 61}) {
    for (bool rpm : {true, false}) {
      o.faultPair = pair;
      o.dropRpm = rpm;
      DynoSession s(o);
      std::vector<uint8_t> expected = normal;
      expected.erase(expected.begin() + 2 * (pair - 1) + (rpm ? 0 : 1));
      EXPECT_EQ(runFor(s, 7.0), expected) << pair << (rpm ? " rpm" : " amps");
    }
  }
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
