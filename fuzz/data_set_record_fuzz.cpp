// One data set record: decoded, written back byte for byte, its texts, and
// (unless it is damaged, which must be said) the calculations every window
// runs on a recalled record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "store/data_set_load.h"
#include "store/data_set_record.h"
#include "store/data_sets_file.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordBytes bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  const uint8_t choice = size > bytes.size() ? data[bytes.size()] : 0;
  const DataSetRecord record = DataSetRecord::fromBytes(bytes.data());
  // A record read and written again keeps every byte.
  if (record.toBytes() != bytes) __builtin_trap();
  (void)record.trackNameText();
  (void)record.shortDescriptionText();
  (void)record.longDescriptionText();
  (void)CleanTrackName(record.trackNameText());
  (void)isAluminumFlywheel(record.flywheelType);
  try {
    CheckDataSetNumbers(record, 1, "fuzz");
  } catch (const DamagedDataSetError& e) {
    if (e.record() != 1 || !FirstNonFiniteNumber(record)) __builtin_trap();
    return 0;
  }
  fuzz::calculateRecord(record, choice);
  return 0;
}
