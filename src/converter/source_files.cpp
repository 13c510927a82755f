#include "converter/source_files.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/platform_file.h"
#include "converter/converter_messages.h"

namespace rotalyx {

namespace ct = converter_text;

std::optional<SourceFile> SourceFile::open(const std::string& path, std::string& reason) {
  int fd = platform::openFile(path, platform::OpenMode::Read);
  if (fd < 0) {
    reason = std::string(ct::kCannotRead) + std::strerror(errno);
    return std::nullopt;
  }
  const std::optional<uint64_t> size = platform::isRegularFile(fd) ? platform::fileSize(fd) : std::nullopt;
  if (!size) {
    reason = std::string(ct::kNotAFile);
    platform::closeFile(fd);
    return std::nullopt;
  }
  return SourceFile(fd, *size);
}

SourceFile::SourceFile(SourceFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

SourceFile::~SourceFile() {
  if (fd_ >= 0) platform::closeFile(fd_);
}

std::optional<std::vector<uint8_t>> SourceFile::read(std::size_t size, std::string& reason) {
  std::vector<uint8_t> bytes(size);
  std::size_t done = 0;
  while (done < size) {
    const std::int64_t got = platform::readAt(fd_, bytes.data() + done, size - done, done);
    if (got < 0) {
      reason = std::string(ct::kCannotRead) + std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done != size) {
    // Shorter than its size said a moment ago: changed while we read it.
    reason = std::string(ct::kCannotRead) + "it changed while it was read";
    return std::nullopt;
  }
  return bytes;
}

std::string DosSizeReason(uint64_t size) {
  return std::string(ct::kDosSizePrefix) + std::to_string(size) + std::string(ct::kDosSizeSuffix);
}

std::string TransferSizeReason(uint64_t size) {
  return std::string(ct::kTransferSizePrefix) + std::to_string(size) + std::string(ct::kTransferSizeSuffix);
}

std::optional<DosTestFile> ReadDosFile(const std::string& path, std::string& reason) {
  auto file = SourceFile::open(path, reason);
  if (!file) return std::nullopt;
  if (file->size() != kDosFileSize) {
    reason = DosSizeReason(file->size());
    return std::nullopt;
  }
  auto bytes = file->read(kDosFileSize, reason);
  if (!bytes) return std::nullopt;
  return ParseDosTestFile(bytes->data(), bytes->size());
}

std::optional<RecordBytes> ReadTransferFile(const std::string& path, std::string& reason) {
  auto file = SourceFile::open(path, reason);
  if (!file) return std::nullopt;
  if (file->size() < kDataSetRecordSize) {
    reason = TransferSizeReason(file->size());
    return std::nullopt;
  }
  auto bytes = file->read(kDataSetRecordSize, reason);
  if (!bytes) return std::nullopt;
  RecordBytes record;
  std::memcpy(record.data(), bytes->data(), record.size());
  return record;
}

}  // namespace rotalyx
