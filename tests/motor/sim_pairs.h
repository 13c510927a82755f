#pragma once
// Sample pairs from the simulated dyno's own session (its motor, noise and
// faults), taken in order as the capture takes them, for a 7-second run.

#include <vector>

#include "dynosim/dyno_session.h"
#include "motor/motor_fit.h"

namespace rotalyx::motor::testing {

inline std::vector<RawPair> simulatedPairs(const dynosim::SessionOptions& o) {
  dynosim::DynoSession session(o);
  const uint8_t start = 0x01;
  session.received(&start, 1, 0.0);
  std::vector<uint8_t> bytes = session.due(dynosim::kRunWindowSeconds);
  std::vector<RawPair> pairs;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 2 == 0)
      pairs.push_back({bytes[i], 0});
    else
      pairs.back().amps = bytes[i];
  }
  return pairs;
}

inline dynosim::SessionOptions motorRun(double kv, double ohms, double noLoad, double flywheel,
                                        unsigned seed = 1148, double noise = 0.3, double supply = 5.0) {
  dynosim::SessionOptions o;
  o.motor.kvRpmPerVolt = kv;
  o.motor.windingOhms = ohms;
  o.motor.noLoadAmps = noLoad;
  o.motor.flywheelGcm2 = flywheel;
  o.motor.supplyVolts = supply;
  o.noiseUnits = noise;
  o.seed = seed;
  return o;
}

}  // namespace rotalyx::motor::testing
