#include "base/platform_file.h"

#include <atomic>

namespace rotalyx::platform {

std::filesystem::path uniqueSibling(const std::filesystem::path& target, const std::string& tag) {
  static std::atomic<std::uint64_t> count{0};
  std::filesystem::path name = target.filename();
  name += "." + tag + "-" + std::to_string(processId()) + "-" + std::to_string(++count);
  return target.parent_path() / name;
}

}  // namespace rotalyx::platform
