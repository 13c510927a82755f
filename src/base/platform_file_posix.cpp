#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/platform_file.h"

namespace rotalyx::platform {

int openFile(const std::filesystem::path& path, OpenMode mode, unsigned permissions) {
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::ReadWriteCreate:
      flags |= O_RDWR | O_CREAT;
      break;
    case OpenMode::CreateNew:
      flags |= O_WRONLY | O_CREAT | O_EXCL;
      break;
    case OpenMode::Truncate:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  // Opened without waiting for a FIFO's writer; reads and writes wait again.
  const int now = ::fcntl(fd, F_GETFL);
  if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  return fd;
}

int closeFile(int fd) { return ::close(fd); }

bool isRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool lockFile(int fd, LockKind kind, bool wait) {
  const int op = (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB);
  int r;
  do {
    r = ::flock(fd, op);
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

bool unlockFile(int fd) { return ::flock(fd, LOCK_UN) == 0; }

int openLockFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd;
  do {
    fd = ::open(path.c_str(), kFlags | O_RDWR | O_CREAT, 0666);
  } while (fd < 0 && errno == EINTR);
  // A lock file another user made, or one in a folder this process may not
  // write (read-only media among them): reading is enough.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int denied = errno;
    do {
      fd = ::open(path.c_str(), kFlags | O_RDONLY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) errno = denied;
  }
  if (fd < 0) return -1;
  if (!isRegularFile(fd)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

std::int64_t readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  ssize_t got;
  do {
    got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

std::int64_t writeAt(int fd, const void* buffer, std::size_t size, std::uint64_t offset) {
  ssize_t put;
  do {
    put = ::pwrite(fd, buffer, size, static_cast<off_t>(offset));
  } while (put < 0 && errno == EINTR);
  return put;
}

std::optional<std::uint64_t> fileSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool resizeFile(int fd, std::uint64_t size) {
  int r;
  do {
    r = ::ftruncate(fd, static_cast<off_t>(size));
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

bool flushFile(int fd) {
  // EINVAL: a file that cannot be flushed (a pipe, some special files).
  return ::fsync(fd) == 0 || errno == EINVAL;
}

void startWriteBack(int fd, std::uint64_t offset, std::uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)length;
#endif
}

void flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename itself has happened; durability is best effort here
  ::fsync(fd);
  ::close(fd);
}

namespace {
FileIdentity identityFrom(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}
}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return identityFrom(st);
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return identityFrom(st);
}

std::optional<std::uint64_t> linkCount(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_nlink);
}

std::optional<unsigned> permissionsOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & 07777);
}

bool setPermissions(int fd, unsigned permissions) {
  return ::fchmod(fd, static_cast<mode_t>(permissions)) == 0;
}

unsigned newFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

int checkFolderWritable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK | X_OK); }

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::tm localTime(std::time_t t) {
  std::tm out{};
  ::localtime_r(&t, &out);
  return out;
}

std::uint64_t processId() { return static_cast<std::uint64_t>(::getpid()); }

std::string serialPortDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

}  // namespace rotalyx::platform
