#include "gearing/track_file_io.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/platform_file.h"
#include "base/side_lock.h"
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
      fs::remove(entry.path(), ec);
  }
}

// An open, locked track file: the lock beside it (when it could be made)
// and the file's own. Closing releases the locks.
class Locked {
 public:
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { closeFile(); }
  // nullopt: the file is missing (and was not to be created).
  static std::optional<Locked> open(const fs::path& shown, bool exclusive, bool create);
  int fd() const { return fd_; }
  const fs::path& file() const { return file_; }
  std::optional<unsigned> mode() const { return mode_; }
  const SideLock& sideLock() const { return side_; }
  std::string readAll() const;
  // Closes the file itself and keeps the lock beside it, so that the file
  // can be replaced while no open of it exists.
  void closeFile() {
    if (fd_ >= 0) platform::closeFile(fd_);
    fd_ = -1;
  }

  Locked(Locked&& other) noexcept
      : fd_(other.fd_),
        side_(std::move(other.side_)),
        file_(std::move(other.file_)),
        shown_(other.shown_),
        mode_(other.mode_) {
    other.fd_ = -1;
  }

 private:
  Locked(int fd, SideLock side, fs::path file, std::string shown, std::optional<unsigned> mode)
      : fd_(fd), side_(std::move(side)), file_(std::move(file)), shown_(std::move(shown)), mode_(mode) {}
  int fd_ = -1;
  SideLock side_;
  fs::path file_;
  std::string shown_;
  std::optional<unsigned> mode_;
};

std::optional<Locked> Locked::open(const fs::path& shown, bool exclusive, bool create) {
  const fs::path file = resolved(shown);
  const platform::LockKind kind = exclusive ? platform::LockKind::Exclusive : platform::LockKind::Shared;
  for (;;) {
    std::error_code ec;
    const bool there = fs::exists(fs::symlink_status(file, ec));
    // No lock file is made for a file that is not there and is not to be.
    if (!there && !create) return std::nullopt;
    // The lock beside the file first: while a save holds it, no other
    // process of the program holds the file open.
    SideLock side(file);
    if (side.opened() && !side.lock(kind))
      throw TrackFileError("cannot lock " + side.path().string() + ": " + errnoText());
    // Opened without waiting, so a FIFO is refused below at once.
    // Read-only where the file is there: the lock needs no write access, and
    // the file is replaced by a rename, never written in place.
    const bool make = create && !there;
    int fd =
        platform::openFile(file, make ? platform::OpenMode::ReadWriteCreate : platform::OpenMode::Read, 0644);
    if (fd < 0 && errno == EACCES && fs::is_directory(file, ec)) errno = EISDIR;
    if (fd < 0) {
      if (errno == ENOENT && !create) return std::nullopt;
      if (errno == EISDIR) throw TrackFileError(shown.string() + " is a folder, not a track settings file");
      throw TrackFileError("cannot open " + shown.string() + ": " + errnoText());
    }
    if (!platform::isRegularFile(fd)) {
      platform::closeFile(fd);
      throw TrackFileError(shown.string() + " is not a track settings file (not a regular file)");
    }
    // The file's own lock too, for a process that cannot make the lock file
    // (a folder it may not write).
    if (!platform::lockFile(fd, kind, true)) {
      std::string why = errnoText();
      platform::closeFile(fd);
      throw TrackFileError("cannot lock " + shown.string() + ": " + why);
    }
    // The lock counts only on the file that still carries the name: a
    // writer before us may have renamed a new file over the one we opened.
    // And a lock file that another process made since we looked is taken
    // too, as a save under way relies on it.
    const std::optional<platform::FileIdentity> held = platform::identityOf(fd);
    const bool lockFileAppeared =
        !side.opened() && side.missing() && fs::exists(fs::symlink_status(side.path(), ec));
    if (held && platform::identityOf(file) == held && !lockFileAppeared) {
      removeLeftoverTemporaries(file);
      return Locked(fd, std::move(side), file, shown.string(), platform::permissionsOf(fd));
    }
    platform::closeFile(fd);
  }
}

std::string Locked::readAll() const {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::int64_t got = platform::readAt(fd_, buffer, sizeof buffer, bytes.size());
    if (got < 0) throw TrackFileError("cannot read " + shown_ + ": " + errnoText());
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostBytes)
      throw TrackFileError(shown_ + " is not a track settings file: it is longer than " +
                           std::to_string(kMostTrackRecords) + " records");
  }
}

void writeAll(int fd, const std::string& bytes, const std::string& temp) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::int64_t n = platform::writeAt(fd, bytes.data() + done, bytes.size() - done, done);
    if (n <= 0)
      throw TrackFileError("cannot write " + temp + ": " + (n < 0 ? errnoText() : "nothing written"));
    done += static_cast<std::size_t>(n);
  }
}

// Under the exclusive lock: the new contents through a temporary file of
// our own, renamed over the file once it is closed (the lock beside it held).
void replace(Locked& locked, const std::string& bytes) {
  if (!locked.sideLock().opened()) {
    errno = locked.sideLock().error();
    throw TrackFileError("cannot save " + locked.file().string() + ": cannot open its lock file " +
                         locked.sideLock().path().string() + ": " + errnoText());
  }
  const fs::path folder = locked.file().parent_path();
  // A leftover of an older writer's fixed temporary name goes (no writer
  // uses it while we hold the lock).
  std::error_code ec;
  fs::remove(folder / kTrackTempFileName, ec);
  std::string temp = (folder / (temporaryPrefix(locked.file()) + "XXXXXX")).string();
  int fd = platform::createUniqueFile(temp);
  if (fd < 0)
    throw TrackFileError("cannot create a temporary file beside " + locked.file().string() + ": " +
                         errnoText());
  try {
    if (locked.mode() && !platform::setPermissions(fd, *locked.mode()))
      throw TrackFileError("cannot write " + temp + ": " + errnoText());
    writeAll(fd, bytes, temp);
    if (!platform::flushFile(fd)) throw TrackFileError("cannot write " + temp + ": " + errnoText());
  } catch (...) {
    platform::closeFile(fd);
    fs::remove(temp, ec);
    throw;
  }
  if (platform::closeFile(fd) != 0) {
    std::string why = errnoText();
    fs::remove(temp, ec);
    throw TrackFileError("cannot write " + temp + ": " + why);
  }
  locked.closeFile();
  if (!platform::replaceFile(temp, locked.file())) {
    std::string why = errnoText();
    fs::remove(temp, ec);
    throw TrackFileError("cannot replace " + locked.file().string() + ": " + why);
  }
  // The rename itself survives a power cut.
  platform::flushFolder(folder.empty() ? fs::path(".") : folder);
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
