#include "store/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/platform_file.h"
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
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (fs::exists(st)) {
    if (fs::is_directory(st)) throw StoreError("Cannot write " + path + ": it is a folder.");
    if (!fs::is_regular_file(st)) throw StoreError("Cannot write " + path + ": it is not a regular file.");
  } else if (ec && ec != std::errc::no_such_file_or_directory) {
    throw StoreError("Cannot write " + path + ": " + ec.message() + ".");
  }
  const fs::path folder = folderOf(target);
  const fs::file_status fst = fs::status(folder, ec);
  if (!fs::exists(fst))
    throw StoreError("Cannot write into the folder of " + path + ": " +
                     (ec ? ec.message() : std::string("No such file or directory")) + ".");
  if (!fs::is_directory(fst))
    throw StoreError("Cannot write " + path + ": " + folder.string() + " is not a folder.");
  if (platform::checkFolderWritable(folder) != 0)
    throw StoreError("Cannot write " + path + ": the folder " + folder.string() + " is not writable (" +
                     std::strerror(errno) + ").");
}

unsigned modeFor(const fs::path& target) {
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (fs::exists(st)) return static_cast<unsigned>(st.permissions()) & 07777;
  return platform::newFilePermissions();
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
    if (!platform::setPermissions(fd, modeFor(p.target)))
      throw StoreError(io::describe("Cannot write", p.temp));
    io::writeAt(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, p.temp);
    if (!platform::flushFile(fd)) throw StoreError(io::describe("Cannot write", p.temp));
    closer.close(p.temp);
  } catch (...) {
    std::error_code ec;
    fs::remove(p.temp, ec);
    throw;
  }
  return p;
}

void discard(const std::vector<Pending>& pending) {
  std::error_code ec;
  for (const Pending& p : pending) fs::remove(p.temp, ec);
}

void renameAll(std::vector<Pending>& pending) {
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    if (!platform::replaceFile(p.temp, p.target)) {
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
