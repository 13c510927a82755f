#include "gearing/track_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "gearing/track_stats.h"

namespace rotalyx::track_io {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostBytes = kMostTrackRecords * kTrackStatsSize;

std::string errnoText() { return std::strerror(errno); }

// The file the name leads to: a symbolic link is followed, so the lock and
// the replacement are on the file itself.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec) throw TrackFileError("cannot follow the link " + path.string() + ": " + ec.message());
  return target;
}

// A change's temporary file: named after the file it replaces, with a
// unique ending.
std::string temporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }
constexpr std::size_t kUniqueLength = 6;  // mkstemp's XXXXXX

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0;
}

// Temporary files a change of this file left when it was stopped. Called
// holding the file's lock (shared or exclusive): a change makes its
// temporary file only under the exclusive lock, so none is being written.
void removeLeftoverTemporaries(const fs::path& file) {
  const std::string prefix = temporaryPrefix(file);
  // Earlier versions named them after the conversion's file in the folder.
  const std::string older = std::string(kTrackTempFileName) + ".";
  const bool programs = file.filename() == kTrackFileName;
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if ((isTemporaryOf(name, prefix) || (programs && isTemporaryOf(name, older))) &&
        entry.is_regular_file(ec))
      ::unlink(entry.path().c_str());
  }
}

// An open, locked track file. Closing releases the lock.
class Locked {
 public:
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() {
    if (fd_ >= 0) ::close(fd_);
  }
  // nullopt: the file is missing (and was not to be created).
  static std::optional<Locked> open(const fs::path& shown, bool exclusive, bool create);
  int fd() const { return fd_; }
  const fs::path& file() const { return file_; }
  mode_t mode() const { return mode_; }
  std::string readAll() const;

  Locked(Locked&& other) noexcept
      : fd_(other.fd_), file_(std::move(other.file_)), shown_(other.shown_), mode_(other.mode_) {
    other.fd_ = -1;
  }

 private:
  Locked(int fd, fs::path file, std::string shown, mode_t mode)
      : fd_(fd), file_(std::move(file)), shown_(std::move(shown)), mode_(mode) {}
  int fd_ = -1;
  fs::path file_;
  std::string shown_;
  mode_t mode_ = 0644;
};

std::optional<Locked> Locked::open(const fs::path& shown, bool exclusive, bool create) {
  const fs::path file = resolved(shown);
  for (;;) {
    // Non-blocking, so a FIFO opens at once and is refused below.
    // Read-only either way: the lock needs no write access, and the file is
    // replaced by a rename, never written in place.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
      if (errno == ENOENT && !create) return std::nullopt;
      if (errno == EISDIR) throw TrackFileError(shown.string() + " is a folder, not a track settings file");
      throw TrackFileError("cannot open " + shown.string() + ": " + errnoText());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      throw TrackFileError(shown.string() + " is not a track settings file (not a regular file)");
    }
    int locked;
    do {
      locked = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      std::string why = errnoText();
      ::close(fd);
      throw TrackFileError("cannot lock " + shown.string() + ": " + why);
    }
    // The lock counts only on the file that still carries the name: a
    // writer before us may have renamed a new file over the one we opened.
    struct stat now {};
    struct stat held {};
    if (::fstat(fd, &held) == 0 && ::stat(file.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
        now.st_ino == held.st_ino) {
      removeLeftoverTemporaries(file);
      return Locked(fd, file, shown.string(), held.st_mode & 07777);
    }
    ::close(fd);
  }
}

std::string Locked::readAll() const {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw TrackFileError("cannot read " + shown_ + ": " + errnoText());
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostBytes)
      throw TrackFileError(shown_ + " is not a track settings file: it is longer than " +
                           std::to_string(kMostTrackRecords) + " records");
  }
}

// Flushes a folder's entry list so the rename itself survives a power cut.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void writeAll(int fd, const std::string& bytes, const std::string& temp) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw TrackFileError("cannot write " + temp + ": " + (n < 0 ? errnoText() : "nothing written"));
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Under the exclusive lock: the new contents through a temporary file of
// our own, renamed over the file.
void replace(const Locked& locked, const std::string& bytes) {
  const fs::path folder = locked.file().parent_path();
  // A leftover of an older writer's fixed temporary name goes (no writer
  // uses it while we hold the lock).
  ::unlink((folder / kTrackTempFileName).c_str());
  std::string temp = (folder / (temporaryPrefix(locked.file()) + "XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0)
    throw TrackFileError("cannot create a temporary file beside " + locked.file().string() + ": " +
                         errnoText());
  try {
    if (::fchmod(fd, locked.mode()) != 0) throw TrackFileError("cannot write " + temp + ": " + errnoText());
    writeAll(fd, bytes, temp);
    if (::fsync(fd) != 0) throw TrackFileError("cannot write " + temp + ": " + errnoText());
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    std::string why = errnoText();
    ::unlink(temp.c_str());
    throw TrackFileError("cannot write " + temp + ": " + why);
  }
  if (::rename(temp.c_str(), locked.file().c_str()) != 0) {
    std::string why = errnoText();
    ::unlink(temp.c_str());
    throw TrackFileError("cannot replace " + locked.file().string() + ": " + why);
  }
  syncFolder(folder);
}

}  // namespace

std::string readFile(const fs::path& path) {
  std::optional<Locked> locked = Locked::open(path, false, false);
  if (!locked) throw TrackFileError("cannot open " + path.string() + " for reading: no such file");
  return locked->readAll();
}

bool updateFile(const fs::path& path, bool createIfMissing, const Change& change) {
  std::optional<Locked> locked = Locked::open(path, true, createIfMissing);
  if (!locked) return false;
  std::optional<std::string> bytes = change(locked->readAll());
  if (bytes) replace(*locked, *bytes);
  return true;
}

}  // namespace rotalyx::track_io
