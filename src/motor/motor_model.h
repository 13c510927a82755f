#pragma once
// A permanent-magnet DC motor spinning the dyno's flywheel up from rest, as
// three constants: the speed constant Kv, the resistance of the whole circuit
// (motor, leads and battery) and the no-load current I0. With the supply V,
// ke = 60 / (2 pi Kv) volt-seconds per radian:
//   current  I(w) = (V - ke w) / R
//   torque   ke (I - I0), which accelerates the flywheel: J dw/dt
// so from rest w(t) = w_top (1 - exp(-t / tau)), w_top = (V - I0 R) / ke,
// tau = J R / ke^2, and I(t) = I0 + (V / R - I0) exp(-t / tau).
// The figures at a voltage follow from the constants in closed form, not
// from a time grid, so a run that ends before full speed still gives them.

#include <vector>

namespace rotalyx::motor {

// The dyno's byte scaling: an RPM byte counts 60000/256 rev/min, an AMPS
// byte 151/255 A.
inline constexpr double kRpmPerUnit = 234.375;
inline constexpr double kAmpsPerUnit = 151.0 / 255.0;
// The dyno's own supply, which the calculation chain treats as 5 V.
inline constexpr double kReferenceSupply = 5.0;
// The voltages the figures are shown at, and a measured supply may be.
inline constexpr double kMinVoltage = 3.0;
inline constexpr double kMaxVoltage = 7.25;
// Whether a measured supply (volts) is one the fit takes.
constexpr bool isSupplyInRange(double volts) { return volts >= kMinVoltage && volts <= kMaxVoltage; }
inline constexpr double kPi = 3.14159265358979323846;
// Newton-metres per kilogram-force centimetre (the program's torque unit).
inline constexpr double kNmPerKgfCm = 0.0980665;

struct MotorConstants {
  double kv = 0;             // rev/min per volt
  double resistance = 0;     // ohm, motor, leads and battery together
  double noLoadCurrent = 0;  // A
};

// Volt-seconds per radian (= newton-metres per ampere).
double backEmfConstant(double kv);
// kg m^2 from the flywheel factor in g cm^2.
double inertiaKgM2(double flywheelGcm2);

// The spin-up from rest at `supply` volts.
struct SpinUp {
  MotorConstants c;
  double supply = kReferenceSupply;
  double inertia = 0;  // kg m^2

  double topRpm() const;
  double timeConstant() const;  // s
  double rpm(double t) const;
  double amps(double t) const;
};

// One point of the model's curves against RPM.
struct ModelPoint {
  double rpm = 0;
  double amps = 0;
  double torqueNm = 0;
  double powerW = 0;      // shaft power
  double efficiency = 0;  // shaft power / (supply x current), 0..1
};
ModelPoint pointAt(const MotorConstants& c, double voltage, double rpm);

// The figures at a voltage.
struct ModelFigures {
  double maxPower = 0;  // W
  double rpmAtMaxPower = 0;
  double topSpeed = 0;       // rev/min, free running
  double maxEfficiency = 0;  // fraction
  double rpmAtMaxEfficiency = 0;
  double stallCurrent = 0;  // A
};
ModelFigures figuresAt(const MotorConstants& c, double voltage);

// `points` evenly spaced points from standstill to the top speed.
std::vector<ModelPoint> curvesAt(const MotorConstants& c, double voltage, int points);

}  // namespace rotalyx::motor
