#include "base/platform_file.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>

namespace rotalyx::platform {

std::filesystem::path uniqueSibling(const std::filesystem::path& target, const std::string& tag) {
  static std::atomic<std::uint64_t> count{0};
  std::filesystem::path name = target.filename();
  name += "." + tag + "-" + std::to_string(processId()) + "-" + std::to_string(++count);
  return target.parent_path() / name;
}

int createUniqueFile(std::string& pattern) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::size_t kX = 6;
  if (pattern.size() < kX || pattern.compare(pattern.size() - kX, kX, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  static std::mutex randomMutex;
  static std::mt19937_64 random{std::random_device{}() ^ processId()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    {
      std::lock_guard<std::mutex> guard(randomMutex);
      for (std::size_t i = pattern.size() - kX; i < pattern.size(); ++i)
        pattern[i] = kLetters[random() % (sizeof kLetters - 1)];
    }
    const int fd = openFile(pattern, OpenMode::CreateNew, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

}  // namespace rotalyx::platform
