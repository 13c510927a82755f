#pragma once
// A DynoSimulator process of the test's own, on its own pseudo-terminal.

#include <QProcess>
#include <QStringList>
#include <string>

namespace rotalyx::testing {

class SimulatorProcess {
 public:
  explicit SimulatorProcess(const QStringList& args = {}) {
    process_.start(QStringLiteral(DYNO_SIMULATOR_EXE), args);
    if (!process_.waitForStarted(5000)) return;
    // The first line is the device path.
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    device_ = QString::fromUtf8(process_.readLine()).trimmed().toStdString();
  }
  ~SimulatorProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(3000)) process_.kill();
      process_.waitForFinished(1000);
    }
  }
  const std::string& device() const { return device_; }
  // What it logged so far (start, stop, faults).
  std::string log() {
    process_.waitForReadyRead(50);
    log_ += process_.readAllStandardError().toStdString();
    return log_;
  }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
  std::string device_;
  std::string log_;
};

}  // namespace rotalyx::testing
