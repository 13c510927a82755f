#include "motor/motor_model.h"

#include <algorithm>
#include <cmath>

namespace rotalyx::motor {

double backEmfConstant(double kv) { return 60.0 / (2 * kPi * kv); }

double inertiaKgM2(double flywheelGcm2) { return flywheelGcm2 * 1e-7; }

double SpinUp::topRpm() const { return c.kv * (supply - c.noLoadCurrent * c.resistance); }

double SpinUp::timeConstant() const {
  const double ke = backEmfConstant(c.kv);
  return inertia * c.resistance / (ke * ke);
}

double SpinUp::rpm(double t) const {
  if (t <= 0) return 0;
  return topRpm() * -std::expm1(-t / timeConstant());
}

double SpinUp::amps(double t) const {
  const double decay = t <= 0 ? 1.0 : std::exp(-t / timeConstant());
  return c.noLoadCurrent + (supply / c.resistance - c.noLoadCurrent) * decay;
}

ModelPoint pointAt(const MotorConstants& c, double voltage, double rpm) {
  const double ke = backEmfConstant(c.kv);
  const double w = rpm * 2 * kPi / 60;
  ModelPoint p;
  p.rpm = rpm;
  p.amps = (voltage - ke * w) / c.resistance;
  p.torqueNm = ke * (p.amps - c.noLoadCurrent);
  p.powerW = p.torqueNm * w;
  p.efficiency = p.amps > 0 && p.powerW > 0 ? p.powerW / (voltage * p.amps) : 0;
  return p;
}

ModelFigures figuresAt(const MotorConstants& c, double voltage) {
  ModelFigures f;
  const double drive = voltage - c.noLoadCurrent * c.resistance;  // volts left to turn
  if (c.kv <= 0 || c.resistance <= 0 || drive <= 0) return f;
  f.stallCurrent = voltage / c.resistance;
  f.topSpeed = c.kv * drive;
  // Shaft power (drive - ke w) ke w / R peaks at half the top speed.
  f.maxPower = drive * drive / (4 * c.resistance);
  f.rpmAtMaxPower = f.topSpeed / 2;
  // (1 - I0 / I)(1 - I R / V) peaks where I = sqrt(I0 V / R).
  const double ratio = std::sqrt(std::max(0.0, c.noLoadCurrent * c.resistance / voltage));
  f.maxEfficiency = (1 - ratio) * (1 - ratio);
  const double current = std::sqrt(std::max(0.0, c.noLoadCurrent * voltage / c.resistance));
  f.rpmAtMaxEfficiency = c.kv * (voltage - current * c.resistance);
  return f;
}

std::vector<ModelPoint> curvesAt(const MotorConstants& c, double voltage, int points) {
  std::vector<ModelPoint> out;
  const double top = figuresAt(c, voltage).topSpeed;
  if (points < 2 || top <= 0) return out;
  out.reserve(static_cast<size_t>(points));
  for (int i = 0; i < points; ++i) out.push_back(pointAt(c, voltage, top * i / (points - 1)));
  return out;
}

}  // namespace rotalyx::motor
