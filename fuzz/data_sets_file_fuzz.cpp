// A data sets file of any bytes, on a real file: the checked count, every
// record read, the next reference number, a load through the check, and a
// delete of one record that must keep every other byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // At most a few records: more says nothing new and slows every run.
  if (size > 8 * kDataSetRecordSize) return 0;
  const std::string path = fuzz::writeScratch("allData.abc", data, size);
  int32_t whole = -1;
  try {
    whole = CheckedDataSetCount(path);
    if (size % kDataSetRecordSize != 0) __builtin_trap();  // a partial record is refused
  } catch (const StoreError&) {
    if (size % kDataSetRecordSize == 0) __builtin_trap();
  }
  try {
    DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
    const int32_t count = DataSetCount(file);
    if (whole >= 0 && count != whole) __builtin_trap();
    for (int32_t n = 1; n <= count; ++n) (void)ReadDataSet(file, n);
    (void)NextReferenceNumber(file);
    file.close();
    if (count > 0) {
      TestArrays a;
      CurrentDataSetTexts texts;
      try {
        LoadCheckedDataSet(path, 1, a, texts);
        RunRecallChain(a);
      } catch (const DamagedDataSetError&) {
      }
      const RecordBytes second = count > 1 ? ReadDataSet(path, 2).toBytes() : RecordBytes{};
      DeleteDataSet(path, 1);
      // Whole records: one fewer, the next one first (a partial record is
      // completed by a delete and so may count afterwards).
      if (size % kDataSetRecordSize == 0) {
        if (DataSetCount(path) != count - 1) __builtin_trap();
        if (count > 1 && ReadDataSet(path, 1).toBytes() != second) __builtin_trap();
      }
    }
  } catch (const StoreError&) {
  }
  return 0;
}
