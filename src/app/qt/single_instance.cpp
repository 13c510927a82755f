#include "app/qt/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace rotalyx {

SingleInstance::SingleInstance(const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  path_ = QDir(dir).filePath(QStringLiteral("TheRotalyxMachineII.lock"));
}

bool SingleInstance::acquire() {
  if (lock_ && lock_->isLocked()) return true;
  lock_ = std::make_unique<QLockFile>(path_);
  // A lock never goes stale by age: only a dead owner frees it.
  lock_->setStaleLockTime(0);
  return lock_->tryLock(0);
}

}  // namespace rotalyx
