#include "store/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "store/data_sets_file.h"
#include "store/file_io.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

fs::path resolvedTarget(const std::string& path) {
  if (path.empty()) throw StoreError("No output file was named.");
  return io::followLinks(path);
}

fs::path folderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

void checkTarget(const fs::path& target, const std::string& path) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw StoreError("Cannot write " + path + ": it is a folder.");
    if (!S_ISREG(st.st_mode)) throw StoreError("Cannot write " + path + ": it is not a regular file.");
  } else if (errno != ENOENT) {
    throw StoreError(io::describe("Cannot write", path));
  }
  const fs::path folder = folderOf(target);
  struct stat fst {};
  if (::stat(folder.c_str(), &fst) != 0)
    throw StoreError(io::describe("Cannot write into the folder of", path));
  if (!S_ISDIR(fst.st_mode))
    throw StoreError("Cannot write " + path + ": " + folder.string() + " is not a folder.");
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    throw StoreError("Cannot write " + path + ": the folder " + folder.string() + " is not writable (" +
                     std::strerror(errno) + ").");
}

mode_t modeFor(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// One target with its temporary file, written and flushed but not renamed.
struct Pending {
  fs::path target;
  std::string temp;
  std::string shown;  // the path as the caller named it
};

Pending writeTemporary(const std::string& path, std::string_view bytes) {
  Pending p;
  p.shown = path;
  p.target = resolvedTarget(path);
  checkTarget(p.target, path);
  std::string pattern = (folderOf(p.target) / ("." + p.target.filename().string() + ".XXXXXX")).string();
  int fd = io::createUnique(pattern);
  p.temp = pattern;
  io::FdCloser closer{fd};
  try {
    if (::fchmod(fd, modeFor(p.target)) != 0) throw StoreError(io::describe("Cannot write", p.temp));
    io::writeAt(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, p.temp);
    if (::fsync(fd) != 0) throw StoreError(io::describe("Cannot write", p.temp));
    closer.close(p.temp);
  } catch (...) {
    ::unlink(p.temp.c_str());
    throw;
  }
  return p;
}

void discard(const std::vector<Pending>& pending) {
  for (const Pending& p : pending) ::unlink(p.temp.c_str());
}

void renameAll(std::vector<Pending>& pending) {
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    if (::rename(p.temp.c_str(), p.target.c_str()) != 0) {
      std::string text = io::describe("Cannot replace", p.shown);
      discard(std::vector<Pending>(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end()));
      throw StoreError(text);
    }
    io::syncFolder(folderOf(p.target).string());
  }
}

}  // namespace

void CheckOutputPath(const std::string& path) { checkTarget(resolvedTarget(path), path); }

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::vector<Pending> pending{writeTemporary(path, bytes)};
  renameAll(pending);
}

void WholeFiles::add(std::string path, std::string bytes) {
  files_.emplace_back(std::move(path), std::move(bytes));
}

void WholeFiles::commit() {
  std::vector<Pending> pending;
  try {
    for (const auto& [path, bytes] : files_) pending.push_back(writeTemporary(path, bytes));
  } catch (...) {
    discard(pending);
    throw;
  }
  renameAll(pending);
  files_.clear();
}

}  // namespace rotalyx
