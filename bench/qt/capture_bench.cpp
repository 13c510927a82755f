// Capture benchmark: 7-second runs from the simulated dyno on a
// pseudo-terminal, captured by the event-driven driver and, as the baseline,
// by a busy-polling loop like the old program's (read, check, process events,
// again, with no pause). Prints bytes sent and captured and the CPU seconds
// of this process for each, idle and with every core loaded by background
// spinners this program starts and stops itself.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "dyno/qt/capture_driver.h"
#include "dyno/qt/qt_serial_link.h"

using namespace rotalyx;

namespace {

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Figures {
  long sent = -1;     // by the dyno within the 7 s
  long captured = 0;  // stored into the sample rows
  double cpu = 0;     // of this process
  RunOutcome outcome = RunOutcome::Running;
};

// The simulator's "(N within 7 s)" figure of the run just ended; `seen`
// counts the runs of this simulator already reported.
long sentFromLog(QProcess& sim, std::string& log, int& seen) {
  for (int i = 0; i < 20; ++i) {
    sim.waitForReadyRead(50);
    log += sim.readAllStandardError().toStdString();
    QRegularExpression re("\\((\\d+) within 7 s\\)");
    auto it = re.globalMatch(QString::fromStdString(log));
    long last = -1;
    int matches = 0;
    while (it.hasNext()) {
      last = it.next().captured(1).toLong();
      ++matches;
    }
    if (matches > seen) {
      seen = matches;
      return last;
    }
  }
  return -1;
}

struct Simulator {
  QProcess process;
  std::string device;
  std::string log;
  int seen = 0;
  bool start(const QString& path, const QStringList& args) {
    process.start(path, args);
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000)) return false;
    device = QString::fromUtf8(process.readLine()).trimmed().toStdString();
    return !device.empty();
  }
  ~Simulator() {
    process.terminate();
    process.waitForFinished(3000);
  }
};

Figures eventDriven(QtSerialLink& link, Simulator& sim) {
  TestArrays arrays;
  SteadyClock clock;
  CaptureDriver driver(link, arrays, clock);
  Figures f;
  double c0 = cpuSeconds();
  f.outcome = driver.runToEnd(Flywheel::Aluminum);
  f.cpu = cpuSeconds() - c0;
  f.captured = driver.run().bytesTaken();
  f.sent = sentFromLog(sim.process, sim.log, sim.seen);
  return f;
}

Figures busyPoll(QtSerialLink& link, Simulator& sim) {
  TestArrays arrays;
  SteadyClock clock;
  TestRun run(link, arrays);
  Figures f;
  double c0 = cpuSeconds();
  run.start(Flywheel::Aluminum, clock);
  while (run.running()) {
    double now = clock.seconds();
    if (link.bytesWaiting() > 0) run.bytesArrived(link.readAll(), now);
    run.tick(now);
    QCoreApplication::processEvents();
  }
  f.cpu = cpuSeconds() - c0;
  f.outcome = run.outcome();
  f.captured = run.bytesTaken();
  f.sent = sentFromLog(sim.process, sim.log, sim.seen);
  return f;
}

std::vector<pid_t> startLoad(unsigned n) {
  std::vector<pid_t> pids;
  for (unsigned i = 0; i < n; ++i) {
    pid_t p = fork();
    if (p == 0) {
      volatile unsigned long x = 0;
      for (;;) x = x + 1;
    }
    if (p > 0) pids.push_back(p);
  }
  return pids;
}

void stopLoad(const std::vector<pid_t>& pids) {
  for (pid_t p : pids) kill(p, SIGKILL);
  for (pid_t p : pids) waitpid(p, nullptr, 0);
}

void print(const char* condition, const char* method, const Figures& f) {
  std::printf("%-26s %-14s %10ld %14ld %6ld %12.4f  %s\n", condition, method, f.sent, f.captured,
              f.sent >= 0 ? f.sent - f.captured : -1, f.cpu, std::string(outcomeName(f.outcome)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString simPath = QCoreApplication::applicationDirPath() + "/DynoSimulator";
  if (argc > 1) simPath = argv[1];
  Simulator sim;
  // A USB serial adapter: wire time, a 16 ms latency timer, a dyno that
  // starts 8 ms after the start byte.
  Simulator adapter;
  if (!sim.start(simPath, {}) || !adapter.start(simPath, {"--latency-ms", "16", "--start-delay-ms", "8"})) {
    std::fprintf(stderr, "capture_bench: cannot start %s (pass the DynoSimulator path)\n",
                 qPrintable(simPath));
    return 1;
  }

  QtSerialLink link(QtSerialLink::fixedDevice(sim.device));
  link.setPortNumber(1);
  link.setSettings(kDynoLineSettings);
  QtSerialLink adapterLink(QtSerialLink::fixedDevice(adapter.device));
  adapterLink.setPortNumber(1);
  adapterLink.setSettings(kDynoLineSettings);

  unsigned cores = std::thread::hardware_concurrency();
  std::printf("capture of a 7-second run from the simulated dyno on %s (adapter: %s)\n\n", sim.device.c_str(),
              adapter.device.c_str());
  std::printf("%-26s %-14s %10s %14s %6s %12s  %s\n", "condition", "capture", "bytes sent", "bytes captured",
              "lost", "CPU seconds", "outcome");
  Figures idleEvent = eventDriven(link, sim);
  print("idle", "event-driven", idleEvent);
  Figures idleBusy = busyPoll(link, sim);
  print("idle", "busy poll", idleBusy);
  Figures latencyEvent = eventDriven(adapterLink, adapter);
  print("idle, 16 ms latency timer", "event-driven", latencyEvent);
  Figures latencyBusy = busyPoll(adapterLink, adapter);
  print("idle, 16 ms latency timer", "busy poll", latencyBusy);

  std::string loaded = "all " + std::to_string(cores) + " cores loaded";
  std::vector<pid_t> load = startLoad(cores);
  Figures loadEvent = eventDriven(link, sim);
  Figures loadBusy = busyPoll(link, sim);
  stopLoad(load);
  print(loaded.c_str(), "event-driven", loadEvent);
  print(loaded.c_str(), "busy poll", loadBusy);

  std::printf(
      "\nCPU ratio event-driven / busy poll: idle %.5f, 16 ms latency timer %.5f, loaded %.5f "
      "(target at most 0.05)\n",
      idleEvent.cpu / idleBusy.cpu, latencyEvent.cpu / latencyBusy.cpu, loadEvent.cpu / loadBusy.cpu);
  long lost = (idleEvent.sent - idleEvent.captured) + (latencyEvent.sent - latencyEvent.captured) +
              (loadEvent.sent - loadEvent.captured);
  std::printf("bytes lost by the event-driven capture: %ld (target 0)\n", lost);
  return 0;
}
