#pragma once
// The first-run window: tells a new user that the next window picks the
// dyno's serial port.

#include <QDialog>

namespace rotalyx {

class NewInstallInfo : public QDialog {
  Q_OBJECT
 public:
  explicit NewInstallInfo(QWidget* parent = nullptr);
};

}  // namespace rotalyx
