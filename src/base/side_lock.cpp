#include "base/side_lock.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace rotalyx {

namespace fs = std::filesystem;

fs::path SideLock::pathFor(const fs::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".lock");
}

SideLock::SideLock(const fs::path& file) : path_(pathFor(file)) {
  fd_ = platform::openLockFile(path_);
  if (fd_ >= 0) return;
  error_ = errno;
  std::error_code ec;
  missing_ = !fs::exists(fs::symlink_status(path_, ec));
}

SideLock::SideLock(SideLock&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      missing_(other.missing_) {}

SideLock& SideLock::operator=(SideLock&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    missing_ = other.missing_;
  }
  return *this;
}

SideLock::~SideLock() { release(); }

std::optional<platform::FileIdentity> SideLock::identity() const {
  if (fd_ < 0) return std::nullopt;
  return platform::identityOf(fd_);
}

bool SideLock::lock(platform::LockKind kind) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  return platform::lockFile(fd_, kind, true);
}

void SideLock::release() {
  if (fd_ >= 0) platform::closeFile(fd_);
  fd_ = -1;
}

}  // namespace rotalyx
