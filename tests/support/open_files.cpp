#include "support/open_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace rotalyx::testing {

namespace fs = std::filesystem;

#ifdef _WIN32

bool replaceUnlessOpen(const fs::path& from, const fs::path& to, std::string& why) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  why = "MoveFileExW refused, Windows error " + std::to_string(::GetLastError());
  return false;
}

#else

bool replaceUnlessOpen(const fs::path& from, const fs::path& to, std::string& why) {
  struct stat target {};
  if (::stat(to.c_str(), &target) == 0) {
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
      const std::string pid = process.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code listed;
      for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", listed)) {
        struct stat open {};
        if (::stat(fd.path().c_str(), &open) == 0 && open.st_dev == target.st_dev &&
            open.st_ino == target.st_ino) {
          why = "process " + pid + " holds " + to.string() + " open (descriptor " +
                fd.path().filename().string() + ")";
          return false;
        }
      }
    }
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  why = std::string("rename failed: ") + std::strerror(errno);
  return false;
}

#endif

#ifdef __linux__

ReplaceWatch::ReplaceWatch(const fs::path& file) {
  fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ >= 0 && ::inotify_add_watch(fd_, file.c_str(), IN_CLOSE | IN_ATTRIB | IN_DELETE_SELF) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

ReplaceWatch::~ReplaceWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReplaceWatch::available() { return true; }

std::optional<bool> ReplaceWatch::closedWhenReplaced(std::chrono::milliseconds wait) {
  if (fd_ < 0) return std::nullopt;
  // The rename over the file lowers its count of names (IN_ATTRIB); it goes
  // (IN_DELETE_SELF) at once when nothing holds it open, else after the
  // last close (IN_CLOSE_*).
  bool closedAfterNameChange = false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 50) != 1) continue;
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_ATTRIB) closedAfterNameChange = false;
      if (event->mask & IN_CLOSE) closedAfterNameChange = true;
      if (event->mask & IN_DELETE_SELF) return !closedAfterNameChange;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return std::nullopt;
}

#else

ReplaceWatch::ReplaceWatch(const fs::path&) {}
ReplaceWatch::~ReplaceWatch() = default;
bool ReplaceWatch::available() { return false; }
std::optional<bool> ReplaceWatch::closedWhenReplaced(std::chrono::milliseconds) { return std::nullopt; }

#endif

}  // namespace rotalyx::testing
