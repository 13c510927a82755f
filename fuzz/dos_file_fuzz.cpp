// Fuzz target for the converter's readers: any bytes as a DOS test file
// (".dyn") and as a transfer file (".dyx"), read in memory and through a
// real pass of the converter. Nothing may crash, no record that would not
// load is appended, and no pass may write to a file it was handed, except
// the four bytes of the converted mark in a 425-byte DOS file it added in an
// unchecked pass.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/dos_file.h"
#include "store/data_set_record.h"
#include "store/data_sets_file.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "dos_file_fuzz: %s\n", what);
    std::abort();
  }
}

// One folder for the whole run, removed when the fuzzer exits.
struct Scratch {
  fs::path folder;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "rotalyx-fuzz-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    folder = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

const fs::path& scratch() {
  static const Scratch s;
  return s.folder;
}

std::vector<uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rotalyx;
  const std::vector<uint8_t> input(data, data + size);

  // In memory.
  if (auto dos = ParseDosTestFile(data, size)) {
    check(size == kDosFileSize, "a DOS file of the wrong size was read");
    DataSetRecord r = BuildDosDataSet(*dos, "fuzz.dyn", "01/01/2000", "12:00:00 AM");
    check(r.toBytes().size() == kDataSetRecordSize, "record size");
    (void)CleanTrackName(r.trackNameText());
  }
  if (size >= kDataSetRecordSize) {
    DataSetRecord r = DataSetRecord::fromBytes(data);
    check(std::memcmp(r.toBytes().data(), data, kDataSetRecordSize) == 0, "a record did not keep its bytes");
  }

  // Through a pass, checked then unchecked, on real files.
  const fs::path dyn = scratch() / "input.dyn", dyx = scratch() / "input.dyx";
  const std::string dataSets = (scratch() / "allData.abc").string();
  writeAll(dyn, data, size);
  writeAll(dyx, data, size);
  std::vector<std::string> tracks;
  std::vector<ConverterEntry> entries{{dyn.string(), true}, {dyx.string(), true}};

  ConversionResult checked = RunConversion(dataSets, entries, ConversionOptions{true, "D", "T"}, tracks);
  check(readAll(dyn) == input && readAll(dyx) == input, "a checked pass wrote to its input");
  const bool dosOk = size == kDosFileSize && !RecordWithoutTestReason(BuildDosDataSet(
                                                 *ParseDosTestFile(data, size), "input.dyn", "D", "T"));
  const bool transferOk =
      size >= kDataSetRecordSize && !RecordWithoutTestReason(DataSetRecord::fromBytes(data));
  check(checked.added.size() == static_cast<size_t>(dosOk) + static_cast<size_t>(transferOk),
        "checked: added");

  ConversionResult unchecked = RunConversion(dataSets, entries, ConversionOptions{false, "D", "T"}, tracks);
  check(readAll(dyx) == input, "a transfer file was written");
  std::vector<uint8_t> expected = input;
  const bool wasMarked = dosOk && ParseDosTestFile(data, size)->converted();
  // A file left "in progress" whose data set the checked pass just added is
  // found on file and not added again.
  const bool wasInProgress = dosOk && ParseDosTestFile(data, size)->inProgress();
  if (dosOk) std::memcpy(expected.data() + dos_layout::kMark, kConvertedMarkBytes.data(), 4);
  check(readAll(dyn) == expected, "a DOS file changed beyond its mark");
  check(unchecked.added.size() == static_cast<size_t>(dosOk && !wasMarked) + static_cast<size_t>(transferOk),
        "unchecked: added");
  check(DataSetCount(dataSets) == static_cast<int32_t>(checked.added.size() + unchecked.added.size() -
                                                       static_cast<size_t>(wasInProgress)),
        "records on file");
  check(unchecked.anythingAdded == !unchecked.added.empty(), "anything added");
  for (const AddedFile& a : unchecked.added) {
    if (a.kind != ConverterFileKind::Transfer) continue;
    DataSetsFile file = OpenDataSetsFile(dataSets, FileAccess::Read);
    check(std::memcmp(ReadDataSetBytes(file, a.record).data(), data, kDataSetRecordSize) == 0,
          "a transfer file was not appended as it stands");
  }
  fs::remove(dataSets);
  return 0;
}
