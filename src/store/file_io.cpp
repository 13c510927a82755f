#include "store/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/platform_file.h"
#include "store/data_sets_file.h"

namespace rotalyx::io {

std::string describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno) + ".";
}

std::size_t readAt(int fd, uint8_t* out, std::size_t size, uint64_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const std::int64_t got = platform::readAt(fd, out + done, size - done, offset + done);
    if (got < 0) throw StoreError(describe("Cannot read", path));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void writeAt(int fd, const uint8_t* in, std::size_t size, uint64_t offset, const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const std::int64_t put = platform::writeAt(fd, in + done, size - done, offset + done);
    if (put < 0) throw StoreError(describe("Cannot write", path));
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
    // Start writing each few megabytes to disk while the copy goes on, so the
    // flush at the end has little left to wait for.
    constexpr uint64_t kKick = 8 * 1024 * 1024;
    if (done % kKick == 0) platform::startWriteBack(out, to + done - kKick, kKick);
  }
}

void syncData(int fd, const std::string& path) {
  if (!platform::flushFile(fd)) throw StoreError(describe("Cannot flush", path));
}

void syncFolder(const std::string& folder) { platform::flushFolder(folder); }

std::string followLinks(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  // Link by link, so a link to a file not there yet leads to where the file
  // is to be made (not to the link itself).
  for (int hops = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    if (hops == 40) throw StoreError("Cannot follow the link " + path + ": too many levels of links.");
    fs::path target = fs::read_symlink(p, ec);
    if (ec) throw StoreError("Cannot follow the link " + path + ": " + ec.message() + ".");
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  if (p == fs::path(path)) return path;
  fs::path resolved = fs::weakly_canonical(p, ec);
  return ec ? p.string() : resolved.string();
}

int createUnique(std::string& pattern) {
  const int fd = platform::createUniqueFile(pattern);
  if (fd < 0) throw StoreError(describe("Cannot create", pattern));
  return fd;
}

FdCloser::~FdCloser() {
  if (fd >= 0) platform::closeFile(fd);
}

void FdCloser::close(const std::string& path) {
  int f = fd;
  fd = -1;
  if (platform::closeFile(f) != 0) throw StoreError(describe("Cannot write", path));
}

}  // namespace rotalyx::io
