#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

#include "base/platform_file.h"

namespace rotalyx::platform {

namespace {

// errno for the last Windows error, so messages read as on POSIX systems.
void setErrnoFromWindows() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      errno = EACCES;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING:
      errno = EWOULDBLOCK;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_DIRECTORY:
      errno = EISDIR;
      break;
    case ERROR_INVALID_HANDLE:
      errno = EBADF;
      break;
    default:
      errno = EIO;
  }
}

HANDLE handleOf(int fd) {
  const intptr_t h = ::_get_osfhandle(fd);
  if (h == -1) {
    errno = EBADF;
    return INVALID_HANDLE_VALUE;
  }
  return reinterpret_cast<HANDLE>(h);
}

// The one byte every lock is taken on: far past any data the program writes,
// so a locked range never stops another handle's reads and writes.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0;

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  o.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return o;
}

// The C runtime's descriptor over h, which it then owns; -1 (h closed) when
// it has no room for another.
int descriptorOf(HANDLE h, int crtFlags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), crtFlags);
  if (fd < 0) {
    ::CloseHandle(h);
    errno = EMFILE;
  }
  return fd;
}

}  // namespace

int openFile(const std::filesystem::path& path, OpenMode mode, unsigned /*permissions*/) {
  DWORD access = GENERIC_READ, disposition = OPEN_EXISTING;
  int crtFlags = _O_BINARY | _O_NOINHERIT;
  switch (mode) {
    case OpenMode::Read:
      crtFlags |= _O_RDONLY;
      break;
    case OpenMode::ReadWrite:
      access = GENERIC_READ | GENERIC_WRITE;
      crtFlags |= _O_RDWR;
      break;
    case OpenMode::ReadWriteCreate:
      access = GENERIC_READ | GENERIC_WRITE;
      disposition = OPEN_ALWAYS;
      crtFlags |= _O_RDWR;
      break;
    case OpenMode::CreateNew:
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      crtFlags |= _O_WRONLY;
      break;
    case OpenMode::Truncate:
      access = GENERIC_WRITE;
      disposition = CREATE_ALWAYS;
      crtFlags |= _O_WRONLY;
      break;
  }
  // Shared for reading, writing and renaming, as files are on POSIX systems:
  // another process may replace the name while this one holds the file.
  HANDLE h = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    setErrnoFromWindows();
    return -1;
  }
  return descriptorOf(h, crtFlags);
}

int closeFile(int fd) { return ::_close(fd); }

bool isRegularFile(int fd) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (::GetFileType(h) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool lockFile(int fd, LockKind kind, bool wait) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD flags =
      (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  OVERLAPPED o{};
  o.Offset = kLockOffsetLow;
  o.OffsetHigh = kLockOffsetHigh;
  if (!::LockFileEx(h, flags, 0, 1, 0, &o)) {
    setErrnoFromWindows();
    if (errno == EIO && !wait) errno = EWOULDBLOCK;
    return false;
  }
  return true;
}

bool unlockFile(int fd) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED o{};
  o.Offset = kLockOffsetLow;
  o.OffsetHigh = kLockOffsetHigh;
  if (!::UnlockFileEx(h, 0, 1, 0, &o)) {
    setErrnoFromWindows();
    return false;
  }
  return true;
}

int openLockFile(const std::filesystem::path& path) {
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // A reparse point (a symbolic link) is opened itself, not followed, and
  // refused below as not a plain file.
  constexpr DWORD kFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;
  int crtFlags = _O_BINARY | _O_NOINHERIT | _O_RDWR;
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS, kFlags,
                           nullptr);
  if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
    crtFlags = _O_BINARY | _O_NOINHERIT | _O_RDONLY;
    h = ::CreateFileW(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND)
      ::SetLastError(ERROR_ACCESS_DENIED);
  }
  if (h == INVALID_HANDLE_VALUE) {
    setErrnoFromWindows();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    ::CloseHandle(h);
    errno = EINVAL;
    return -1;
  }
  return descriptorOf(h, crtFlags);
}

std::int64_t readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED o = at(offset);
  DWORD got = 0;
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!::ReadFile(h, buffer, want, &got, &o)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    setErrnoFromWindows();
    return -1;
  }
  return got;
}

std::int64_t writeAt(int fd, const void* buffer, std::size_t size, std::uint64_t offset) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED o = at(offset);
  DWORD put = 0;
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!::WriteFile(h, buffer, want, &put, &o)) {
    setErrnoFromWindows();
    return -1;
  }
  return put;
}

std::optional<std::uint64_t> fileSize(int fd) {
  HANDLE h = handleOf(fd);
  LARGE_INTEGER size{};
  if (h == INVALID_HANDLE_VALUE || !::GetFileSizeEx(h, &size)) {
    if (h != INVALID_HANDLE_VALUE) setErrnoFromWindows();
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool resizeFile(int fd, std::uint64_t size) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end)) {
    setErrnoFromWindows();
    return false;
  }
  return true;
}

bool flushFile(int fd) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (!::FlushFileBuffers(h)) {
    setErrnoFromWindows();
    return false;
  }
  return true;
}

void startWriteBack(int, std::uint64_t, std::uint64_t) {}

void flushFolder(const std::filesystem::path&) {}

namespace {
std::optional<FileIdentity> identityOfHandle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) {
    setErrnoFromWindows();
    return std::nullopt;
  }
  return FileIdentity{info.dwVolumeSerialNumber,
                      static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}
}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  return identityOfHandle(h);
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  // No access asked: the identity of a file another program holds open too;
  // FILE_FLAG_BACKUP_SEMANTICS opens a folder as well.
  HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    setErrnoFromWindows();
    return std::nullopt;
  }
  std::optional<FileIdentity> id = identityOfHandle(h);
  ::CloseHandle(h);
  return id;
}

std::optional<std::uint64_t> linkCount(int fd) {
  HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) {
    setErrnoFromWindows();
    return std::nullopt;
  }
  return info.nNumberOfLinks;
}

std::optional<unsigned> permissionsOf(int) { return std::nullopt; }

bool setPermissions(int, unsigned) { return true; }

unsigned newFilePermissions() { return 0666; }

int checkFolderWritable(const std::filesystem::path& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    setErrnoFromWindows();
    return -1;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = ENOTDIR;
    return -1;
  }
  return 0;  // a folder's read-only attribute does not stop new files in it
}

namespace {

// The rename of POSIX systems (Windows 10 and later): the name goes over at
// once even while other handles hold the old file open.
bool renameWithPosixSemantics(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  const std::wstring target = std::filesystem::absolute(to, ec).wstring();
  if (ec) return false;
  HANDLE h = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + (target.size() + 1) * sizeof(WCHAR));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  // Windows 10's form of the structure: its first member is a DWORD of
  // flags where older ones have ReplaceIfExists (the room is there either
  // way), and the class is FileRenameInfoEx (22), which the headers declare
  // only for Windows 10 targets.
  const DWORD flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  static_assert(offsetof(FILE_RENAME_INFO, RootDirectory) >= sizeof(DWORD));
  std::memcpy(buffer.data(), &flags, sizeof flags);
  constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(WCHAR));
  std::memcpy(info->FileName, target.c_str(), (target.size() + 1) * sizeof(WCHAR));
  const bool done =
      ::SetFileInformationByHandle(h, kFileRenameInfoEx, info, static_cast<DWORD>(buffer.size()));
  ::CloseHandle(h);
  return done;
}

}  // namespace

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The program's own files are replaced while no process of it holds the
  // old one open (the lock beside them), where the plain move succeeds.
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD moveError = ::GetLastError();
  // A target another program holds open (an output file in a viewer): the
  // rename of POSIX systems where Windows has it, else ReplaceFileW, which
  // swaps the names where the file system allows it.
  if (moveError == ERROR_ACCESS_DENIED || moveError == ERROR_SHARING_VIOLATION) {
    if (renameWithPosixSemantics(from, to)) return true;
    if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return true;
  }
  ::SetLastError(moveError);
  setErrnoFromWindows();
  return false;
}

std::tm localTime(std::time_t t) {
  std::tm out{};
  ::localtime_s(&out, &t);
  return out;
}

std::uint64_t processId() { return ::GetCurrentProcessId(); }

std::string serialPortDevice(int port) { return "COM" + std::to_string(port); }

}  // namespace rotalyx::platform
