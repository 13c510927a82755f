#include "dyno/qt/capture_driver.h"

#include <QEventLoop>
#include <cmath>

#include "dyno/qt/qt_serial_link.h"

namespace rotalyx {

CaptureDriver::CaptureDriver(SerialLink& link, TestArrays& arrays, const Clock& clock, RunChain chain,
                             QObject* parent)
    : QObject(parent), link_(link), arrays_(arrays), clock_(clock), chain_(std::move(chain)) {
  tick_.setInterval(kTickMilliseconds);
  tick_.setTimerType(Qt::PreciseTimer);
  end_.setSingleShot(true);
  end_.setTimerType(Qt::PreciseTimer);
  connect(&tick_, &QTimer::timeout, this, &CaptureDriver::pump);
  connect(&end_, &QTimer::timeout, this, &CaptureDriver::pump);
  if (auto* qlink = dynamic_cast<QtSerialLink*>(&link_)) {
    connect(qlink, &QtSerialLink::dataReady, this, &CaptureDriver::onData);
    connect(qlink, &QtSerialLink::failed, this, &CaptureDriver::onFailed);
  }
}

void CaptureDriver::start(Flywheel flywheel) {
  if (running()) return;
  run_ = std::make_unique<TestRun>(link_, arrays_, chain_);
  active_ = false;  // reads during the start are the stale bytes it clears
  run_->start(flywheel, clock_);
  if (!run_->running()) {
    emit finished();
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

void CaptureDriver::abandon() {
  active_ = false;
  tick_.stop();
  end_.stop();
  if (running()) run_->cancel();
  run_.reset();
}

RunOutcome CaptureDriver::runToEnd(Flywheel flywheel) {
  QEventLoop loop;
  auto c = connect(this, &CaptureDriver::finished, &loop, &QEventLoop::quit);
  start(flywheel);
  if (running()) loop.exec();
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

void CaptureDriver::pump() {
  if (!active_ || !running()) return;
  const double now = clock_.seconds();
  if (link_.bytesWaiting() > 0) {
    std::vector<uint8_t> bytes = link_.readAll();
    if (!bytes.empty()) run_->bytesArrived(bytes, now);
  } else if (!link_.isOpen()) {
    // The port went away under the run (a link without a failure signal).
    run_->linkFailed(link_.lastError());
  }
  if (run_->running()) run_->tick(now);
  afterStep();
}

void CaptureDriver::onFailed(int number, const QString& description) {
  if (!active_ || !running()) return;
  run_->linkFailed({number, description.toStdString()});
  afterStep();
}

void CaptureDriver::afterStep() {
  emit liveChanged();
  if (run_->running()) {
    // Past the 7 seconds and waiting for the last AMPS byte: wake at the
    // end of the drain even if nothing arrives.
    const double now = clock_.seconds();
    if (now >= run_->endTime() && !end_.isActive())
      end_.start(std::max(0, static_cast<int>(std::ceil((run_->deadline() - now) * 1000.0)) + 1));
    return;
  }
  active_ = false;
  tick_.stop();
  end_.stop();
  emit finished();
}

}  // namespace rotalyx
