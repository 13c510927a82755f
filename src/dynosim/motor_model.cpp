#include "dynosim/motor_model.h"

#include <cmath>

namespace rotalyx::dynosim {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

MotorModel::MotorModel(const MotorParams& p) : p_(p) {
  ke_ = 60.0 / (2 * kPi * p.kvRpmPerVolt);
  wEnd_ = (p.supplyVolts - p.noLoadAmps * p.circuitOhms()) / ke_;
  double j = p.flywheelGcm2 * 1e-7;  // g cm^2 -> kg m^2
  tau_ = j * p.circuitOhms() / (ke_ * ke_);
}

double MotorModel::rpm(double t) const {
  if (t <= 0) return 0;
  return wEnd_ * (1 - std::exp(-t / tau_)) * 60 / (2 * kPi);
}

double MotorModel::amps(double t) const {
  double w = rpm(t) * 2 * kPi / 60;
  return (p_.supplyVolts - ke_ * w) / p_.circuitOhms();
}

double MotorModel::terminalVolts(double t) const { return p_.supplyVolts - amps(t) * p_.batteryOhms; }

double MotorModel::topRpm() const { return wEnd_ * 60 / (2 * kPi); }
double MotorModel::stallAmps() const { return p_.supplyVolts / p_.circuitOhms(); }

namespace {
// The largest value of a function with one peak on [lo, hi], and where.
template <class F>
std::pair<double, double> peakOf(F f, double lo, double hi) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double a = lo, b = hi;
  for (int i = 0; i < 200 && b - a > 1e-12 * (1 + hi); ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (f(c) < f(d))
      a = c;
    else
      b = d;
  }
  const double x = (a + b) / 2;
  return {f(x), x};
}
}  // namespace

TrueFigures MotorModel::trueFigures(double voltage) const {
  TrueFigures f;
  f.voltage = voltage;
  const double r = p_.circuitOhms();
  const double wTop = (voltage - p_.noLoadAmps * r) / ke_;
  if (wTop <= 0) return f;
  auto current = [&](double w) { return (voltage - ke_ * w) / r; };
  auto power = [&](double w) { return ke_ * (current(w) - p_.noLoadAmps) * w; };
  auto efficiency = [&](double w) { return power(w) / (voltage * current(w)); };
  const double toRpm = 60 / (2 * kPi);
  f.topRpm = wTop * toRpm;
  auto [pmax, wp] = peakOf(power, 0, wTop);
  f.maxPowerW = pmax;
  f.rpmAtMaxPower = wp * toRpm;
  auto [emax, we] = peakOf(efficiency, 0, wTop);
  f.maxEfficiency = emax;
  f.rpmAtMaxEfficiency = we * toRpm;
  return f;
}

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
