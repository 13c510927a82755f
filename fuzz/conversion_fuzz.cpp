// Fuzz target for the converter's whole pass over several files at once:
// DOS test files (some carrying the converted or the "in progress" mark)
// and transfer files made from the input, run unchecked, then stopped the
// two ways a kill can stop it (between the "in progress" mark and the
// append, and between the append and the converted mark), then run again.
// Every DOS file that can be added ends up on file exactly once and marked;
// no record that would not load is appended; a pass that added nothing
// says so.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/dos_file.h"
#include "fuzz_support.h"
#include "store/data_sets_file.h"

namespace {

using namespace rotalyx;
namespace fs = std::filesystem;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "conversion_fuzz: %s\n", what);
    std::abort();
  }
}

std::vector<uint8_t> readAll(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void putMark(const std::string& p, const std::array<uint8_t, 4>& mark) {
  std::vector<uint8_t> bytes = readAll(p);
  std::memcpy(bytes.data() + dos_layout::kMark, mark.data(), mark.size());
  writeAll(p, bytes);
}

struct Made {
  std::string path, name;
  bool dos = false;
  bool loadable = false;
  bool convertedBefore = false;
  DosTestFile parsed;
};

int onFile(const std::string& dataSets, const Made& m) {
  DataSetsFile file = OpenDataSetsFile(dataSets, FileAccess::Read);
  int found = 0;
  for (int32_t n = 1; n <= DataSetCount(file); ++n)
    if (IsDataSetOf(m.parsed, m.name, file.recordData(n))) ++found;
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string dataSets = (fuzz::scratch() / "allData.abc").string();
  fs::remove(dataSets);
  const int files = 1 + data[0] % 4;
  const uint8_t stop = data[1];
  std::vector<Made> made;
  std::vector<ConverterEntry> entries;
  size_t at = 2;
  for (int i = 0; i < files; ++i) {
    const uint8_t kind = at < size ? data[at++] : 0;
    Made m;
    m.dos = (kind & 1) == 0;
    m.name = "f" + std::to_string(i) + (m.dos ? ".dyn" : ".dyx");
    m.path = (fuzz::scratch() / m.name).string();
    std::vector<uint8_t> bytes(m.dos ? kDosFileSize : kDataSetRecordSize);
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = size > 2 ? data[2 + (at + k) % (size - 2)] : 0;
    at += bytes.size() / 8;
    if (m.dos) {
      if (kind & 2) std::memcpy(bytes.data() + dos_layout::kMark, kConvertedMarkBytes.data(), 4);
      if (kind & 4) std::memcpy(bytes.data() + dos_layout::kMark, kInProgressMarkBytes.data(), 4);
      m.parsed = *ParseDosTestFile(bytes.data(), bytes.size());
      m.loadable = !RecordWithoutTestReason(BuildDosDataSet(m.parsed, m.name, "D", "T"));
      m.convertedBefore = m.parsed.converted();
    } else {
      bytes[0] = 1;  // a steel flywheel: never taken for a DOS file's (aluminum) data set
      bytes[1] = 0;
      m.loadable = !RecordWithoutTestReason(DataSetRecord::fromBytes(bytes.data()));
    }
    writeAll(m.path, bytes);
    entries.push_back({m.path, false});
    made.push_back(m);
  }

  std::vector<std::string> tracks;
  const ConversionOptions options{false, "1/2/2027", "10:00:00 AM"};
  ConversionResult first = RunConversion(dataSets, entries, options, tracks);
  check(first.anythingAdded == !first.added.empty(), "anything added");
  check((first.message.icon == MessageIcon::Information) == (first.anythingAdded && first.problems.empty()),
        "the message's icon");

  // The kills: a DOS file of this pass put back to "in progress", with its
  // data set taken off the end of the file (stopped before the append) or
  // left there (stopped before the converted mark).
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i].dos || made[i].convertedBefore || !made[i].loadable || !(stop & (1u << i))) continue;
    putMark(made[i].path, kInProgressMarkBytes);
    if ((stop & 0x80) && i + 1 == made.size()) {
      const int32_t count = DataSetCount(dataSets);
      if (count > 0 && onFile(dataSets, made[i]) == 1 &&
          IsDataSetOf(made[i].parsed, made[i].name, ReadDataSet(dataSets, count).toBytes().data())) {
        fs::resize_file(dataSets, static_cast<uintmax_t>(count - 1) * kDataSetRecordSize);
      }
    }
  }
  ConversionResult second = RunConversion(dataSets, entries, options, tracks);
  (void)second;

  size_t transfers = 0;
  for (const Made& m : made) {
    if (!m.dos) {
      transfers += m.loadable ? 2 : 0;
      continue;
    }
    if (m.convertedBefore) continue;
    const std::vector<uint8_t> after = readAll(m.path);
    const bool marked = std::memcmp(after.data() + dos_layout::kMark, kConvertedMarkBytes.data(), 4) == 0;
    if (m.loadable) {
      check(onFile(dataSets, m) == 1, "a DOS file is not on file exactly once");
      check(marked, "an added DOS file is not marked");
    } else {
      check(onFile(dataSets, m) == 0, "a record that would not load was appended");
      check(!marked, "a DOS file not added was marked");
    }
  }
  // Every record on file loads.
  DataSetsFile file = OpenDataSetsFile(dataSets, FileAccess::Read);
  for (int32_t n = 1; n <= DataSetCount(file); ++n)
    check(!RecordWithoutTestReason(ReadDataSet(file, n)), "a record on file would not load");
  (void)transfers;
  return 0;
}
