#pragma once
// Small POSIX helpers for the store: whole reads and writes at an offset,
// flushing to disk, and failure texts that name the file and the cause.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rotalyx::io {

// "Cannot open /x/allData.abc: Permission denied." from errno.
std::string describe(const std::string& what, const std::string& path);

template <typename F>
int retryEintr(F f) {
  int r;
  do {
    r = f();
  } while (r != 0 && errno == EINTR);
  return r;
}

// Reads up to size bytes at offset; returns the count (short only at the end
// of the file). Throws StoreError on failure.
std::size_t readAt(int fd, uint8_t* out, std::size_t size, uint64_t offset, const std::string& path);
void writeAt(int fd, const uint8_t* in, std::size_t size, uint64_t offset, const std::string& path);
// Copies size bytes from offset `from` of in to offset `to` of out.
void copyRange(int in, int out, uint64_t from, uint64_t size, uint64_t to, const std::string& inPath,
               const std::string& outPath);
void syncData(int fd, const std::string& path);
// Makes a rename in the folder durable.
void syncFolder(const std::string& folder);

// The file a write of path lands in: symbolic links followed (a missing
// final target is allowed). Throws StoreError when a link cannot be followed.
std::string followLinks(const std::string& path);
// Creates a new file from a mkstemp pattern (ending in XXXXXX, replaced in
// place) and returns its descriptor. Throws StoreError.
int createUnique(std::string& pattern);

inline uint32_t loadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Closes a descriptor at the end of a scope; close() reports a failed close.
struct FdCloser {
  int fd;
  ~FdCloser();
  void close(const std::string& path);
};

}  // namespace rotalyx::io
