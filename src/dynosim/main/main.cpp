// DynoSimulator: a simulated dyno on a pseudo-terminal. Prints the device path
// on its first line, then serves test runs until it is stopped (SIGINT or
// SIGTERM). See --help.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "base/start_options.h"
#include "base/version.h"
#include "dynosim/dyno_session.h"
#include "dynosim/motor_model.h"
#include "dynosim/pseudo_terminal.h"

using namespace rotalyx::dynosim;

namespace {

volatile sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void usage(std::ostream& out) {
  out << "usage: DynoSimulator [options]\n"
         "A simulated dyno on a pseudo-terminal: prints the device path, then serves test runs.\n"
         "  -h, --help             show this help and exit\n"
         "  -v, --version          show the version and exit\n"
         "  --link PATH            also make PATH a symbolic link to the device\n"
         "  --flywheel aluminum|steel   (default aluminum)\n"
         "  --supply VOLTS         motor supply (default 5)\n"
         "  --kv RPM_PER_VOLT      speed constant (default 6000)\n"
         "  --kt NM_PER_AMP        torque constant, instead of --kv (Kt = 60 / (2 pi Kv))\n"
         "  --resistance OHMS      winding resistance (default 0.08)\n"
         "  --battery-resistance OHMS  the pack's own resistance; the supply sags under load (default 0)\n"
         "  --no-load-amps AMPS    no-load current (default 3)\n"
         "  --noise UNITS          noise in byte units, standard deviation (default 0.3)\n"
         "  --seed N               noise seed (default 1148)\n"
         "  --fault MODE           misbehave on purpose:\n"
         "      dropped-byte  the AMPS byte of pair 20 never goes out (the pairs slip out of step)\n"
         "      spike         the RPM byte of pair 30 jumps 80 units up\n"
         "      dirty-eyes    RPM 0 and AMPS 0 from pair 15 on\n"
         "      no-amps       the first RPM byte, then no AMPS byte ever\n"
         "      silent        nothing at all\n"
         "      flood         pairs four times as fast (more than a run holds)\n"
         "      unplug        the device disappears after pair 20; the simulator then exits\n"
         "      freeze        nothing more after pair 26 (about 3 s), the device stays\n"
         "  --fault-pair N         the pair where dropped-byte or spike strikes instead\n"
         "  --drop rpm|amps        which byte of that pair dropped-byte loses (default amps)\n"
         "  --print-model          print the motor's curves on the 0.1 s grid, its true constants and\n"
         "                         its true figures at --voltage, and exit\n"
         "  --voltage VOLTS        with --print-model: the supply for the true figures (default --supply)\n"
         "a real link (none of these by default: bytes arrive the moment they are sent):\n"
         "  --wire-time            each byte takes its wire time at 2400 baud (4.17 ms), one after\n"
         "                         the other, and the start byte is heard once it is off the wire\n"
         "  --latency-ms N         a USB serial adapter's latency timer (16 on the common chips):\n"
         "                         received bytes are handed over in bursts on an N ms grid;\n"
         "                         implies --wire-time\n"
         "  --start-delay-ms N     the dyno starts its run N ms after hearing the start byte\n";
}

bool number(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end && *end == '\0' && !text.empty() && std::isfinite(out);
}

void printModel(const MotorModel& m, double voltage) {
  const MotorParams& p = m.params();
  std::printf(
      "# DC motor: supply %.3g V, Kv %.6g rev/min/V, R %.4g ohm, no-load %.4g A, flywheel %.7g g cm^2\n",
      p.supplyVolts, p.kvRpmPerVolt, p.windingOhms, p.noLoadAmps, p.flywheelGcm2);
  std::printf("# time constant %.4f s, top speed %.1f rev/min, stall current %.2f A\n", m.timeConstant(),
              m.topRpm(), m.stallAmps());
  std::printf("t_s,rpm,amps,torque_Nm,torque_kgfcm,power_W,efficiency\n");
  for (const ModelPoint& g : m.grid())
    std::printf("%.1f,%.2f,%.4f,%.6f,%.6f,%.4f,%.5f\n", g.t, g.rpm, g.amps, g.torqueNm,
                g.torqueNm / 0.0980665, g.powerW, g.efficiency);
  MotorModel::Summary s = m.summary();
  std::printf("# max power %.3f W at %.1f rev/min (%.1f s)\n", s.maxPowerW, s.rpmAtMaxPower,
              s.timeAtMaxPower);
  std::printf("# top speed %.1f rev/min at 7.0 s\n", s.maxRpm);
  std::printf("# max torque %.6f kgf cm\n", s.maxTorqueNm / 0.0980665);
  std::printf("# peak efficiency %.5f at %.1f rev/min\n", s.maxEfficiency, s.rpmAtMaxEfficiency);
  // What a fit of the run should find, from the motor's equations.
  std::printf(
      "# true constants: Kv %.6g rev/min/V, circuit resistance %.6g ohm (winding %.6g, battery %.6g),"
      " no-load current %.6g A, supply %.6g V\n",
      p.kvRpmPerVolt, p.circuitOhms(), p.windingOhms, p.batteryOhms, p.noLoadAmps, p.supplyVolts);
  TrueFigures f = m.trueFigures(voltage);
  std::printf(
      "# true figures at %.2f V: max power %.6g W at %.6g rev/min, top speed %.6g rev/min,"
      " peak efficiency %.6g at %.6g rev/min\n",
      f.voltage, f.maxPowerW, f.rpmAtMaxPower, f.topRpm, f.maxEfficiency, f.rpmAtMaxEfficiency);
}

void logLine(const std::string& line) {
  std::fprintf(stderr, "DynoSimulator: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  SessionOptions o;
  std::string link;
  bool print = false;
  double printVoltage = 0;  // 0: the supply
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        std::cerr << "DynoSimulator: " << a << " needs a value\n";
        std::exit(2);
      }
      out = args[++i];
    };
    auto numberValue = [&](double& out, double min) {
      std::string v;
      value(v);
      if (!number(v, out) || out < min) {
        std::cerr << "DynoSimulator: " << a << " takes a number";
        if (min > -1e300) std::cerr << " of at least " << min;
        std::cerr << ", not \"" << v << "\"\n";
        std::exit(2);
      }
    };
    if (a == "--help" || a == "-h") {
      usage(std::cout);
      return 0;
    } else if (a == "--version" || a == "-v") {
      std::cout << rotalyx::versionText("DynoSimulator", rotalyx::kProgramVersionText) << "\n";
      return 0;
    } else if (a == "--link") {
      value(link);
    } else if (a == "--flywheel") {
      std::string v;
      value(v);
      if (v == "aluminum")
        o.motor.flywheelGcm2 = kAluminumGcm2;
      else if (v == "steel")
        o.motor.flywheelGcm2 = kSteelGcm2;
      else {
        std::cerr << "DynoSimulator: --flywheel is aluminum or steel, not \"" << v << "\"\n";
        return 2;
      }
    } else if (a == "--supply") {
      numberValue(o.motor.supplyVolts, 0.1);
    } else if (a == "--kv") {
      numberValue(o.motor.kvRpmPerVolt, 1);
    } else if (a == "--kt") {
      double kt = 0;
      numberValue(kt, 1e-6);
      o.motor.kvRpmPerVolt = 60.0 / (2 * std::numbers::pi * kt);
    } else if (a == "--resistance") {
      numberValue(o.motor.windingOhms, 0.001);
    } else if (a == "--battery-resistance") {
      numberValue(o.motor.batteryOhms, 0);
    } else if (a == "--voltage") {
      numberValue(printVoltage, 0.1);
    } else if (a == "--no-load-amps") {
      numberValue(o.motor.noLoadAmps, 0);
    } else if (a == "--noise") {
      numberValue(o.noiseUnits, 0);
    } else if (a == "--seed") {
      double s;
      numberValue(s, 0);
      o.seed = static_cast<uint32_t>(s);
    } else if (a == "--fault") {
      std::string v;
      value(v);
      auto f = parseFault(v);
      if (!f) {
        std::cerr << "DynoSimulator: unknown fault \"" << v << "\"\n";
        return 2;
      }
      o.fault = *f;
    } else if (a == "--fault-pair") {
      double pair = 0;
      numberValue(pair, 1);
      if (pair != std::floor(pair) || pair > 75) {
        std::cerr << "DynoSimulator: --fault-pair takes a whole pair number from 1 to 75\n";
        return 2;
      }
      o.faultPair = static_cast<int>(pair);
    } else if (a == "--drop") {
      std::string v;
      value(v);
      if (v != "rpm" && v != "amps") {
        std::cerr << "DynoSimulator: --drop is rpm or amps, not \"" << v << "\"\n";
        return 2;
      }
      o.dropRpm = v == "rpm";
    } else if (a == "--wire-time") {
      o.line.wireTime = true;
    } else if (a == "--latency-ms") {
      double ms = 0;
      numberValue(ms, 0);
      o.line.latencySeconds = ms / 1000.0;
    } else if (a == "--start-delay-ms") {
      double ms = 0;
      numberValue(ms, 0);
      o.line.startDelaySeconds = ms / 1000.0;
    } else if (a == "--print-model") {
      print = true;
    } else {
      std::cerr << "DynoSimulator: unknown option \"" << a << "\"\n";
      usage(std::cerr);
      return 2;
    }
  }

  if (print) {
    printModel(MotorModel(o.motor), printVoltage > 0 ? printVoltage : o.motor.supplyVolts);
    return 0;
  }

  PseudoTerminal pty;
  if (!pty.open()) {
    std::cerr << "DynoSimulator: " << pty.error() << "\n";
    return 1;
  }
  if (!link.empty()) {
    struct stat st {};
    if (::lstat(link.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        std::cerr << "DynoSimulator: " << link << " exists and is not a symbolic link; not replacing it\n";
        return 1;
      }
      ::unlink(link.c_str());
    }
    if (::symlink(pty.devicePath().c_str(), link.c_str()) != 0) {
      std::cerr << "DynoSimulator: cannot link " << link << ": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  std::printf("%s\n", pty.devicePath().c_str());
  std::fflush(stdout);

  struct sigaction sa {};
  sa.sa_handler = onSignal;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  DynoSession session(o);
  logLine("ready on " + pty.devicePath() +
          (o.fault == Fault::None ? "" : " (fault " + std::string(faultName(o.fault)) + ")"));
  bool connected = false;
  int result = 0;
  while (!stopRequested) {
    double t = now();
    std::vector<uint8_t> out = session.due(t);
    if (!out.empty()) {
      // The master side never blocks for a few bytes; a client that is not
      // reading just lets them pile up in the line's buffer.
      ssize_t w = ::write(pty.master(), out.data(), out.size());
      (void)w;
    }
    for (const std::string& line : session.takeLog()) logLine(line);
    if (session.unplugRequested()) {
      pty.close();
      logLine("cable pulled: the device is gone");
      break;
    }

    double wait = std::min(session.nextDue() - now(), 0.5);
    if (wait < 0) wait = 0;
    timespec ts{static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
    pollfd p{pty.master(), POLLIN, 0};
    int r = ::ppoll(&p, 1, &ts, nullptr);
    if (r < 0) {
      if (errno == EINTR) continue;
      logLine(std::string("poll failed: ") + std::strerror(errno));
      result = 1;
      break;
    }
    bool gotData = false;
    if (r > 0 && (p.revents & POLLIN)) {
      uint8_t buf[512];
      for (;;) {
        ssize_t n = ::read(pty.master(), buf, sizeof buf);
        if (n <= 0) break;
        gotData = true;
        session.received(buf, static_cast<size_t>(n), now());
      }
    }
    if (r > 0 && (p.revents & POLLHUP) && !gotData) {
      // No program has the port open, and the master reports that at once
      // instead of blocking: look again shortly, so the start byte of the
      // next run is heard within a few milliseconds.
      if (connected) session.clientGone(now());
      connected = false;
      for (const std::string& line : session.takeLog()) logLine(line);
      ::usleep(5000);
    } else if (r > 0 || gotData) {
      connected = true;
    }
  }
  if (!link.empty()) ::unlink(link.c_str());
  return result;
}
