#pragma once
// Reading the files the converter is handed: DOS test files and transfer
// files. Nothing here writes; a file that is not what its name says is
// refused with a reason that says why, ready to show.

#include <optional>
#include <string>
#include <vector>

#include "converter/dos_file.h"
#include "store/data_set_record.h"

namespace rotalyx {

// A candidate file opened for reading: a regular file (a device or a pipe
// with a matching name is refused before any read could wait on it), and its
// size. Closes on destruction.
class SourceFile {
 public:
  // std::nullopt with reason set when it cannot be opened or is not a file.
  static std::optional<SourceFile> open(const std::string& path, std::string& reason);
  SourceFile(SourceFile&& other) noexcept;
  SourceFile& operator=(SourceFile&&) = delete;
  SourceFile(const SourceFile&) = delete;
  ~SourceFile();

  int fd() const { return fd_; }
  uint64_t size() const { return size_; }
  // Exactly size bytes from offset 0, or std::nullopt with reason set.
  std::optional<std::vector<uint8_t>> read(std::size_t size, std::string& reason);

 private:
  SourceFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

// A DOS test file: exactly 425 bytes.
std::optional<DosTestFile> ReadDosFile(const std::string& path, std::string& reason);
// A transfer file: its first record; a file shorter than one record is
// refused (longer ones were left by older exports over bigger files).
std::optional<RecordBytes> ReadTransferFile(const std::string& path, std::string& reason);

// The reasons for a file of the wrong size.
std::string DosSizeReason(uint64_t size);
std::string TransferSizeReason(uint64_t size);

}  // namespace rotalyx
