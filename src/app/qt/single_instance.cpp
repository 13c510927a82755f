#include "app/qt/single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <string>

#include "base/platform_file.h"

namespace rotalyx {

SingleInstance::SingleInstance(const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  path_ = QDir(dir).filePath(QStringLiteral("TheRotalyxMachineII.lock"));
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) platform::closeFile(fd_);  // frees the lock
}

bool SingleInstance::acquire() {
  if (fd_ >= 0) return true;
  // The system's lock on the open file: held while this process has it
  // open, freed when it ends however it ends, so no lock is ever left stale
  // and nothing need reach the disk first (a lock file that must costs every
  // start a disk flush).
  const int fd = platform::openFile(std::filesystem::path(path_.toStdU16String()),
                                    platform::OpenMode::ReadWriteCreate, 0600);
  if (fd < 0) return false;
  if (!platform::lockFile(fd, platform::LockKind::Exclusive, false)) {
    platform::closeFile(fd);
    return false;
  }
  // The owner's process number, for whoever looks; the lock holds without it.
  // Written over the old one and then cut to its length, never emptied
  // first: a file cut to nothing is flushed to disk at once (the file
  // system's guard against empty files after a crash), most of a
  // millisecond of every start.
  const std::string owner = std::to_string(platform::processId()) + "\n";
  if (platform::writeAt(fd, owner.data(), owner.size(), 0) == static_cast<std::int64_t>(owner.size()))
    platform::resizeFile(fd, owner.size());
  fd_ = fd;
  return true;
}

}  // namespace rotalyx
