#include "store/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "store/data_sets_file.h"

namespace rotalyx::io {

std::string describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno) + ".";
}

std::size_t readAt(int fd, uint8_t* out, std::size_t size, uint64_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw StoreError(describe("Cannot read", path));
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void writeAt(int fd, const uint8_t* in, std::size_t size, uint64_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::pwrite(fd, in + done, size - done, static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw StoreError(describe("Cannot write", path));
    }
    done += static_cast<std::size_t>(put);
  }
}

void copyRange(int in, int out, uint64_t from, uint64_t size, uint64_t to, const std::string& inPath,
               const std::string& outPath) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kChunk]);
  uint64_t done = 0;
  while (done < size) {
    std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kChunk, size - done));
    std::size_t got = readAt(in, buffer.get(), want, from + done, inPath);
    if (got == 0) break;
    writeAt(out, buffer.get(), got, to + done, outPath);
    done += got;
#ifdef SYNC_FILE_RANGE_WRITE
    // Start writing each few megabytes to disk while the copy goes on, so the
    // flush at the end has little left to wait for.
    constexpr uint64_t kKick = 8 * 1024 * 1024;
    if (done % kKick == 0)
      ::sync_file_range(out, static_cast<off_t>(to + done - kKick), kKick, SYNC_FILE_RANGE_WRITE);
#endif
  }
}

void syncData(int fd, const std::string& path) {
  if (::fdatasync(fd) != 0 && errno != EINVAL) throw StoreError(describe("Cannot flush", path));
}

void syncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename itself has happened; durability is best effort here
  ::fsync(fd);
  ::close(fd);
}

std::string followLinks(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) throw StoreError("Cannot follow the link " + path + ": " + ec.message() + ".");
  return resolved.string();
}

int createUnique(std::string& pattern) {
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw StoreError(describe("Cannot create", pattern));
  return fd;
}

FdCloser::~FdCloser() {
  if (fd >= 0) ::close(fd);
}

void FdCloser::close(const std::string& path) {
  int f = fd;
  fd = -1;
  if (::close(f) != 0) throw StoreError(describe("Cannot write", path));
}

}  // namespace rotalyx::io
