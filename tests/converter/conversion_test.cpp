// The conversion pass on real DOS test files and transfer files built in a
// temporary folder, appended to a real data sets file.
#include "converter/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "converter/converter_messages.h"
#include "converter/dos_file.h"
#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
namespace ct = converter_text;
using testing::DosFileBytes;
using testing::DosFileFields;
using testing::readAll;
using testing::TempFolder;
using testing::TransferBytes;
using testing::writeAll;

const std::string kDate = "12/24/2026";
const std::string kTime = "07:49:15 AM";

class ConversionTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string dataSets = folder.file("allData.abc");
  std::vector<std::string> tracks;

  std::string put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string p = folder.file(name);
    writeAll(p, bytes);
    return p;
  }

  ConversionResult pass(const std::vector<ConverterEntry>& entries, bool selectedOnly = false) {
    return RunConversion(dataSets, entries, ConversionOptions{selectedOnly, kDate, kTime}, tracks);
  }

  std::vector<uint8_t> record(int32_t n) {
    auto bytes = ReadDataSet(dataSets, n).toBytes();
    return {bytes.begin(), bytes.end()};
  }
};

std::string text(const std::vector<uint8_t>& b, std::size_t at, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

TEST_F(ConversionTest, DosFileBecomesAnAluminumDataSetWithItsBytesAsTheyStand) {
  // A description byte that is not ASCII (0xE9) and a track name with a NUL
  // go into the record unchanged.
  DosFileFields fields;
  fields.description = std::string("Caf\xE9 motor ") + std::string(67 - 11, 'x');
  fields.trackName = std::string("Oval\0junk", 9);
  const auto dos = DosFileBytes(fields);
  std::string path = put("abc.dyn", dos);

  ConversionResult r = pass({{path, false}});
  ASSERT_EQ(r.added.size(), 1u);
  EXPECT_EQ(r.added[0].record, 1);
  EXPECT_EQ(r.added[0].kind, ConverterFileKind::Dos);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(DataSetCount(dataSets), 1);

  const auto rec = record(1);
  EXPECT_EQ(rec[0], 0);
  EXPECT_EQ(rec[1], 0);  // aluminum
  EXPECT_EQ(std::vector<uint8_t>(rec.begin() + 2, rec.begin() + 30),
            std::vector<uint8_t>(dos.begin() + 2, dos.begin() + 30));  // coefficients 1..7
  EXPECT_EQ(std::vector<uint8_t>(rec.begin() + 30, rec.begin() + 34),
            std::vector<uint8_t>(kConvertedMarkBytes.begin(), kConvertedMarkBytes.end()));  // 453
  EXPECT_EQ(text(rec, 34, 32), text(dos, 101, 20) + std::string(12, ' '));
  EXPECT_EQ(text(rec, 66, 120), "abc - " + text(dos, 34, 67) + std::string(120 - 6 - 67, ' '));
  EXPECT_EQ(text(rec, 186, 500).rfind(ct::kNoticeText, 0), 0u);
  const std::string longText =
      "This DOS Dyno Program motor test file was converted on 12/24/2026 @ 07:49:15 AM";
  EXPECT_EQ(text(rec, 686, 1058), longText + std::string(1058 - longText.size(), ' '));
  EXPECT_EQ(std::vector<uint8_t>(rec.begin() + 1744, rec.end()),
            std::vector<uint8_t>(dos.begin() + 121, dos.end()));

  EXPECT_EQ(tracks, std::vector<std::string>{"Oval"});  // cut at the NUL
  EXPECT_EQ(r.message.title, "Quorvel SoftWare - File Converter Message");
  EXPECT_EQ(r.message.text, longText);
  EXPECT_EQ(r.message.icon, MessageIcon::Information);
}

TEST_F(ConversionTest, ALongNameCutsTheShortDescriptionAt120) {
  std::string name(100, 'n');
  std::string path = put(name + ".DYN", DosFileBytes());
  pass({{path, false}});
  const auto rec = record(1);
  EXPECT_EQ(text(rec, 66, 120), name + " - " + text(DosFileBytes(), 34, 17));
}

TEST_F(ConversionTest, UncheckedPassMarksOnlyBytes30To33AndTheNextPassSkips) {
  const auto before = DosFileBytes();
  std::string path = put("m1.dyn", before);

  pass({{path, false}});
  auto after = readAll(path);
  ASSERT_EQ(after.size(), 425u);
  auto expected = before;
  std::copy(kConvertedMarkBytes.begin(), kConvertedMarkBytes.end(), expected.begin() + 30);
  EXPECT_EQ(after, expected);

  ConversionResult second = pass({{path, false}});
  EXPECT_TRUE(second.added.empty());
  ASSERT_EQ(second.skipped.size(), 1u);
  EXPECT_EQ(second.skipped[0].kind, SkipKind::AlreadyConverted);
  EXPECT_TRUE(second.problems.empty());
  EXPECT_EQ(second.message.text, std::string(ct::kPreviouslyAdded) + "\n\n" + std::string(ct::kNoneAdded));
  EXPECT_EQ(second.recordsOnFile, 1);
  EXPECT_EQ(DataSetCount(dataSets), 1);
  EXPECT_EQ(readAll(path), expected);
}

TEST_F(ConversionTest, CheckedPassAddsSelectedFilesMarkedOrNotAndNeverWritesThem) {
  DosFileFields marked;
  marked.mark = 453.0f;
  std::string a = put("a.dyn", DosFileBytes(marked));
  std::string b = put("b.dyn", DosFileBytes());
  std::string c = put("c.dyx", TransferBytes(3));
  // An old modification time, so any write would show.
  for (const std::string& p : {a, b})
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(48));
  const auto aBytes = readAll(a), bBytes = readAll(b);
  const auto aTime = fs::last_write_time(a), bTime = fs::last_write_time(b);

  ConversionResult r = pass({{a, true}, {b, false}, {c, false}}, /*selectedOnly=*/true);
  ASSERT_EQ(r.added.size(), 1u);
  EXPECT_EQ(r.added[0].file, a);
  ASSERT_EQ(r.skipped.size(), 2u);
  EXPECT_EQ(r.skipped[0].kind, SkipKind::NotSelected);
  EXPECT_EQ(r.skipped[1].kind, SkipKind::NotSelected);
  EXPECT_EQ(r.message.text, ct::kSelectedAdded);

  // A selected file added twice stays as it was.
  pass({{a, true}, {b, true}}, true);
  EXPECT_EQ(DataSetCount(dataSets), 3);
  EXPECT_EQ(readAll(a), aBytes);
  EXPECT_EQ(readAll(b), bBytes);
  EXPECT_EQ(fs::last_write_time(a), aTime);
  EXPECT_EQ(fs::last_write_time(b), bTime);
}

TEST_F(ConversionTest, TransferFileIsAppendedByteIdenticalAndAgainByEveryPass) {
  const auto dyx = TransferBytes(7);
  std::string path = put("run.DyX", dyx);
  std::string longer = put("old.dyx", TransferBytes(8, 3000));
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(48));
  const auto time = fs::last_write_time(path);

  ConversionResult r = pass({{path, false}, {longer, false}});
  ASSERT_EQ(r.added.size(), 2u);
  EXPECT_EQ(r.added[0].kind, ConverterFileKind::Transfer);
  EXPECT_EQ(record(1), dyx);
  auto first = TransferBytes(8, 3000);
  first.resize(2048);
  EXPECT_EQ(record(2), first);
  EXPECT_FALSE(r.markedFilesSkipped);

  pass({{path, false}});
  EXPECT_EQ(record(3), dyx);
  EXPECT_EQ(readAll(path), dyx);
  EXPECT_EQ(fs::last_write_time(path), time);
}

TEST_F(ConversionTest, FilesOfTheWrongSizeAreRefusedNamedAndUntouched) {
  auto short424 = DosFileBytes();
  short424.pop_back();
  auto long426 = DosFileBytes();
  long426.push_back(0);
  const auto tiny = TransferBytes(1, 100);
  std::string a = put("short.dyn", short424), b = put("long.dyn", long426), c = put("tiny.dyx", tiny);

  ConversionResult r = pass({{a, false}, {b, false}, {c, false}});
  EXPECT_TRUE(r.added.empty());
  ASSERT_EQ(r.problems.size(), 3u);
  EXPECT_EQ(r.problems[0].reason, "not a DOS test file: it holds 424 bytes, a DOS test file exactly 425");
  EXPECT_EQ(r.problems[1].reason, "not a DOS test file: it holds 426 bytes, a DOS test file exactly 425");
  EXPECT_EQ(r.problems[2].reason, "not a transfer file: it holds 100 bytes, a data set needs 2048");
  EXPECT_EQ(readAll(a), short424);
  EXPECT_EQ(readAll(b), long426);
  EXPECT_EQ(readAll(c), tiny);
  EXPECT_FALSE(fs::exists(dataSets)) << "nothing was appended, so nothing was created";
  EXPECT_EQ(r.message.text,
            std::string(ct::kNoneAdded) +
                "\n\nPlease note:\n"
                "short.dyn: not a DOS test file: it holds 424 bytes, a DOS test file exactly 425\n"
                "long.dyn: not a DOS test file: it holds 426 bytes, a DOS test file exactly 425\n"
                "tiny.dyx: not a transfer file: it holds 100 bytes, a data set needs 2048");
  EXPECT_EQ(r.message.icon, MessageIcon::Exclamation);
}

TEST_F(ConversionTest, AFailureInTheMiddleOfAPassSkipsThatFileOnly) {
  ROTALYX_POSIX_ONLY("makes a FIFO");
  DosFileFields first, last;
  first.trackName = "Monza";
  last.trackName = "Oval";
  last.seed = 2;
  std::string a = put("a.dyn", DosFileBytes(first));
  std::string b = put("b.dyn", std::vector<uint8_t>(10, 1));
  fs::create_directory(folder.file("c.dyn"));  // a folder with the name of a test file
  std::string c = folder.file("c.dyn");
  std::string d = put("d.dyn", DosFileBytes(last));
  std::string missing = folder.file("gone.dyx");
  std::string pipe = folder.file("pipe.dyn");  // reading it would wait for a writer forever
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  tracks = {"Oval"};

  ConversionResult r =
      pass({{a, false}, {b, false}, {c, false}, {missing, false}, {pipe, false}, {d, false}});
  ASSERT_EQ(r.added.size(), 2u);
  EXPECT_EQ(r.added[0].file, a);
  EXPECT_EQ(r.added[1].file, d);
  EXPECT_EQ(r.added[1].record, 2);
  ASSERT_EQ(r.problems.size(), 4u);
  EXPECT_EQ(r.problems[1].reason, "not a file");
  EXPECT_EQ(r.problems[2].reason, "cannot be read: No such file or directory");
  EXPECT_EQ(r.problems[3].reason, "not a file");
  EXPECT_EQ(r.recordsOnFile, 2);
  EXPECT_EQ(tracks, (std::vector<std::string>{"Oval", "Monza"}));
  EXPECT_EQ(r.message.text.rfind(ConvertedOnText(kDate, kTime) + "\n\nPlease note:\nb.dyn: ", 0), 0u);
}

TEST_F(ConversionTest, AFileLeftInProgressIsAddedOnlyWhenItsDataSetIsNotOnFile) {
  // Two files a stopped pass marked "in progress": one whose data set went in
  // (on another day), one whose did not.
  DosFileFields in, out;
  in.seed = 3;
  out.seed = 4;
  in.mark = out.mark = kInProgressMark;
  const std::string done = put("done.dyn", DosFileBytes(in));
  const std::string notDone = put("notdone.dyn", DosFileBytes(out));
  AppendDataSet(dataSets, BuildDosDataSet(*ParseDosTestFile(readAll(done).data(), kDosFileSize), "done.dyn",
                                          "1/1/2020", "01:00:00 AM"));
  AppendDataSet(dataSets, ReadDataSet(dataSets, 1));  // anything after it
  WriteDataSet(dataSets, 2, DataSetRecord::fromBytes(TransferBytes(5).data()));

  ConversionResult r = pass({{done, false}, {notDone, false}});
  ASSERT_EQ(r.added.size(), 2u);
  EXPECT_EQ(r.added[0].record, 1) << "found on file, not added again";
  EXPECT_EQ(r.added[1].record, 3);
  EXPECT_EQ(DataSetCount(dataSets), 3);
  for (const std::string& p : {done, notDone}) EXPECT_EQ(readAll(p)[33], 0x43) << p << " marked converted";
  EXPECT_EQ(pass({{done, false}, {notDone, false}}).added.size(), 0u);
}

TEST_F(ConversionTest, AFailedAppendLeavesTheDosFileUnmarkedAndCountsNothing) {
  const auto dos = DosFileBytes();
  std::string path = put("m.dyn", dos);
  std::string dyx = put("t.dyx", TransferBytes(2));
  dataSets = folder.file("not-a-file");
  fs::create_directory(dataSets);  // every append fails

  ConversionResult r = pass({{path, false}, {dyx, false}});
  EXPECT_TRUE(r.added.empty());
  EXPECT_FALSE(r.anythingAdded);
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_EQ(r.problems[0].reason.rfind("could not be added: ", 0), 0u) << r.problems[0].reason;
  EXPECT_EQ(readAll(path), dos) << "not marked, so the next pass adds it";
  EXPECT_EQ(r.message.text.rfind(std::string(ct::kNoneAdded) + "\n\nPlease note:\n", 0), 0u);
}

TEST_F(ConversionTest, AReadOnlyDosFileIsSkippedUncheckedAndAddedChecked) {
  ROTALYX_POSIX_ONLY("sets POSIX file modes, drops root through setuid in a child");
  const auto dos = DosFileBytes();
  std::string path = put("ro.dyn", dos);
  ::chmod(path.c_str(), 0444);
  std::string report = rotalyx::testing::asUnprivileged(folder.path(), [&]() -> std::string {
    std::vector<std::string> t;
    ConversionResult r = RunConversion(dataSets, {{path, false}}, ConversionOptions{false, kDate, kTime}, t);
    if (!r.added.empty() || r.problems.size() != 1) return "unchecked: added or not reported";
    if (r.problems[0].reason != ct::kReadOnly) return "unchecked reason: " + r.problems[0].reason;
    if (fs::exists(dataSets)) return "unchecked: the data sets file was written";
    if (readAll(path) != dos) return "unchecked: the file changed";
    r = RunConversion(dataSets, {{path, true}}, ConversionOptions{true, kDate, kTime}, t);
    if (r.added.size() != 1 || !r.problems.empty()) return "checked: not added";
    if (DataSetCount(dataSets) != 1) return "checked: count";
    if (readAll(path) != dos) return "checked: the file changed";
    return "";
  });
  EXPECT_EQ(report, "");
}

TEST(ConversionMessage, FollowsTheOrderOfTests) {
  struct Case {
    bool markedSkipped, added, selectedOnly;
    std::string text;
  };
  const std::string previously(ct::kPreviouslyAdded), none(ct::kNoneAdded);
  for (const Case& c : {
           Case{true, false, false, previously + "\n\n" + none},
           Case{true, true, false, previously},
           Case{true, true, true, previously},
           Case{false, false, true, none},
           Case{false, false, false, none},
           Case{false, true, true, std::string(ct::kSelectedAdded)},
           Case{false, true, false, "This DOS Dyno Program motor test file was converted on D @ T"},
       }) {
    ConversionResult r;
    r.markedFilesSkipped = c.markedSkipped;
    r.anythingAdded = c.added;
    Message m = ConversionMessage(r, ConversionOptions{c.selectedOnly, "D", "T"});
    EXPECT_EQ(m.text, c.text) << c.markedSkipped << c.added << c.selectedOnly;
    EXPECT_EQ(m.icon, c.added ? MessageIcon::Information : MessageIcon::Exclamation)
        << "nothing added: a failure";
  }
}

}  // namespace
}  // namespace rotalyx
