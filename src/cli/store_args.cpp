#include "cli/store_args.h"

#include <charconv>

#include "calc/chains.h"
#include "cli/command.h"
#include "store/data_set_source.h"
#include "store/data_sets_file.h"

namespace rotalyx::cli {

int32_t requireDataSetsFile(const std::string& path) {
  try {
    return CheckedDataSetCount(path);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
}

void loadForCalculation(const std::string& path, int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts) {
  try {
    LoadCheckedDataSet(path, n, arrays, texts);
  } catch (const DamagedDataSetError& e) {
    throw RunFailure{e.what()};
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
}

void requirePhysicalResult(const TestArrays& arrays, const std::string& path, int32_t n) {
  if (std::optional<std::string> refusal = StoredResultRefusal(arrays, n, path)) throw RunFailure{*refusal};
}

void requireSoundDataSet(const std::string& path, int32_t n) {
  // Computed as a recall computes it, at 5 V, for the check alone.
  TestArrays arrays;
  arrays.dataVoltage = 5;
  CurrentDataSetTexts texts;
  loadForCalculation(path, n, arrays, texts);
  RunRecallChain(arrays);
  requirePhysicalResult(arrays, path, n);
}

int32_t requireRecordNumber(const std::string& text, int32_t count, const std::string& path) {
  int32_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw UsageError{"\"" + text + "\" is not a record number."};
  }
  if (n < 1 || n > count) {
    throw UsageError{"record " + text + " is not in " + path +
                     (count == 0 ? ", which holds no records."
                                 : ", which holds records 1 to " + std::to_string(count) + ".")};
  }
  return n;
}

}  // namespace rotalyx::cli
