#pragma once
// A real small disk for tests of full and read-only disks: a tmpfs of a few
// hundred kilobytes mounted on a folder of the test's own (needs the right
// to mount, as root has, and Linux; available() is false otherwise and the
// test skips).
#ifdef __linux__
#include <sys/mount.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace rotalyx::testing {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t kilobytes = 256) {
    folder_ = makeUniqueFolder("rotalyx-disk-");
#ifdef __linux__
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
#else
    (void)kilobytes;
#endif
  }
  ~SmallDisk() {
#ifdef __linux__
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
#endif
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  // Fills every free byte with one file.
  void fill() {
    std::ofstream out(folder_ / "filler", std::ios::binary);
    std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    std::ofstream tail(folder_ / "filler-tail", std::ios::binary);
    while (tail.put('f')) tail.flush();
  }
  // Remounts the disk read-only (true when done).
  bool makeReadOnly() {
#ifdef __linux__
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
    return false;
#endif
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace rotalyx::testing
