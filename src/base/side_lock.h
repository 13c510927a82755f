#pragma once
// The lock of a file that a writer replaces by a new one (a delete's
// shortened copy, a saved track file) instead of writing it in place. It is
// taken on a small hidden file beside it, ".<name>.lock", by every reader
// and writer, before they open the file itself: whatever file the name
// carries, all wait on the one lock, and while a writer holds it
// exclusively no other process of the program holds the file open, so the
// writer can close the file and put the new one in its place (Windows
// refuses to rename over a file that is open). The lock file holds nothing,
// is never replaced and never removed (a removed lock file would let two
// processes lock two different files of one name).
//
// Where the lock file can be neither opened nor made (a folder this process
// may not write, read-only media), nothing is held and the caller relies on
// the file's own lock, as readers and in-place writers can there; a replace
// needs a new file in the folder, so it is impossible there anyway.
#include <filesystem>
#include <optional>

#include "base/platform_file.h"

namespace rotalyx {

class SideLock {
 public:
  // Holds nothing.
  SideLock() = default;
  // Opens the lock file of file (whose symbolic links the caller has
  // followed: the lock goes beside the file that is replaced), making it
  // when missing. Not locked yet: see lock().
  explicit SideLock(const std::filesystem::path& file);
  SideLock(SideLock&& other) noexcept;
  SideLock& operator=(SideLock&& other) noexcept;
  SideLock(const SideLock&) = delete;
  SideLock& operator=(const SideLock&) = delete;
  ~SideLock();

  // ".<name>.lock" in the folder of file.
  static std::filesystem::path pathFor(const std::filesystem::path& file);

  const std::filesystem::path& path() const { return path_; }
  // Whether the lock file is open; when not, error() is the errno of the
  // failure and missing() whether no lock file was there at all.
  bool opened() const { return fd_ >= 0; }
  int error() const { return error_; }
  bool missing() const { return missing_; }
  std::optional<platform::FileIdentity> identity() const;

  // Waits for the lock; false and errno on failure.
  bool lock(platform::LockKind kind);
  // Closes the lock file, which releases the lock.
  void release();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int error_ = 0;
  bool missing_ = false;
};

}  // namespace rotalyx
