#pragma once
// The data sets file "allData.abc": a plain sequence of 2048-byte records, no
// header, no index. Record n (1-based) starts at (n - 1) * 2048.
//
// Every operation opens the file, works and closes it; nothing stays open
// between user actions. The main program and the converter may run at the
// same time, so an open for writing holds an exclusive lock (and an open for
// reading a shared one) until it closes: two appends never land on the same
// record number and a reader never sees a half-written delete. The lock is
// taken on a hidden lock file beside the file (".allData.abc.lock", see
// base/side_lock.h) before the file is opened, and on the file itself: a
// delete replaces the file while no other open of it exists.
//
// A trailing partial record (a length that is not a multiple of 2048; never
// written by the program) counts by the half-to-even rule, reads padded with
// zeros, and is never overwritten: an append goes after it, and a rewrite
// (delete) completes it with zeros.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/side_lock.h"
#include "store/data_set_record.h"

namespace rotalyx {

inline constexpr const char* kDataSetsFileName = "allData.abc";
// The fixed name older versions gave a delete's copy: output is never
// written over a file of that name (it may hold data sets).
inline constexpr const char* kTempDataSetsFileName = "tempMainData.abc";

// A file system failure or a record number outside the file. The text names
// the file and the cause, ready to show.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record whose numbers are not all finite: what is wrong and where, so a
// window can say which data set is damaged and a command can name it.
class DamagedDataSetError : public StoreError {
 public:
  DamagedDataSetError(const std::string& path, int32_t record, const std::string& number)
      : StoreError("Record " + std::to_string(record) + " of " + path + " is damaged: its " + number +
                   " is not a finite number. Nothing is calculated from it."),
        record_(record) {}
  int32_t record() const { return record_; }

 private:
  int32_t record_;
};

enum class FileAccess { Read, Write };

// One open of the data sets file, for the length of one operation. Closing
// (destruction) releases the lock. Reads go through a small fixed block
// buffer, so reading every record costs little more than a plain read of the
// file and memory does not grow with it.
class DataSetsFile {
 public:
  DataSetsFile(DataSetsFile&& other) noexcept;
  DataSetsFile& operator=(DataSetsFile&& other) noexcept;
  DataSetsFile(const DataSetsFile&) = delete;
  DataSetsFile& operator=(const DataSetsFile&) = delete;
  ~DataSetsFile();

  const std::string& path() const { return path_; }
  bool writable() const { return access_ == FileAccess::Write; }
  uint64_t length() const;

  // Low-level access used by the operations below. recordData points into the
  // block buffer: valid until the next read or write through this open.
  const uint8_t* recordData(int32_t n);
  RecordBytes readBytes(int32_t n);
  void writeBytes(int32_t n, const uint8_t* bytes);
  int fd() const { return fd_; }
  void close();

 private:
  friend DataSetsFile OpenDataSetsFile(const std::string& path, FileAccess access);
  friend void DeleteDataSet(const std::string& path, int32_t d);
  DataSetsFile(std::string path, FileAccess access, int fd, uint64_t length, SideLock sideLock);
  void loadBlock(int32_t n);
  // Closes the file itself and keeps the lock beside it, so that the file
  // can be replaced while no open of it exists.
  void closeKeepingLock();

  static constexpr int32_t kBlockRecords = 32;
  std::string path_;
  FileAccess access_ = FileAccess::Read;
  SideLock sideLock_;       // the lock beside the file, when it could be made
  int fd_ = -1;             // -1: a missing file opened for reading (no records)
  uint64_t length_ = 0;     // other writers are locked out while open, so it holds
  int32_t blockFirst_ = 0;  // first record in the buffer, 0 = none
  int32_t blockCount_ = 0;
  std::unique_ptr<uint8_t[]> block_;
};

// Opens the data sets file. For writing a missing file is created empty; for
// reading a missing file has no records and is not created. A file may have
// any name; nothing beside it is touched.
DataSetsFile OpenDataSetsFile(const std::string& path, FileAccess access = FileAccess::Write);

// File length / 2048, rounded to nearest with ties to even.
int32_t DataSetCountForLength(uint64_t length);
int32_t DataSetCount(DataSetsFile& file);
// Record n, 1 <= n <= count (a counted partial record reads padded with zeros).
DataSetRecord ReadDataSet(DataSetsFile& file, int32_t n);
RecordBytes ReadDataSetBytes(DataSetsFile& file, int32_t n);
// Record n alone, by its position: one read of its 2048 bytes, past the block
// buffer, for a reader that wants a few records of a large file.
DataSetRecord ReadDataSetAlone(DataSetsFile& file, int32_t n);
// Overwrites record n in place, 1 <= n <= count.
void WriteDataSet(DataSetsFile& file, int32_t n, const DataSetRecord& record);
// Writes the record after the last one (after a partial record, never over
// it) and returns its record number.
int32_t AppendDataSet(DataSetsFile& file, const DataSetRecord& record);
// The largest referenceNumber (by its decimal text read back, as older files
// expect) + 1; 1 for an empty file. Values that are not finite count as 0.
double NextReferenceNumber(DataSetsFile& file);

// The same, each opening and closing the file itself.
int32_t DataSetCount(const std::string& path);
DataSetRecord ReadDataSet(const std::string& path, int32_t n);
void WriteDataSet(const std::string& path, int32_t n, const DataSetRecord& record);
int32_t AppendDataSet(const std::string& path, const DataSetRecord& record);
double NextReferenceNumber(const std::string& path);

// Deletes record d by copying every other record, in order, to a hidden copy
// beside the file with a name of its own (".allData.abc.delete-" and a
// unique ending). The copy is written completely and flushed to disk, then
// renamed over the data sets file in one step, so the data never live only
// in the copy; the file is closed first, and the lock beside it held
// throughout. Copies of this same file left by an interrupted delete are
// removed first; no other file's copy is ever touched. Through a symbolic
// link the link's target is replaced (its lock file is beside the target).
// A file with several hard links is refused (a rename would split it in
// two), and so is a delete where the lock file cannot be made.
void DeleteDataSet(const std::string& path, int32_t d);
// Whether a file name in the folder of dataSetsPath is a delete's copy of it.
bool IsDeleteCopyOf(const std::string& dataSetsPath, const std::string& name);
// The lock file of dataSetsPath (beside its links' target): never a data
// sets file itself, never listed, exported or removed.
std::string DataSetsLockPathFor(const std::string& dataSetsPath);

// For tools that are handed a file to read (the command line): the count of
// a file that must exist and hold whole records. Throws StoreError with a
// text saying what is wrong with it. An empty file is a data sets file of no
// records.
int32_t CheckedDataSetCount(const std::string& path);

// The program folder followed by "allData.abc".
std::string DataSetsPathFor(const std::string& programFolder);

}  // namespace rotalyx
