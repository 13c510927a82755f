// A transfer file of any bytes, read from a real file by the converter's
// reader, then its record through the check and every calculation a
// recalled data set goes through (the converter's own passes are fuzzed by
// dos_file).
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/source_files.h"
#include "fuzz_support.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 3 * kDataSetRecordSize) return 0;
  const std::string path = fuzz::writeScratch("fuzz.dyx", data, size);
  std::string reason;
  const std::optional<RecordBytes> bytes = ReadTransferFile(path, reason);
  if (!bytes) {
    if (size >= kDataSetRecordSize || reason.empty()) __builtin_trap();
    return 0;
  }
  if (size < kDataSetRecordSize) __builtin_trap();
  const DataSetRecord record = DataSetRecord::fromBytes(bytes->data());
  try {
    CheckDataSetNumbers(record, 1, path);
  } catch (const DamagedDataSetError&) {
    return 0;
  }
  fuzz::calculateRecord(record, size > kDataSetRecordSize ? data[kDataSetRecordSize] : 0);
  return 0;
}
