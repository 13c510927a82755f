#pragma once
// Feeds a TestRun from the serial link's signals and a short timer. start()
// returns at once; liveChanged() follows every read and tick, finished()
// the end of the run (read outcome, messages and routing from run()). It
// never busy-waits: between bytes the thread sleeps in the event loop.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "base/clock.h"
#include "dyno/qt/qt_serial_link.h"
#include "dyno/test_run.h"

namespace rotalyx {

class CaptureDriver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTickMilliseconds = 50;

  CaptureDriver(QtSerialLink& link, TestArrays& arrays, const Clock& clock, RunChain chain = liveRunChain(),
                QObject* parent = nullptr);

  // cmdRunMotor: a new run. finished() may come before start() returns
  // (invalid port settings); it is then emitted from the event loop.
  void start(Flywheel flywheel);
  // cmdCancelMotorTest.
  void cancel();
  // A whole run in a local event loop (the command line, tests).
  RunOutcome runToEnd(Flywheel flywheel);

  bool running() const { return run_ && run_->running(); }
  // The current or last run; valid after start().
  const TestRun& run() const { return *run_; }

 signals:
  void liveChanged();
  void finished();

 private:
  void onData();
  void onTick();
  void onFailed(int number, const QString& description);
  void afterStep();

  QtSerialLink& link_;
  TestArrays& arrays_;
  const Clock& clock_;
  RunChain chain_;
  std::unique_ptr<TestRun> run_;
  QTimer tick_;
  QTimer end_;
  bool active_ = false;
};

}  // namespace rotalyx
