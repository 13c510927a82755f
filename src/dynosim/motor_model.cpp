#include "dynosim/motor_model.h"

#include <cmath>

namespace rotalyx::dynosim {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

MotorModel::MotorModel(const MotorParams& p) : p_(p) {
  ke_ = 60.0 / (2 * kPi * p.kvRpmPerVolt);
  wEnd_ = (p.supplyVolts - p.noLoadAmps * p.windingOhms) / ke_;
  double j = p.flywheelGcm2 * 1e-7;  // g cm^2 -> kg m^2
  tau_ = j * p.windingOhms / (ke_ * ke_);
}

double MotorModel::rpm(double t) const {
  if (t <= 0) return 0;
  return wEnd_ * (1 - std::exp(-t / tau_)) * 60 / (2 * kPi);
}

double MotorModel::amps(double t) const {
  double w = rpm(t) * 2 * kPi / 60;
  return (p_.supplyVolts - ke_ * w) / p_.windingOhms;
}

double MotorModel::topRpm() const { return wEnd_ * 60 / (2 * kPi); }
double MotorModel::stallAmps() const { return p_.supplyVolts / p_.windingOhms; }

ModelPoint MotorModel::at(double t) const {
  ModelPoint m;
  m.t = t;
  m.rpm = rpm(t);
  m.amps = amps(t);
  m.torqueNm = ke_ * (m.amps - p_.noLoadAmps);
  m.powerW = m.torqueNm * m.rpm * 2 * kPi / 60;
  m.efficiency = m.amps > 0 ? m.powerW / (p_.supplyVolts * m.amps) : 0;
  return m;
}

std::vector<ModelPoint> MotorModel::grid(double runSeconds) const {
  std::vector<ModelPoint> out;
  int n = static_cast<int>(std::lround(runSeconds * 10));
  for (int k = 1; k <= n; ++k) out.push_back(at(k / 10.0));
  return out;
}

MotorModel::Summary MotorModel::summary(double runSeconds) const {
  Summary s;
  for (const ModelPoint& m : grid(runSeconds)) {
    if (m.powerW > s.maxPowerW) {
      s.maxPowerW = m.powerW;
      s.rpmAtMaxPower = m.rpm;
      s.timeAtMaxPower = m.t;
    }
    if (m.rpm > s.maxRpm) s.maxRpm = m.rpm;
    if (m.torqueNm > s.maxTorqueNm) s.maxTorqueNm = m.torqueNm;
    if (m.efficiency > s.maxEfficiency) {
      s.maxEfficiency = m.efficiency;
      s.rpmAtMaxEfficiency = m.rpm;
    }
  }
  return s;
}

}  // namespace rotalyx::dynosim
