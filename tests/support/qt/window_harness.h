#pragma once
// Helpers for the window tests: find a control by its objectName, and press a
// button of a modal window whenever that window comes up (a window shown with
// exec() blocks the test until something closes it).

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace rotalyx::testing {

// The control named `name` under `root`, or nullptr.
template <class T>
T* findControl(const QObject* root, const char* name) {
  return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Watches for modal windows: whenever the active modal window is named
// `window`, its button `button` is clicked. Counts the clicks. Stops with the
// watcher.
class ModalAnswerer {
 public:
  ModalAnswerer(const char* window, const char* button) : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout,
                     [this, w = QString::fromLatin1(window), b = QString::fromLatin1(button)] {
                       QWidget* modal = QApplication::activeModalWidget();
                       if (!modal || modal->objectName() != w) return;
                       if (auto* pressed = modal->findChild<QAbstractButton*>(b)) {
                         ++clicks_;
                         pressed->click();
                       }
                     });
    timer_->start();
  }
  int clicks() const { return clicks_; }

 private:
  std::unique_ptr<QTimer> timer_;
  int clicks_ = 0;
};

}  // namespace rotalyx::testing
