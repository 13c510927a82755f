#pragma once
// The file calls of the model layer, the same on every platform: files opened
// by path in binary mode (wide paths on Windows), whole-file locks, reads and
// writes at an offset, flushing to disk, file identity, replacing one file by
// another at once, local time and unique temporary names, all with 64-bit
// sizes. Files are plain descriptors (on Windows the C runtime's, over a
// handle opened to share reading, writing and renaming as POSIX files do).
// Failures return -1, false or nothing with errno set, so callers word their
// messages from std::strerror as before. platform_file_posix.cpp and
// platform_file_win32.cpp implement it; nothing above them is platform-specific.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace rotalyx::platform {

enum class OpenMode {
  Read,             // an existing file, read only
  ReadWrite,        // an existing file
  ReadWriteCreate,  // made empty when missing, kept when there
  CreateNew,        // write only; fails (EEXIST) when the name is taken
  Truncate,         // write only; made or emptied
};

// Opens path without waiting (a FIFO or a device in its place does not hang
// the open) and without passing the file to child processes; -1 and errno on
// failure. permissions apply to a file made here (POSIX; Windows ignores them).
int openFile(const std::filesystem::path& path, OpenMode mode, unsigned permissions = 0666);
// 0, or -1 and errno (a close that fails may have lost written data).
int closeFile(int fd);

// Whether fd is a regular file (not a FIFO, a device or a folder).
bool isRegularFile(int fd);

enum class LockKind { Shared, Exclusive };
// A whole-file advisory lock every process of the program takes the same way
// (flock; LockFileEx on one byte far past any data, so that locked ranges
// never stop plain reads and writes). wait=false: false with errno
// EWOULDBLOCK when another holds a lock that conflicts.
bool lockFile(int fd, LockKind kind, bool wait);
bool unlockFile(int fd);

// Opens the lock file at path to take lockFile on, making it when missing
// (hidden on Windows; 0666 less the umask elsewhere): for reading and
// writing where this process may (some network file systems grant
// exclusive locks only then), else for reading only, which a lock needs no
// more than. A symbolic link in its place is not followed and what is not a
// regular file is refused (ELOOP, EINVAL). -1 and errno on failure (EACCES
// or EROFS when it is missing and the folder takes no new file).
int openLockFile(const std::filesystem::path& path);

// One read or write at offset: the count (a short read only at the end of
// the file), or -1 and errno. Callers loop for the rest, as with pread.
std::int64_t readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset);
std::int64_t writeAt(int fd, const void* buffer, std::size_t size, std::uint64_t offset);

std::optional<std::uint64_t> fileSize(int fd);
bool resizeFile(int fd, std::uint64_t size);
// Everything written is on the disk (fsync / FlushFileBuffers).
bool flushFile(int fd);
// Starts writing a range to disk without waiting (Linux's sync_file_range),
// so that a later flushFile has less to wait for; nothing where there is no
// such call.
void startWriteBack(int fd, std::uint64_t offset, std::uint64_t length);
// A rename or a new name in folder is on the disk (POSIX fsync of the folder;
// on Windows replaceFile writes through already). Best effort.
void flushFolder(const std::filesystem::path& folder);

// The same file whatever the name it was reached by: st_dev and st_ino, or
// the volume serial number and the file index.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> identityOf(int fd);
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// How many names (hard links) the file of fd has.
std::optional<std::uint64_t> linkCount(int fd);

// The file modes of fd (POSIX st_mode & 07777), to give a replacement the
// original's; nothing where files have none.
std::optional<unsigned> permissionsOf(int fd);
bool setPermissions(int fd, unsigned permissions);
// The modes a new file gets (0666 less the umask).
unsigned newFilePermissions();
// Whether this process may make files in folder: 0, or -1 and errno.
int checkFolderWritable(const std::filesystem::path& folder);

// Puts from in the place of to at once: a reader sees the old file or the
// new, never neither nor a part. Replaces an existing to (rename;
// MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH, and
// where another handle holds the old file open, which the move refuses, a
// rename with POSIX semantics (Windows 10 and later) or else ReplaceFileW).
// The program's own files are replaced only while none of its processes
// holds the old one open (see base/side_lock.h).
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The broken-down local time of t (localtime_r / localtime_s).
std::tm localTime(std::time_t t);

// A name beside target that no other process or call uses:
// "<target's name>.<tag>-<process id>-<count>" in target's folder.
std::filesystem::path uniqueSibling(const std::filesystem::path& target, const std::string& tag);

// Makes a new file, read and write for its owner only, from pattern, whose
// last six characters are XXXXXX (replaced in place by the name made, as
// mkstemp does); its descriptor, or -1 and errno.
int createUniqueFile(std::string& pattern);

// This process's id.
std::uint64_t processId();

// The device of serial port n (from 1) where nothing else is stored: COMn on
// Windows, /dev/ttyS(n-1) on POSIX systems.
std::string serialPortDevice(int port);

}  // namespace rotalyx::platform
