#include "dyno/qt/capture_driver.h"

#include <QEventLoop>
#include <cmath>

namespace rotalyx {

CaptureDriver::CaptureDriver(QtSerialLink& link, TestArrays& arrays, const Clock& clock, RunChain chain,
                             QObject* parent)
    : QObject(parent), link_(link), arrays_(arrays), clock_(clock), chain_(std::move(chain)) {
  tick_.setInterval(kTickMilliseconds);
  tick_.setTimerType(Qt::PreciseTimer);
  end_.setSingleShot(true);
  end_.setTimerType(Qt::PreciseTimer);
  connect(&tick_, &QTimer::timeout, this, &CaptureDriver::onTick);
  connect(&end_, &QTimer::timeout, this, &CaptureDriver::onTick);
  connect(&link_, &QtSerialLink::dataReady, this, &CaptureDriver::onData);
  connect(&link_, &QtSerialLink::failed, this, &CaptureDriver::onFailed);
}

void CaptureDriver::start(Flywheel flywheel) {
  if (running()) return;
  run_ = std::make_unique<TestRun>(link_, arrays_, chain_);
  active_ = false;  // reads during the start are the stale bytes it clears
  run_->start(flywheel, clock_);
  if (!run_->running()) {
    QMetaObject::invokeMethod(this, &CaptureDriver::finished, Qt::QueuedConnection);
    return;
  }
  active_ = true;
  tick_.start();
  double left = run_->endTime() - clock_.seconds();
  end_.start(std::max(0, static_cast<int>(std::ceil(left * 1000.0)) + 1));
  emit liveChanged();
}

void CaptureDriver::cancel() {
  if (!running()) return;
  run_->cancel();
  afterStep();
}

RunOutcome CaptureDriver::runToEnd(Flywheel flywheel) {
  QEventLoop loop;
  auto c = connect(this, &CaptureDriver::finished, &loop, &QEventLoop::quit);
  start(flywheel);
  loop.exec();
  disconnect(c);
  return run_->outcome();
}

void CaptureDriver::onData() {
  if (!active_ || !running()) return;
  std::vector<uint8_t> bytes = link_.readAll();
  if (bytes.empty()) return;
  run_->bytesArrived(bytes, clock_.seconds());
  afterStep();
}

void CaptureDriver::onTick() {
  if (!active_ || !running()) return;
  run_->tick(clock_.seconds());
  afterStep();
}

void CaptureDriver::onFailed(int number, const QString& description) {
  if (!active_ || !running()) return;
  run_->linkFailed({number, description.toStdString()});
  afterStep();
}

void CaptureDriver::afterStep() {
  emit liveChanged();
  if (run_->running()) return;
  active_ = false;
  tick_.stop();
  end_.stop();
  emit finished();
}

}  // namespace rotalyx
