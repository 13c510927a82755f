// Accuracy of the motor fit against the program's own curves, on runs captured
// through the serial link: for each motor and seed the simulated dyno
// (DynoSimulator) serves a pseudo-terminal and `rotalyx-data capture` takes a
// 7-second run from it, as the program does. The captures run in parallel
// processes (--jobs), so 300 runs take a few minutes of wall time. The true
// constants and figures come from `DynoSimulator --print-model`, worked out
// from the motor's equations.
//
// Printed: per motor the true and the fitted constants and, side by side, the
// error of the program's curves (the baseline, measured on the same runs) and
// of the model in maximum power, top speed and peak efficiency at 5.00 V and
// 7.20 V; then the share of runs meeting every target and the share whose true
// value lies within two reported standard deviations. Beside each share stands
// the share an estimator at the Cramér-Rao bound of the run's readings would
// reach (motor_fit_bound.h), for each motor and over a grid of the whole range
// of motors: where the bound itself falls short of a target, no fit can meet it.
// The benchmark's target is set against the bound: for each motor and supply
// mode, the share within 5 points of the bound's, judged on the in-process
// shares below (the captured runs alone are too few for that).
//
// Every run has noise of its own (its own seed): with one seed per column
// shared by all motors and supplies, 300 runs would be only 10 draws of noise.
//
// Then, for shares precise enough to set beside the bound, --direct N more
// seeds per motor and supply (200 by default) made in-process by the
// simulator's own session, without the serial link.
//
// Usage: bench_motor_fit_bench [--jobs N] [--seeds N] [--direct N] [--keep]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "motor/motor_fit.h"
#include "motor/motor_model.h"
#include "motor/motor_view.h"
#include "motor/sim_pairs.h"
#include "motor_fit_bound.h"

namespace {

using namespace rotalyx;
namespace fs = std::filesystem;

struct Motor {
  double kv, winding, battery, noLoad;
  bool steel;
  double circuit() const { return winding + battery; }
  double flywheel() const { return steel ? 914.5809 : 432.1395; }
};

// Kv 3,000-12,000, circuit 0.02-0.3 ohm, I0 1.5-3 A, battery 0-0.05 ohm, both
// flywheels, time constants 0.3-3.2 s.
const std::vector<Motor> kMotors = {
    {3000, 0.28, 0.02, 1.5, true},    {3500, 0.25, 0.05, 2.5, false},  {4000, 0.12, 0.03, 2.5, false},
    {5000, 0.06, 0.0, 3.0, false},    {5500, 0.02, 0.002, 2.0, false}, {6000, 0.02, 0.005, 2.0, false},
    {7000, 0.04, 0.01, 3.0, true},    {9000, 0.025, 0.01, 2.0, false}, {10000, 0.02, 0.0, 1.5, false},
    {12000, 0.025, 0.02, 2.0, false},
};
const double kSupplies[] = {5.0, 4.8, 5.2};  // the first is the dyno's reference
const double kNoiseUnits = 0.3;              // the simulator's own reading noise
using bench::kTargetVoltages;

struct Truth {
  double maxPower = 0, topSpeed = 0, maxEfficiency = 0;
};

struct Run {
  int motor = 0, seed = 0;
  double supply = 5.0;
  fs::path pairs;
  bool captured = false;
};

std::string exeDir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  return fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().string();
}

std::string num(double v) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s.precision(10);
  s << v;
  return s.str();
}

std::string simArgs(const Motor& m, double supply) {
  return " --kv " + num(m.kv) + " --resistance " + num(m.winding) + " --battery-resistance " +
         num(m.battery) + " --no-load-amps " + num(m.noLoad) + " --flywheel " +
         (m.steel ? "steel" : "aluminum") + " --supply " + num(supply);
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The true figures at a voltage, from the simulator's --print-model.
Truth truthAt(const std::string& sim, const Motor& m, double voltage) {
  Truth t;
  const std::string cmd = quoted(sim) + " --print-model" + simArgs(m, 5.0) + " --voltage " + num(voltage);
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return t;
  char line[1024];
  while (std::fgets(line, sizeof line, p)) {
    double v, a, b, c, d, e;
    if (std::sscanf(line,
                    "# true figures at %lf V: max power %lf W at %lf rev/min, top speed %lf rev/min, peak "
                    "efficiency %lf at %lf rev/min",
                    &v, &a, &b, &c, &d, &e) == 6) {
      t.maxPower = a;
      t.topSpeed = c;
      t.maxEfficiency = d;
    }
  }
  ::pclose(p);
  return t;
}

// One capture: a simulator of its own, rotalyx-data capture against it.
std::string captureScript(const std::string& sim, const std::string& data, const Motor& m, const Run& r,
                          const fs::path& scratch) {
  const std::string dev = (scratch / (r.pairs.stem().string() + ".dev")).string();
  return quoted(sim) + simArgs(m, r.supply) + " --seed " + std::to_string(r.seed) + " >" + quoted(dev) +
         " 2>/dev/null & pid=$!; n=0; while [ ! -s " + quoted(dev) +
         " ] && [ $n -lt 200 ]; do sleep 0.02; n=$((n+1)); done; " + "QT_QPA_PLATFORM=offscreen timeout 30 " +
         quoted(data) + " capture \"$(head -n 1 " + quoted(dev) + ")\" --flywheel " +
         (m.steel ? "steel" : "aluminum") + " --save-pairs " + quoted(r.pairs.string()) +
         " >/dev/null 2>&1; rc=$?; kill $pid; wait $pid 2>/dev/null; exit $rc";
}

// Runs the scripts, at most `jobs` at a time; true for each that exited 0.
std::vector<bool> runAll(const std::vector<std::string>& scripts, int jobs) {
  std::vector<bool> ok(scripts.size(), false);
  std::map<pid_t, size_t> running;
  size_t next = 0;
  while (next < scripts.size() || !running.empty()) {
    while (next < scripts.size() && static_cast<int>(running.size()) < jobs) {
      pid_t child = ::fork();
      if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", scripts[next].c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      running[child] = next++;
    }
    int status = 0;
    pid_t done = ::wait(&status);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    ok[it->second] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    running.erase(it);
  }
  return ok;
}

std::vector<motor::RawPair> readPairs(const fs::path& p) {
  std::vector<motor::RawPair> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    motor::RawPair r;
    if (f >> r.rpm >> r.amps) out.push_back(r);
  }
  return out;
}

// The program's own figures (maximum power, maximum RPM, peak efficiency)
// from the pairs at a voltage, through the live repair and chain.
Truth programFigures(const std::vector<motor::RawPair>& pairs, float flywheel, double voltage) {
  const TestArrays a = motor::programCurves(pairs, flywheel, voltage);
  return {a.maxPower, a.maxRpm, a.maxEfficiency};
}

double err(double got, double want) { return want != 0 ? (got / want - 1) * 100 : 0; }

struct Tally {
  int runs = 0, met = 0;
  void add(bool ok) {
    ++runs;
    met += ok ? 1 : 0;
  }
  double share() const { return runs ? 100.0 * met / runs : 0; }
};

struct Mean {
  double sum = 0, sumAbs = 0;
  int n = 0;
  void add(double v) {
    sum += v;
    sumAbs += std::abs(v);
    ++n;
  }
  double mean() const { return n ? sum / n : 0; }
  double meanAbs() const { return n ? sumAbs / n : 0; }
};

struct MotorBound {
  double reference = 0, given = 0, fitted = 0;
};

// The target for each motor and supply mode: its share of runs meeting every
// target within this many percentage points of the bound's share. An absolute
// share (90 %) would ask more than the readings allow for some motors.
constexpr double kPointsFromBound = 5.0;

// The per-motor shares set against the target, one line for each that falls
// short; how many fell short of how many.
struct BoundTarget {
  int checked = 0, short_ = 0;
  std::vector<std::string> shortOnes;
  void check(size_t motor, const char* mode, double share, double bound) {
    ++checked;
    if (share >= bound - kPointsFromBound) return;
    ++short_;
    char line[160];
    std::snprintf(line, sizeof line, "motor %zu, %s: %.1f %% against the bound's %.1f %%", motor + 1, mode,
                  share, bound);
    shortOnes.push_back(line);
  }
};

// The shares over many seeds, made in-process (the same session the
// simulator serves; the captures above show the serial link changes nothing).
BoundTarget printDirectShares(int seeds, const std::vector<MotorBound>& bounds) {
  BoundTarget target;
  std::printf("\nThe same targets over %d seeds per motor and supply, made in-process, beside the bound:\n",
              seeds);
  std::printf("  %-2s %14s %14s %14s\n", "#", "ref% (bound)", "meas% (bound)", "fit% (bound)");
  Tally reference, given, fitted, coverKv, coverR, coverI0, coverSupply;
  for (size_t i = 0; i < kMotors.size(); ++i) {
    const Motor& m = kMotors[i];
    const motor::MotorConstants truth{m.kv, m.circuit(), m.noLoad};
    Tally ref, meas, fit;
    for (size_t si = 0; si < std::size(kSupplies); ++si)
      for (int seed = 1; seed <= seeds; ++seed) {
        dynosim::SessionOptions o = motor::testing::motorRun(
            m.kv, m.winding, m.noLoad, m.flywheel(),
            static_cast<unsigned>(7000000 + 100000 * i + 10000 * si + static_cast<size_t>(seed)), kNoiseUnits,
            kSupplies[si]);
        o.motor.batteryOhms = m.battery;
        const std::vector<motor::RawPair> pairs = motor::testing::simulatedPairs(o);
        motor::FitOptions known{m.flywheel()};
        if (si > 0) {
          known.supplyMode = motor::SupplyMode::Given;
          known.supply = kSupplies[si];
        }
        const motor::MotorFit f = motor::fitPairs(pairs, known);
        const bool ok = f.ok && bench::constantsMeetTargets(f.constants, truth);
        if (f.ok) {
          coverKv.add(std::abs(f.constants.kv - truth.kv) < 2 * f.sigma.kv);
          coverR.add(std::abs(f.constants.resistance - truth.resistance) < 2 * f.sigma.resistance);
          coverI0.add(std::abs(f.constants.noLoadCurrent - truth.noLoadCurrent) < 2 * f.sigma.noLoadCurrent);
        }
        (si == 0 ? ref : meas).add(ok);
        (si == 0 ? reference : given).add(ok);
        const motor::MotorFit g = motor::fitPairs(pairs, {m.flywheel(), motor::SupplyMode::Fitted});
        const bool gok = g.ok && bench::fittedSupplyMeetsTargets(g.constants, g.supply, truth, kSupplies[si]);
        if (g.ok) coverSupply.add(std::abs(g.supply - kSupplies[si]) < 2 * g.supplySigma);
        fit.add(gok);
        fitted.add(gok);
      }
    std::printf("  %-2zu %7.1f (%4.0f) %7.1f (%4.0f) %7.1f (%4.0f)\n", i + 1, ref.share(),
                bounds[i].reference, meas.share(), bounds[i].given, fit.share(), bounds[i].fitted);
    target.check(i, "supply at the reference", ref.share(), bounds[i].reference);
    target.check(i, "supply given as measured", meas.share(), bounds[i].given);
    target.check(i, "supply fitted", fit.share(), bounds[i].fitted);
  }
  std::printf("  all %5.1f        %7.1f        %7.1f\n", reference.share(), given.share(), fitted.share());
  std::printf(
      "  true value within 2 reported sd: Kv %.1f %%, R %.1f %%, I0 %.1f %% of %d fits; fitted supply %.1f "
      "%% "
      "of %d\n",
      coverKv.share(), coverR.share(), coverI0.share(), coverKv.runs, coverSupply.share(), coverSupply.runs);
  return target;
}

// The bound over a grid of the whole range of motors (time constants
// 0.3-3.2 s), at the reference supply: where it lies under a target, no fit of
// one run's readings can meet that target for such a motor.
void printRangeBound() {
  const double kvs[] = {3000, 4500, 6000, 7500, 9000, 10500, 12000};
  const double circuits[] = {0.02, 0.03, 0.045, 0.07, 0.1, 0.15, 0.2, 0.3};
  const double noLoads[] = {1.5, 2.25, 3.0};
  int cells = 0, referenceShort = 0, fittedShort = 0;
  double referenceMean = 0, fittedMean = 0;
  std::vector<std::string> shortOnes;
  for (int steel = 0; steel < 2; ++steel)
    for (double kv : kvs)
      for (double r : circuits)
        for (double i0 : noLoads) {
          const Motor m{kv, r, 0, i0, steel != 0};
          const motor::MotorConstants c{kv, r, i0};
          const double tau = motor::SpinUp{c, 5.0, motor::inertiaKgM2(m.flywheel())}.timeConstant();
          if (tau < 0.3 || tau > 3.2) continue;
          const bench::BoundShares b = bench::boundShares(c, m.flywheel(), 5.0, kNoiseUnits, 4000);
          ++cells;
          referenceMean += b.reference;
          fittedMean += b.fitted;
          fittedShort += b.fitted < 90 ? 1 : 0;
          if (b.reference < 90) {
            ++referenceShort;
            char line[160];
            std::snprintf(line, sizeof line, "Kv %5.0f, %.3f ohm, I0 %.2f A, %s, tau %.2f s: %.0f %%", kv, r,
                          i0, steel ? "steel" : "aluminum", tau, b.reference);
            shortOnes.push_back(line);
          }
        }
  std::printf(
      "\nThe bound over the whole range (%d motors on a grid of Kv, circuit resistance, no-load current and "
      "flywheel, time constants 0.3-3.2 s, supply 5.00 V):\n",
      cells);
  std::printf(
      "  supply known: every target in %.1f %% of runs on average; under 90 %% for %d of the %d motors:\n",
      referenceMean / cells, referenceShort, cells);
  for (const std::string& line : shortOnes) std::printf("    %s\n", line.c_str());
  std::printf("  supply fitted: %.1f %% of runs on average; under 90 %% for %d of the %d motors\n",
              fittedMean / cells, fittedShort, cells);
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 12, seeds = 10, direct = 200;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--seeds" && i + 1 < argc)
      seeds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--direct" && i + 1 < argc)
      direct = std::max(0, std::atoi(argv[++i]));
    else if (a == "--keep")
      keep = true;
    else {
      std::fprintf(stderr, "usage: %s [--jobs N] [--seeds N] [--direct N] [--keep]\n", argv[0]);
      return 2;
    }
  }
  const std::string dir = exeDir();
  const std::string sim = dir + "/DynoSimulator", data = dir + "/rotalyx-data";
  if (!fs::exists(sim) || !fs::exists(data)) {
    std::fprintf(stderr, "needs DynoSimulator and rotalyx-data beside this program in %s\n", dir.c_str());
    return 1;
  }
  const fs::path scratch = fs::temp_directory_path() / ("rotalyx_motor_bench_" + std::to_string(::getpid()));
  fs::create_directories(scratch);

  std::vector<Run> runs;
  for (size_t m = 0; m < kMotors.size(); ++m)
    for (size_t si = 0; si < std::size(kSupplies); ++si)
      for (int seed = 1; seed <= seeds; ++seed) {
        const double supply = kSupplies[si];
        Run r;
        r.motor = static_cast<int>(m);
        r.seed = static_cast<int>(100000 * (m + 1) + 1000 * si) + seed;
        r.supply = supply;
        r.pairs =
            scratch / ("m" + std::to_string(m) + "_" + num(supply) + "_" + std::to_string(seed) + ".txt");
        runs.push_back(r);
      }
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::string> scripts;
  for (const Run& r : runs)
    scripts.push_back(captureScript(sim, data, kMotors[static_cast<size_t>(r.motor)], r, scratch));
  std::vector<bool> ok = runAll(scripts, jobs);
  // A capture that failed (a busy machine) gets one more try.
  std::vector<std::string> again;
  std::vector<size_t> againIndex;
  for (size_t i = 0; i < runs.size(); ++i)
    if (!ok[i]) {
      again.push_back(scripts[i]);
      againIndex.push_back(i);
    }
  std::vector<bool> ok2 = runAll(again, jobs);
  for (size_t k = 0; k < againIndex.size(); ++k) ok[againIndex[k]] = ok2[k];
  const double captureSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  // Truth per motor at each voltage.
  std::vector<std::array<Truth, 2>> truth(kMotors.size());
  for (size_t m = 0; m < kMotors.size(); ++m)
    for (size_t v = 0; v < 2; ++v) truth[m][v] = truthAt(sim, kMotors[m], kTargetVoltages[v]);

  struct PerMotor {
    Mean kv, r, i0;
    Mean prog[2][3], model[2][3];  // [voltage][power, top speed, efficiency]
    Tally reference, given, fittedSupply;
    int refused = 0, lost = 0;
  };
  std::vector<PerMotor> pm(kMotors.size());
  Tally allReference, allGiven, allFitted;
  Tally coverKv, coverR, coverI0, coverSupply;
  Tally coverFigure[3];  // max power, top speed, peak efficiency at 5.00 V
  // Runs (reference or measured supply) missing each target.
  const char* criteria[] = {"refused", "Kv",    "R",        "I0",      "Pmax@5",
                            "top@5",   "eff@5", "Pmax@7.2", "top@7.2", "eff@7.2"};
  int missed[10] = {};
  double worstEfficiencyPoints = 0;  // the peak efficiency's error in percentage points
  double fitSeconds = 0, chainSeconds = 0;
  int fits = 0;
  std::vector<std::string> refusals;

  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    const Motor& m = kMotors[static_cast<size_t>(r.motor)];
    PerMotor& p = pm[static_cast<size_t>(r.motor)];
    const bool reference = r.supply == 5.0;
    std::vector<motor::RawPair> pairs = ok[i] ? readPairs(r.pairs) : std::vector<motor::RawPair>{};
    auto fail = [&](Tally& t) { t.add(false); };
    if (pairs.size() < 50) {
      ++p.lost;
      fail(reference ? p.reference : p.given);
      fail(reference ? allReference : allGiven);
      fail(p.fittedSupply);
      fail(allFitted);
      continue;
    }
    motor::FitOptions o{m.flywheel()};
    if (!reference) {
      o.supplyMode = motor::SupplyMode::Given;
      o.supply = r.supply;
    }
    auto f0 = std::chrono::steady_clock::now();
    const motor::MotorFit fit = motor::fitPairs(pairs, o);
    motor::FitOptions fo{m.flywheel(), motor::SupplyMode::Fitted};
    const motor::MotorFit fitted = motor::fitPairs(pairs, fo);
    auto f1 = std::chrono::steady_clock::now();
    fitSeconds += std::chrono::duration<double>(f1 - f0).count() / 2;
    ++fits;

    // Given or reference supply: constants and the model's figures.
    bool allOk = fit.ok;
    if (!fit.ok) {
      ++p.refused;
      ++missed[0];
      refusals.push_back(fit.refusal);
    } else {
      const double ekv = err(fit.constants.kv, m.kv), er = err(fit.constants.resistance, m.circuit()),
                   ei = err(fit.constants.noLoadCurrent, m.noLoad);
      using bench::kKvLimit, bench::kResistanceLimit, bench::kNoLoadLimit, bench::kFigureLimit;
      allOk = std::abs(ekv) < kKvLimit && std::abs(er) < kResistanceLimit && std::abs(ei) < kNoLoadLimit;
      missed[1] += std::abs(ekv) < kKvLimit ? 0 : 1;
      missed[2] += std::abs(er) < kResistanceLimit ? 0 : 1;
      missed[3] += std::abs(ei) < kNoLoadLimit ? 0 : 1;
      coverKv.add(std::abs(fit.constants.kv - m.kv) < 2 * fit.sigma.kv);
      coverR.add(std::abs(fit.constants.resistance - m.circuit()) < 2 * fit.sigma.resistance);
      coverI0.add(std::abs(fit.constants.noLoadCurrent - m.noLoad) < 2 * fit.sigma.noLoadCurrent);
      const motor::FiguresWithSigma fs = motor::figuresWithSigma(fit, 5.0);
      const Truth& t5 = truth[static_cast<size_t>(r.motor)][0];
      coverFigure[0].add(std::abs(fs.maxPower.value - t5.maxPower) < 2 * fs.maxPower.sigma);
      coverFigure[1].add(std::abs(fs.topSpeed.value - t5.topSpeed) < 2 * fs.topSpeed.sigma);
      coverFigure[2].add(std::abs(fs.maxEfficiency.value - t5.maxEfficiency) < 2 * fs.maxEfficiency.sigma);
      if (reference) {
        p.kv.add(fit.constants.kv);
        p.r.add(fit.constants.resistance);
        p.i0.add(fit.constants.noLoadCurrent);
      }
      for (size_t v = 0; v < 2; ++v) {
        const motor::ModelFigures mf = motor::figuresAt(fit.constants, kTargetVoltages[v]);
        const Truth& t = truth[static_cast<size_t>(r.motor)][v];
        const double e[3] = {err(mf.maxPower, t.maxPower), err(mf.topSpeed, t.topSpeed),
                             err(mf.maxEfficiency, t.maxEfficiency)};
        worstEfficiencyPoints =
            std::max(worstEfficiencyPoints, std::abs(mf.maxEfficiency - t.maxEfficiency) * 100);
        for (int k = 0; k < 3; ++k) {
          allOk = allOk && std::abs(e[k]) < kFigureLimit;
          missed[4 + 3 * v + static_cast<size_t>(k)] += std::abs(e[k]) < kFigureLimit ? 0 : 1;
          if (reference) p.model[v][k].add(e[k]);
        }
      }
    }
    if (reference) {
      auto c0 = std::chrono::steady_clock::now();
      for (size_t v = 0; v < 2; ++v) {
        const Truth pf = programFigures(pairs, static_cast<float>(m.flywheel()), kTargetVoltages[v]);
        const Truth& t = truth[static_cast<size_t>(r.motor)][v];
        p.prog[v][0].add(err(pf.maxPower, t.maxPower));
        p.prog[v][1].add(err(pf.topSpeed, t.topSpeed));
        p.prog[v][2].add(err(pf.maxEfficiency, t.maxEfficiency));
      }
      chainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count() / 2;
    }
    (reference ? p.reference : p.given).add(allOk);
    (reference ? allReference : allGiven).add(allOk);

    // Supply fitted: Kv, top speed and the supply itself within 1 %.
    bool fOk = fitted.ok;
    if (fitted.ok) {
      const motor::ModelFigures mf = motor::figuresAt(fitted.constants, 5.0);
      fOk =
          std::abs(err(fitted.constants.kv, m.kv)) < bench::kKvLimit &&
          std::abs(err(mf.topSpeed, truth[static_cast<size_t>(r.motor)][0].topSpeed)) < bench::kFigureLimit &&
          std::abs(err(fitted.supply, r.supply)) < bench::kFigureLimit;
    }
    if (fitted.ok) coverSupply.add(std::abs(fitted.supply - r.supply) < 2 * fitted.supplySigma);
    p.fittedSupply.add(fOk);
    allFitted.add(fOk);
  }

  // What the readings allow at best, per motor: the reference, the measured
  // supplies (4.80 and 5.20 V) and, with the supply fitted, all three.
  std::vector<MotorBound> bounds;
  for (const Motor& m : kMotors) {
    const motor::MotorConstants c{m.kv, m.circuit(), m.noLoad};
    const bench::BoundShares b5 = bench::boundShares(c, m.flywheel(), 5.0, kNoiseUnits),
                             b48 = bench::boundShares(c, m.flywheel(), 4.8, kNoiseUnits),
                             b52 = bench::boundShares(c, m.flywheel(), 5.2, kNoiseUnits);
    bounds.push_back(
        {b5.reference, (b48.reference + b52.reference) / 2, (b5.fitted + b48.fitted + b52.fitted) / 3});
  }

  std::printf(
      "Motor fit accuracy: %zu motors x %d seeds x %zu supplies = %zu runs captured through the serial "
      "link\n",
      kMotors.size(), seeds, std::size(kSupplies), runs.size());
  std::printf("(%.0f s of wall time for the captures, %d at a time)\n\n", captureSeconds, jobs);
  std::printf(
      "Errors in %% of the true value, mean over the runs at the 5.00 V reference; "
      "\"prog\" is the program's curves, \"model\" the fit.\n\n");
  std::printf(
      "%-2s %6s %6s %5s %5s %-3s %5s | %7s %6s %5s | %-17s %-17s %-17s | %-17s %-17s %-17s | %s %s %s\n", "#",
      "Kv", "R", "I0", "Rbat", "fly", "tau", "fit Kv", "R", "I0", "Pmax@5 prog/model", "top@5 prog/model",
      "eff@5 prog/model", "Pmax@7.2", "top@7.2", "eff@7.2", "ref% (bound)", "meas% (bound)", "fit% (bound)");
  for (size_t i = 0; i < kMotors.size(); ++i) {
    const Motor& m = kMotors[i];
    const PerMotor& p = pm[i];
    motor::SpinUp s{{m.kv, m.circuit(), m.noLoad}, 5.0, motor::inertiaKgM2(m.flywheel())};
    std::printf("%-2zu %6.0f %6.3f %5.2f %5.3f %-3s %5.2f | %7.0f %6.4f %5.2f |", i + 1, m.kv, m.circuit(),
                m.noLoad, m.battery, m.steel ? "st" : "al", s.timeConstant(), p.kv.mean(), p.r.mean(),
                p.i0.mean());
    for (size_t v = 0; v < 2; ++v) {
      for (int k = 0; k < 3; ++k)
        std::printf(" %+7.2f / %+6.2f  ", p.prog[v][k].mean(), p.model[v][k].mean());
      std::printf("|");
    }
    const MotorBound& b = bounds[i];
    std::printf(" %5.0f (%3.0f)  %6.0f (%3.0f)  %5.0f (%3.0f)", p.reference.share(), b.reference,
                p.given.share(), b.given, p.fittedSupply.share(), b.fitted);
    if (p.refused || p.lost) std::printf("  (%d refused, %d not captured)", p.refused, p.lost);
    std::printf("\n");
  }

  // The baseline ratio: mean absolute error of the model over that of the program's curves.
  std::printf("\nMean absolute error, all motors (model / program = ratio):\n");
  const char* names[3] = {"max power", "top speed", "peak efficiency"};
  for (size_t v = 0; v < 2; ++v)
    for (int k = 0; k < 3; ++k) {
      double progAbs = 0, modelAbs = 0;
      for (const PerMotor& p : pm) {
        progAbs += p.prog[v][k].meanAbs();
        modelAbs += p.model[v][k].meanAbs();
      }
      progAbs /= static_cast<double>(pm.size());
      modelAbs /= static_cast<double>(pm.size());
      std::printf("  %-16s at %.2f V: model %.2f %%, program %.2f %%, ratio %.3f\n", names[k],
                  kTargetVoltages[v], modelAbs, progAbs, progAbs > 0 ? modelAbs / progAbs : 0);
    }

  double worstRef = 100, worstGiven = 100, worstRefBound = 100, worstGivenBound = 100;
  double refBound = 0, givenBound = 0, fittedBound = 0;
  for (size_t i = 0; i < pm.size(); ++i) {
    worstRef = std::min(worstRef, pm[i].reference.share());
    worstGiven = std::min(worstGiven, pm[i].given.share());
    worstRefBound = std::min(worstRefBound, bounds[i].reference);
    worstGivenBound = std::min(worstGivenBound, bounds[i].given);
    refBound += bounds[i].reference / static_cast<double>(pm.size());
    givenBound += bounds[i].given / static_cast<double>(pm.size());
    fittedBound += bounds[i].fitted / static_cast<double>(pm.size());
  }
  std::printf(
      "\nTargets (Kv 1 %%, R 3 %%, I0 5 %%, model max power, top speed, peak efficiency 1 %% at 5.00 and "
      "7.20 V), the fit against the bound:\n");
  std::printf(
      "  supply at the reference:     %5.1f %% of %d runs meet every target, worst motor %.0f %% (bound %.1f "
      "%%, worst motor %.0f %%)\n",
      allReference.share(), allReference.runs, worstRef, refBound, worstRefBound);
  std::printf(
      "  supply given as measured:    %5.1f %% of %d runs at 4.80 and 5.20 V, worst motor %.0f %% (bound "
      "%.1f %%, worst motor %.0f %%)\n",
      allGiven.share(), allGiven.runs, worstGiven, givenBound, worstGivenBound);
  std::printf("  supply fitted (Kv, top speed, supply 1 %%): %5.1f %% of %d runs (bound %.1f %%)\n",
              allFitted.share(), allFitted.runs, fittedBound);
  std::printf(
      "  true value within 2 reported sd: Kv %.1f %%, R %.1f %%, I0 %.1f %% of %d fits (target 90 %%)\n",
      coverKv.share(), coverR.share(), coverI0.share(), coverKv.runs);
  std::printf(
      "  figures at 5.00 V within 2 reported sd: max power %.1f %%, top speed %.1f %%, peak efficiency %.1f "
      "%%\n",
      coverFigure[0].share(), coverFigure[1].share(), coverFigure[2].share());
  std::printf("  fitted supply within 2 reported sd: %.1f %% of %d fits\n", coverSupply.share(),
              coverSupply.runs);
  std::printf("  runs (reference and measured supply) missing a target:");
  for (size_t k = 0; k < 10; ++k) std::printf(" %s %d%s", criteria[k], missed[k], k < 9 ? "," : "\n");
  std::printf("  largest error of the model's peak efficiency: %.2f percentage points\n",
              worstEfficiencyPoints);
  printRangeBound();
  const BoundTarget target = direct > 0 ? printDirectShares(direct, bounds) : BoundTarget{};
  std::printf(
      "\nTarget: for each motor and supply mode, the share of runs meeting every target within %.0f points "
      "of "
      "the share an estimator at the bound reaches\n",
      kPointsFromBound);
  if (direct == 0)
    std::printf(
        "  not judged: the captured runs alone (%d seeds a motor) are too few; --direct N adds them\n",
        seeds);
  else if (target.short_ == 0)
    std::printf(
        "  met: all %d shares (%zu motors x 3 supply modes, %d seeds each, in-process) are within %.0f "
        "points\n",
        target.checked, kMotors.size(), direct, kPointsFromBound);
  else
    std::printf("  NOT MET: %d of %d shares fall short\n", target.short_, target.checked);
  for (const std::string& line : target.shortOnes) std::printf("    %s\n", line.c_str());
  std::printf("\nFit time %.2f ms per run against %.2f ms for the program's chain (ratio %.1f)\n",
              fits ? fitSeconds / fits * 1000 : 0,
              allReference.runs ? chainSeconds / allReference.runs * 1000 : 0,
              chainSeconds > 0 ? (fitSeconds / fits) / (chainSeconds / allReference.runs) : 0);
  if (!refusals.empty()) {
    std::printf("\nRefused fits:\n");
    for (const std::string& r : refusals) std::printf("  %s\n", r.c_str());
  }
  if (!keep) fs::remove_all(scratch);
  return 0;
}
