// A transfer file of any bytes, read from a real file as the converter reads
// it, then the record through the check and the calculations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "store/transfer_file.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 3 * kDataSetRecordSize) return 0;
  const std::string path = fuzz::writeScratch("fuzz.dyx", data, size);
  DataSetRecord record;
  try {
    record = ReadTransferFile(path);
  } catch (const StoreError&) {
    if (size >= kDataSetRecordSize) __builtin_trap();
    return 0;
  }
  if (size < kDataSetRecordSize) __builtin_trap();
  try {
    CheckDataSetNumbers(record, 1, path);
  } catch (const DamagedDataSetError&) {
    return 0;
  }
  fuzz::calculateRecord(record, size > kDataSetRecordSize ? data[kDataSetRecordSize] : 0);
  return 0;
}
