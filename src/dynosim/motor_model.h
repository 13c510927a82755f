#pragma once
// A permanent-magnet DC motor spinning up the dyno's flywheel from rest at a
// fixed supply voltage. With winding resistance R, speed constant Kv (torque
// constant Kt = 1/Kv in SI units) and a constant friction torque Kt * I0:
//   current  I(w) = (V - w/Kv) / R
//   J dw/dt = Kt (I - I0)
// so w(t) = w_end (1 - exp(-t/tau)), w_end = Kv (V - I0 R), tau = J R Kv^2.
// The power and torque are those that accelerate the flywheel, which is what
// an inertia dyno measures. A battery's own resistance adds to the winding's
// (the supply sags under load), so R above is the circuit's.

#include <cstdint>
#include <vector>

namespace rotalyx::dynosim {

inline constexpr double kAluminumGcm2 = 432.1395;
inline constexpr double kSteelGcm2 = 914.5809;

// The dyno's byte scaling: an RPM byte counts 60000/256 rev/min, an AMPS byte
// 151/255 A.
inline constexpr double kRpmPerUnit = 234.375;
inline constexpr double kAmpsPerUnit = 151.0 / 255.0;

struct MotorParams {
  double supplyVolts = 5.0;
  double kvRpmPerVolt = 6000.0;  // a small racing motor: ~28 500 rev/min at 5 V
  double windingOhms = 0.08;
  double noLoadAmps = 3.0;
  double flywheelGcm2 = kAluminumGcm2;
  double batteryOhms = 0.0;  // the pack's internal resistance

  double circuitOhms() const { return windingOhms + batteryOhms; }
};

// The motor's true figures at a supply voltage, from its equations over the
// whole speed range (not a time grid, which stops where the run stops).
struct TrueFigures {
  double voltage = 0;
  double maxPowerW = 0, rpmAtMaxPower = 0;
  double topRpm = 0;  // free running
  double maxEfficiency = 0, rpmAtMaxEfficiency = 0;
};

struct ModelPoint {
  double t = 0;     // s
  double rpm = 0;   // rev/min
  double amps = 0;  // A
  double torqueNm = 0;
  double powerW = 0;  // output (flywheel) power
  double efficiency = 0;
};

class MotorModel {
 public:
  explicit MotorModel(const MotorParams& p);

  double rpm(double t) const;
  double amps(double t) const;
  ModelPoint at(double t) const;

  double topRpm() const;  // the limit as t grows
  double timeConstant() const { return tau_; }
  double stallAmps() const;
  // The battery's voltage at its terminals at time t.
  double terminalVolts(double t) const;
  TrueFigures trueFigures(double voltage) const;

  // The figures the program reports for a 7-second run, from the curves at
  // the 0.1 s grid times 0.1 .. 7.0.
  struct Summary {
    double maxPowerW = 0, rpmAtMaxPower = 0, timeAtMaxPower = 0;
    double maxRpm = 0;  // at 7.0 s
    double maxTorqueNm = 0;
    double maxEfficiency = 0, rpmAtMaxEfficiency = 0;
  };
  Summary summary(double runSeconds = 7.0) const;
  std::vector<ModelPoint> grid(double runSeconds = 7.0) const;

  const MotorParams& params() const { return p_; }

 private:
  MotorParams p_;
  double ke_;  // V s / rad (= Kt, N m / A)
  double wEnd_;
  double tau_;
};

}  // namespace rotalyx::dynosim
