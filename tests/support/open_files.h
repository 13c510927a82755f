#pragma once
// What Windows checks when one file is renamed over another, looked at on
// every platform: whether any process holds the old file open. Windows (and
// Wine) refuse a plain move over a file that is open; POSIX systems allow
// it, so the tests look for the open descriptors themselves.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace rotalyx::testing {

// Puts from in the place of to as Windows does, refused (false, with why
// set) while any process holds to open: MoveFileExW alone on Windows; on
// Linux a look through every process's open files (/proc), then rename.
bool replaceUnlessOpen(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);

// Watches the file a name leads to when it is made (Linux: inotify on the
// file itself), to tell afterwards whether the file was closed by every
// process at the moment another file was renamed over it: a close of it
// that comes after the rename shows a descriptor that was still open. (A
// program that another thread starts meanwhile shares the descriptors
// until it runs: start such programs before watching.)
class ReplaceWatch {
 public:
  explicit ReplaceWatch(const std::filesystem::path& file);
  ~ReplaceWatch();
  ReplaceWatch(const ReplaceWatch&) = delete;
  ReplaceWatch& operator=(const ReplaceWatch&) = delete;

  // Whether this platform can watch (Linux).
  static bool available();
  // Waits up to wait for the watched file to lose its last name and go:
  // true when no close of it came after it lost its name, false when one
  // did, nothing when it did not go in time (still named, or still open).
  std::optional<bool> closedWhenReplaced(std::chrono::milliseconds wait);

 private:
  int fd_ = -1;
};

}  // namespace rotalyx::testing
