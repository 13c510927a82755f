#include "base/data_location.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

namespace rotalyx {

namespace fs = std::filesystem;

DataLocation chooseDataLocation(const fs::path& programFolder, bool programFolderWritable,
                                const fs::path& userDataFolder) {
  if (programFolderWritable || userDataFolder.empty()) return {programFolder, true};
  return {userDataFolder, false};
}

bool folderIsWritable(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path probe =
      folder / (".rotalyx-write-probe-" + std::to_string(stamp) + "-" + std::to_string(counter.fetch_add(1)));
  bool writable = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    writable = out.is_open() && static_cast<bool>(out << 'x') && static_cast<bool>(out.flush());
  }
  fs::remove(probe, ec);
  return writable;
}

DataLocation findDataLocation(const fs::path& programFolder, const fs::path& userDataFolder) {
  DataLocation location = chooseDataLocation(programFolder, folderIsWritable(programFolder), userDataFolder);
  if (!location.inProgramFolder) {
    std::error_code ec;
    fs::create_directories(location.folder, ec);
  }
  return location;
}

std::string dataLocationNote(const DataLocation& location) {
  return std::string(location.inProgramFolder ? "Data files (in the program folder): " : "Data files: ") +
         location.folder.string();
}

}  // namespace rotalyx
