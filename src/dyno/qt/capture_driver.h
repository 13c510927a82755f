#pragma once
// Feeds a TestRun from the serial link and a short timer. start() returns at
// once; liveChanged() follows every read and tick, finished() the end of the
// run (read outcome, messages and routing from run()). It never busy-waits:
// between bytes the thread sleeps in the event loop.
//
// On the Qt link the run is fed as soon as bytes arrive (dataReady) and a
// failing port ends it at once (failed); the timer also takes whatever is
// waiting on any other link, so the main window's tests can drive it with a
// scripted link and a clock moved by hand (pump()).

#include <QObject>
#include <QTimer>
#include <memory>

#include "base/clock.h"
#include "dyno/run_capture.h"
#include "dyno/serial_link.h"

namespace rotalyx {

class CaptureDriver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTickMilliseconds = 50;

  CaptureDriver(SerialLink& link, TestArrays& arrays, const Clock& clock, RunChain chain = liveRunChain(),
                QObject* parent = nullptr);

  // cmdRunMotor: a new run. When it cannot start (invalid port settings)
  // finished() is emitted before start() returns.
  void start(Flywheel flywheel);
  // cmdCancelMotorTest.
  void cancel();
  // Leaving during a run: cancelled (the dyno gets its stop bytes) without
  // finished(), and the last run is forgotten.
  void abandon();
  // A whole run in a local event loop (the command line, tests).
  RunOutcome runToEnd(Flywheel flywheel);
  // One pass: everything waiting on the link, then the clock's tick.
  void pump();

  bool running() const { return run_ && run_->running(); }
  // The current or last run; valid after start() until abandon().
  const TestRun& run() const { return *run_; }

 signals:
  void liveChanged();
  void finished();

 private:
  void onData();
  void onFailed(int number, const QString& description);
  void afterStep();

  SerialLink& link_;
  TestArrays& arrays_;
  const Clock& clock_;
  RunChain chain_;
  std::unique_ptr<TestRun> run_;
  QTimer tick_;
  QTimer end_;
  bool active_ = false;
};

}  // namespace rotalyx
