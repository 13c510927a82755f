// Fuzz target for a record's edit, as the Files tab and `edit` make it: a
// data sets file of records from the input, one record read for editing,
// texts from the input put through the tab's checks, then saved in place or
// appended as a copy. The edited record keeps every byte but its three
// texts, no other record changes, and an edit whose record was moved by a
// delete meanwhile is refused without writing anything.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "files/date_time.h"
#include "files/edit_texts.h"
#include "fuzz_support.h"
#include "store/data_set_edit.h"
#include "store/data_sets_file.h"

namespace {

using namespace rotalyx;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "data_set_edit_fuzz: %s\n", what);
    std::abort();
  }
}

std::vector<uint8_t> readAll(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool sameOutsideTexts(const uint8_t* a, const uint8_t* b) {
  using namespace record_layout;
  return std::memcmp(a, b, kTrackName) == 0 &&
         std::memcmp(a + kNoticeText, b + kNoticeText, kNoticeTextWidth) == 0 &&
         std::memcmp(a + kAmpsCurve, b + kAmpsCurve, kDataSetRecordSize - kAmpsCurve) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int records = 1 + data[0] % 4;
  const int n = 1 + data[1] % records;
  const uint8_t how = data[2];
  // The texts: the rest of the input cut in three at two of its bytes.
  const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
  const size_t a = data[3] % (rest.size() + 1);
  const size_t b = a + (size > 4 ? data[4] : 0) % (rest.size() - a + 1);
  EditedTexts typed{rest.substr(0, a), rest.substr(a, b - a), rest.substr(b)};

  const std::string path = (fuzz::scratch() / "allData.abc").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int r = 0; r < records; ++r)
      for (size_t k = 0; k < kDataSetRecordSize; ++k)
        out.put(static_cast<char>(data[(r * 131 + k) % size] ^ static_cast<uint8_t>(r)));
  }
  const std::vector<uint8_t> before = readAll(path);
  const RecordAsRead read = ReadRecordForEdit(path, n);
  check(std::memcmp(read.bytes.data(), before.data() + (n - 1) * kDataSetRecordSize, kDataSetRecordSize) == 0,
        "the record read is not the one on file");

  FixedDateTimeTexts now("1/2/2027", "10:00:00 AM");
  EditCheck checked = ValidateEditedRecord(typed, now);
  if (checked.refusal) return 0;  // the tab shows its message; nothing is written
  const EditedTexts stored = storedTexts(checked.shown);

  if (how & 1) {
    // Another program deletes a record first: the edit must not land on
    // whatever moved into its place (unless that is the same bytes).
    DeleteDataSet(path, 1);
    const std::vector<uint8_t> shortened = readAll(path);
    bool refused = false;
    try {
      SaveEditedDataSet(path, read, stored);
    } catch (const StoreError&) {
      refused = true;
    }
    const bool same = n <= records - 1 && std::memcmp(shortened.data() + (n - 1) * kDataSetRecordSize,
                                                      read.bytes.data(), kDataSetRecordSize) == 0;
    check(refused == !same, "an edit of a moved record was not refused (or a sound one was)");
    if (refused) check(readAll(path) == shortened, "a refused edit wrote");
    return 0;
  }

  int32_t written = n;
  if (how & 2)
    written = AppendEditedCopy(path, read, stored);
  else
    SaveEditedDataSet(path, read, stored);
  const std::vector<uint8_t> after = readAll(path);
  check(after.size() == before.size() + (how & 2 ? kDataSetRecordSize : 0), "the file's length");
  for (int r = 1; r <= records; ++r) {
    if (r == written) continue;
    check(std::memcmp(after.data() + (r - 1) * kDataSetRecordSize,
                      before.data() + (r - 1) * kDataSetRecordSize, kDataSetRecordSize) == 0,
          "another record changed");
  }
  const uint8_t* result = after.data() + (written - 1) * kDataSetRecordSize;
  check(sameOutsideTexts(result, read.bytes.data()), "the edit changed more than the texts");
  const DataSetRecord r = DataSetRecord::fromBytes(result);
  DataSetRecord want = read.record();
  want.setTrackName(trimSpaces(stored.trackName));
  want.setShortDescription(stored.shortDescription);
  want.setLongDescription(stored.longDescription);
  check(r == want, "the texts saved are not the ones typed");
  return 0;
}
