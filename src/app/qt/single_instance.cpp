#include "app/qt/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#endif

namespace rotalyx {

SingleInstance::SingleInstance(const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  path_ = QDir(dir).filePath(QStringLiteral("TheRotalyxMachineII.lock"));
}

#ifdef Q_OS_UNIX

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);  // frees the lock
}

bool SingleInstance::acquire() {
  if (fd_ >= 0) return true;
  // The kernel's lock on the open file: held while this process has it open,
  // freed when it ends however it ends, so no lock is ever left stale and
  // nothing need be written to disk first (a lock file that must reach the
  // disk costs a start a disk flush). Older copies lock the same file the
  // same way.
  const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The owner's process number, for whoever looks.
  const std::string owner = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::write(fd, owner.data(), owner.size()) < 0) {
    // Only a note: the lock holds without it.
  }
  fd_ = fd;
  return true;
}

#else

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
  if (lock_ && lock_->isLocked()) return true;
  lock_ = std::make_unique<QLockFile>(path_);
  // A lock never goes stale by age: only a dead owner frees it.
  lock_->setStaleLockTime(0);
  return lock_->tryLock(0);
}

#endif

}  // namespace rotalyx
