#include "gearing/track_file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "gearing/track_stats.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rotalyx::track_io {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec))
    throw TrackFileError(path.string() + " is a folder, not a track settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TrackFileError("cannot open " + path.string() + " for reading");
  std::ostringstream data;
  data << in.rdbuf();
  if (in.bad()) throw TrackFileError("cannot read " + path.string());
  return std::move(data).str();
}

#ifndef _WIN32
namespace {

std::string errnoText() { return std::strerror(errno); }

// Flushes a folder's entry list so the rename itself survives a power cut.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace
#endif

void replaceFile(const fs::path& target, const fs::path& temp, const std::string& bytes) {
#ifndef _WIN32
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw TrackFileError("cannot create " + temp.string() + ": " + errnoText());
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = errnoText();
      ::close(fd);
      ::unlink(temp.c_str());
      throw TrackFileError("cannot write " + temp.string() + ": " + why);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = errnoText();
    ::unlink(temp.c_str());
    throw TrackFileError("cannot write " + temp.string() + ": " + why);
  }
#else
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw TrackFileError("cannot write " + temp.string());
    }
  }
#endif
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw TrackFileError("cannot replace " + target.string() + ": " + ec.message());
  }
#ifndef _WIN32
  syncFolder(target.parent_path());
#endif
}

}  // namespace rotalyx::track_io
