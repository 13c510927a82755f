#include "store/data_sets_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "base/numeric.h"
#include "base/platform_file.h"
#include "store/file_io.h"

namespace rotalyx {

namespace {

constexpr uint64_t kSize = kDataSetRecordSize;

void checkRecordNumber(DataSetsFile& file, int32_t n) {
  int32_t count = DataSetCount(file);
  if (n < 1 || n > count) {
    throw StoreError("Record " + std::to_string(n) + " is not in " + file.path() + ": it holds " +
                     std::to_string(count) + (count == 1 ? " record." : " records."));
  }
}

// The opens of this process, by file: a second open of a file this process
// already holds would wait for its own lock forever, so it is refused.
struct HeldOpens {
  int readers = 0;
  bool writer = false;
};
std::mutex heldMutex;
std::map<std::pair<uint64_t, uint64_t>, HeldOpens> held;

using HeldKey = std::pair<uint64_t, uint64_t>;
HeldKey keyOf(const platform::FileIdentity& id) { return {id.volume, id.index}; }

std::optional<HeldKey> heldKey(int fd) {
  const std::optional<platform::FileIdentity> id = platform::identityOf(fd);
  if (!id) return std::nullopt;
  return keyOf(*id);
}

// Throws when this process already holds the file of key in a way that the
// open would wait for (the lock beside the file or the file's own lock).
void refuseNestedOpen(const std::optional<HeldKey>& key, const std::string& path, bool write) {
  if (!key) return;
  std::lock_guard<std::mutex> guard(heldMutex);
  auto it = held.find(*key);
  if (it == held.end() || (!write && !it->second.writer)) return;
  throw StoreError("The data sets file " + path + " is already open for another operation of this program.");
}

void noteHeld(const std::optional<HeldKey>& key, bool write) {
  if (!key) return;
  std::lock_guard<std::mutex> guard(heldMutex);
  HeldOpens& h = held[*key];
  if (write)
    h.writer = true;
  else
    ++h.readers;
}

void releaseHeld(const std::optional<HeldKey>& key, bool write) {
  if (!key) return;
  std::lock_guard<std::mutex> guard(heldMutex);
  auto it = held.find(*key);
  if (it == held.end()) return;
  if (write)
    it->second.writer = false;
  else
    --it->second.readers;
  if (!it->second.writer && it->second.readers <= 0) held.erase(it);
}

std::optional<HeldKey> sideKey(const SideLock& side) {
  const std::optional<platform::FileIdentity> id = side.identity();
  if (!id) return std::nullopt;
  return keyOf(*id);
}

struct LockedOpen {
  int fd = -1;  // -1: a missing file opened for reading
  uint64_t length = 0;
  SideLock side;
};

// Takes the lock beside the file, then opens and locks the file itself, and
// makes sure the lock is on the file that now carries the name. The file's
// own lock keeps the old guarantees for a process that cannot make the lock
// file (a folder it may not write): a delete replaces the file, and one
// waiting for the old file's lock opens the new one.
LockedOpen openLocked(const std::string& path, FileAccess access) {
  const bool write = access == FileAccess::Write;
  const platform::LockKind kind = write ? platform::LockKind::Exclusive : platform::LockKind::Shared;
  const std::filesystem::path target = io::followLinks(path);
  for (;;) {
    LockedOpen result;
    std::error_code ec;
    // A reader of a file that is not there makes no lock file for it.
    if (!write && !std::filesystem::exists(path, ec) && !ec) return result;
    result.side = SideLock(target);
    if (result.side.opened()) {
      refuseNestedOpen(sideKey(result.side), path, write);
      if (!result.side.lock(kind)) throw StoreError(io::describe("Cannot lock", result.side.path().string()));
    }
    // Opened without waiting, so that a FIFO in its place is refused at once.
    int fd = platform::openFile(path, write ? platform::OpenMode::ReadWriteCreate : platform::OpenMode::Read,
                                0644);
    if (fd < 0) {
      if (!write && errno == ENOENT) return LockedOpen{};
      throw StoreError(io::describe("Cannot open", path));
    }
    io::FdCloser closer{fd};
    refuseNestedOpen(heldKey(fd), path, write);
    if (!platform::lockFile(fd, kind, true)) throw StoreError(io::describe("Cannot lock", path));
    const std::optional<platform::FileIdentity> locked = platform::identityOf(fd);
    const std::optional<uint64_t> size = platform::fileSize(fd);
    if (!locked || !size) throw StoreError(io::describe("Cannot read the size of", path));
    if (platform::identityOf(path) != locked) continue;  // replaced (or removed) while we waited
    // A lock file that another process made since we looked: take it too, as
    // a delete under way relies on it.
    if (!result.side.opened() && result.side.missing() &&
        std::filesystem::exists(std::filesystem::symlink_status(result.side.path(), ec)))
      continue;
    if (!platform::isRegularFile(fd))
      throw StoreError(path + " is not a data sets file (not a regular file).");
    noteHeld(keyOf(*locked), write);
    noteHeld(sideKey(result.side), write);
    result.fd = std::exchange(closer.fd, -1);
    result.length = *size;
    return result;
  }
}

// A delete's copy: hidden, named after its own data sets file, with a
// unique ending, so no other file's delete or save ever takes it over.
constexpr const char* kDeleteCopyTag = ".delete-";
constexpr std::size_t kUniqueLength = 6;  // the XXXXXX of mkstemp

std::string deleteCopyPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + kDeleteCopyTag;
}

// Copies that a delete of this same file left when it was stopped. Called
// under the file's write lock, so no delete of it is under way.
void removeLeftoverCopies(const std::filesystem::path& target) {
  const std::string prefix = deleteCopyPrefix(target);
  std::error_code ec;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0 &&
        entry.is_regular_file(ec))
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

DataSetsFile::DataSetsFile(std::string path, FileAccess access, int fd, uint64_t length, SideLock sideLock)
    : path_(std::move(path)),
      access_(access),
      sideLock_(std::move(sideLock)),
      fd_(fd),
      length_(length),
      block_(new uint8_t[kBlockRecords * kSize]) {}

DataSetsFile::DataSetsFile(DataSetsFile&& other) noexcept
    : path_(std::move(other.path_)),
      access_(other.access_),
      sideLock_(std::move(other.sideLock_)),
      fd_(std::exchange(other.fd_, -1)),
      length_(other.length_),
      blockFirst_(other.blockFirst_),
      blockCount_(other.blockCount_),
      block_(std::move(other.block_)) {}

DataSetsFile& DataSetsFile::operator=(DataSetsFile&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    access_ = other.access_;
    sideLock_ = std::move(other.sideLock_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    blockFirst_ = other.blockFirst_;
    blockCount_ = other.blockCount_;
    block_ = std::move(other.block_);
  }
  return *this;
}

DataSetsFile::~DataSetsFile() { close(); }

void DataSetsFile::closeKeepingLock() {
  if (fd_ >= 0) {
    releaseHeld(heldKey(fd_), writable());
    platform::closeFile(fd_);  // closing releases the file's own lock
  }
  fd_ = -1;
  length_ = 0;
  blockFirst_ = blockCount_ = 0;
}

void DataSetsFile::close() {
  closeKeepingLock();
  releaseHeld(sideKey(sideLock_), writable());
  sideLock_.release();
}

uint64_t DataSetsFile::length() const { return length_; }

void DataSetsFile::loadBlock(int32_t n) {
  blockFirst_ = blockCount_ = 0;
  int32_t first = ((n - 1) / kBlockRecords) * kBlockRecords + 1;
  uint64_t offset = static_cast<uint64_t>(first - 1) * kSize;
  std::size_t got = io::readAt(fd_, block_.get(), kBlockRecords * kSize, offset, path_);
  // A partial record at the end reads padded with zeros.
  std::size_t whole = (got + kSize - 1) / kSize;
  std::memset(block_.get() + got, 0, whole * kSize - got);
  blockFirst_ = first;
  blockCount_ = static_cast<int32_t>(whole);
}

const uint8_t* DataSetsFile::recordData(int32_t n) {
  checkRecordNumber(*this, n);
  if (blockFirst_ == 0 || n < blockFirst_ || n >= blockFirst_ + blockCount_) loadBlock(n);
  // A counted record always has bytes in the file, so it is in the block.
  return block_.get() + static_cast<std::size_t>(n - blockFirst_) * kSize;
}

RecordBytes DataSetsFile::readBytes(int32_t n) {
  RecordBytes bytes;
  std::memcpy(bytes.data(), recordData(n), kSize);
  return bytes;
}

void DataSetsFile::writeBytes(int32_t n, const uint8_t* bytes) {
  if (!writable()) throw StoreError(path_ + " was opened for reading only.");
  blockFirst_ = blockCount_ = 0;
  const uint64_t offset = static_cast<uint64_t>(n - 1) * kSize;
  io::writeAt(fd_, bytes, kSize, offset, path_);
  length_ = std::max(length_, offset + kSize);
  // A kept data set is the user's work: on disk before the save reports done.
  io::syncData(fd_, path_);
}

DataSetsFile OpenDataSetsFile(const std::string& path, FileAccess access) {
  LockedOpen opened = openLocked(path, access);
  return DataSetsFile(path, access, opened.fd, opened.length, std::move(opened.side));
}

int32_t DataSetCountForLength(uint64_t length) {
  uint64_t whole = length / kSize;
  uint64_t rest = length % kSize;
  if (rest > kSize / 2 || (rest == kSize / 2 && whole % 2 == 1)) ++whole;
  return static_cast<int32_t>(std::min<uint64_t>(whole, INT32_MAX));
}

int32_t DataSetCount(DataSetsFile& file) { return DataSetCountForLength(file.length()); }

RecordBytes ReadDataSetBytes(DataSetsFile& file, int32_t n) { return file.readBytes(n); }

DataSetRecord ReadDataSet(DataSetsFile& file, int32_t n) {
  RecordBytes bytes = file.readBytes(n);
  return DataSetRecord::fromBytes(bytes.data());
}

DataSetRecord ReadDataSetAlone(DataSetsFile& file, int32_t n) {
  checkRecordNumber(file, n);
  RecordBytes bytes{};  // a partial record at the end reads padded with zeros
  io::readAt(file.fd(), bytes.data(), kSize, static_cast<uint64_t>(n - 1) * kSize, file.path());
  return DataSetRecord::fromBytes(bytes.data());
}

void WriteDataSet(DataSetsFile& file, int32_t n, const DataSetRecord& record) {
  checkRecordNumber(file, n);
  file.writeBytes(n, record.toBytes().data());
}

int32_t AppendDataSet(DataSetsFile& file, const DataSetRecord& record) {
  // After every byte already there: a partial record is completed with zeros
  // (the gap reads as zeros), never overwritten.
  uint64_t length = file.length();
  uint64_t slots = (length + kSize - 1) / kSize;
  if (slots >= INT32_MAX) throw StoreError(file.path() + " cannot hold more records.");
  auto n = static_cast<int32_t>(slots + 1);
  file.writeBytes(n, record.toBytes().data());
  return n;
}

double NextReferenceNumber(DataSetsFile& file) {
  // Each number counts as its shown text read back (7 significant digits),
  // as older files were numbered. That rounding never reverses an order, so
  // the largest stored value gives the largest number: only it is converted.
  bool any = false;
  float largestStored = 0;
  int32_t count = DataSetCount(file);
  for (int32_t i = 1; i <= count; ++i) {
    float stored = std::bit_cast<float>(io::loadLe32(file.recordData(i) + record_layout::kReferenceNumber));
    if (!std::isfinite(stored)) continue;
    if (!any || stored > largestStored) largestStored = stored;
    any = true;
  }
  double largest = any ? std::max(0.0, readNumber(trimSpaces(numberText(largestStored)))) : 0.0;
  return largest + 1;
}

int32_t DataSetCount(const std::string& path) {
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  return DataSetCount(file);
}

DataSetRecord ReadDataSet(const std::string& path, int32_t n) {
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  return ReadDataSet(file, n);
}

void WriteDataSet(const std::string& path, int32_t n, const DataSetRecord& record) {
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Write);
  WriteDataSet(file, n, record);
}

int32_t AppendDataSet(const std::string& path, const DataSetRecord& record) {
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Write);
  return AppendDataSet(file, record);
}

double NextReferenceNumber(const std::string& path) {
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  return NextReferenceNumber(file);
}

void DeleteDataSet(const std::string& path, int32_t d) {
  // The copy is renamed over the file the name leads to: a symbolic link
  // stays a link to the shortened file.
  const std::filesystem::path target = io::followLinks(path);
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Write);
  checkRecordNumber(file, d);
  // The file is closed before it is replaced, so only the lock beside it
  // keeps other opens out meanwhile.
  if (!file.sideLock_.opened()) {
    errno = file.sideLock_.error();
    throw StoreError("Cannot delete a record of " + path + ": " +
                     io::describe("cannot open its lock file", file.sideLock_.path().string()) +
                     " Nothing was deleted.");
  }
  const std::optional<uint64_t> names = platform::linkCount(file.fd());
  if (!names) throw StoreError(io::describe("Cannot read the size of", path));
  // A rename would leave the other names holding the old file: the data
  // would split in two.
  if (*names > 1) {
    throw StoreError("Cannot delete a record of " + path + ": the file has " + std::to_string(*names) +
                     " names (hard links), and a delete writes a new file that only one of them would "
                     "name. Nothing was deleted; copy the file to a name of its own first.");
  }
  const uint64_t length = file.length();
  const uint64_t slots = (length + kSize - 1) / kSize;

  removeLeftoverCopies(target);
  std::string temp = (target.parent_path() / (deleteCopyPrefix(target) + "XXXXXX")).string();
  int out = io::createUnique(temp);
  io::FdCloser closeOut{out};
  try {
    if (const std::optional<unsigned> mode = platform::permissionsOf(file.fd()))
      if (!platform::setPermissions(out, *mode)) throw StoreError(io::describe("Cannot write", temp));
    const uint64_t cut = static_cast<uint64_t>(d - 1) * kSize;
    io::copyRange(file.fd(), out, 0, cut, 0, path, temp);
    uint64_t tailFrom = std::min(cut + kSize, length);
    io::copyRange(file.fd(), out, tailFrom, length - tailFrom, cut, path, temp);
    // A partial last record that stays is completed with zeros.
    uint64_t newLength = (slots - 1) * kSize;
    if (!platform::resizeFile(out, newLength)) throw StoreError(io::describe("Cannot write", temp));
    io::syncData(out, temp);
    closeOut.close(temp);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw;
  }
  file.closeKeepingLock();
  if (!platform::replaceFile(temp, target)) {
    std::string text = io::describe("Cannot replace", path);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw StoreError(text);
  }
  io::syncFolder(target.parent_path().string());
}

bool IsDeleteCopyOf(const std::string& dataSetsPath, const std::string& name) {
  const std::string prefix = deleteCopyPrefix(io::followLinks(dataSetsPath));
  return name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0;
}

std::string DataSetsLockPathFor(const std::string& dataSetsPath) {
  return SideLock::pathFor(io::followLinks(dataSetsPath)).string();
}

int32_t CheckedDataSetCount(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw StoreError("There is no file " + path + ".");
  if (!std::filesystem::is_regular_file(status))
    throw StoreError(path + " is not a data sets file (not a file).");
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  uint64_t length = file.length();
  if (length % kSize != 0) {
    throw StoreError(path + " is not a data sets file: its length, " + std::to_string(length) +
                     " bytes, is not a whole number of 2048-byte records.");
  }
  return DataSetCount(file);
}

std::string DataSetsPathFor(const std::string& programFolder) {
  return (std::filesystem::path(programFolder) / kDataSetsFileName).string();
}

}  // namespace rotalyx
