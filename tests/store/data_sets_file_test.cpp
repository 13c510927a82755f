// The data sets file on real files in a temporary folder.
#include "store/data_sets_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/posix_only.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace rotalyx {
namespace {

using testing::readAll;
using testing::TempFolder;
using testing::writeAll;

DataSetRecord recordWithRef(float ref, const std::string& text = "") {
  DataSetRecord r;
  r.referenceNumber = ref;
  r.setShortDescription(text.empty() ? "record " + std::to_string(ref) : text);
  r.setTrackName("Track");
  for (int i = 1; i <= 76; ++i) r.ampsCurve[i] = ref + 0.01f * static_cast<float>(i);
  return r;
}

std::vector<std::string> namesIn(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataSetsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());

  void fill(int count, float firstRef = 1) {
    for (int i = 0; i < count; ++i) AppendDataSet(path, recordWithRef(firstRef + static_cast<float>(i)));
  }
};

TEST_F(DataSetsFileTest, EmptyOrMissingFileHasNoRecordsAndTheFirstAppendIsRecordOne) {
  EXPECT_EQ(DataSetCount(path), 0);
  EXPECT_FALSE(std::filesystem::exists(path)) << "reading must not create the file";
  EXPECT_EQ(NextReferenceNumber(path), 1);
  EXPECT_EQ(OpenDataSetsFile(path, FileAccess::Write).length(), 0u);  // opening for writing creates it
  EXPECT_TRUE(std::filesystem::exists(path));

  DataSetRecord r = recordWithRef(5);
  EXPECT_EQ(AppendDataSet(path, r), 1);
  std::vector<uint8_t> bytes = readAll(path);
  RecordBytes want = r.toBytes();
  EXPECT_EQ(bytes, std::vector<uint8_t>(want.begin(), want.end()));
  EXPECT_EQ(DataSetCount(path), 1);
  EXPECT_EQ(ReadDataSet(path, 1), r);
}

TEST_F(DataSetsFileTest, AppendingToThreeRecordsWritesBytes6144To8191) {
  fill(3);
  std::vector<uint8_t> before = readAll(path);
  DataSetRecord r = recordWithRef(99);
  EXPECT_EQ(AppendDataSet(path, r), 4);
  std::vector<uint8_t> after = readAll(path);
  ASSERT_EQ(after.size(), 8192u);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  RecordBytes want = r.toBytes();
  EXPECT_TRUE(std::equal(want.begin(), want.end(), after.begin() + 6144));
}

TEST(DataSetCountForLength, RoundsHalfToEven) {
  struct Case {
    uint64_t length;
    int32_t count;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{1023, 0}, Case{1024, 0}, Case{1025, 1}, Case{2048, 1},
                 Case{2048 + 1024, 2}, Case{2 * 2048 + 1024, 2}, Case{3 * 2048 + 1024, 4},
                 Case{100000ull * 2048, 100000}}) {
    EXPECT_EQ(DataSetCountForLength(c.length), c.count) << c.length;
  }
}

TEST_F(DataSetsFileTest, WriteReplacesOneRecordInPlace) {
  fill(3);
  DataSetRecord edited = recordWithRef(2, "edited");
  WriteDataSet(path, 2, edited);
  EXPECT_EQ(DataSetCount(path), 3);
  EXPECT_EQ(ReadDataSet(path, 1), recordWithRef(1));
  EXPECT_EQ(ReadDataSet(path, 2), edited);
  EXPECT_EQ(ReadDataSet(path, 3), recordWithRef(3));
}

TEST_F(DataSetsFileTest, RecordNumbersOutsideTheFileAreRefused) {
  fill(2);
  for (int n : {0, -1, 3}) {
    EXPECT_THROW(ReadDataSet(path, n), StoreError) << n;
    EXPECT_THROW(WriteDataSet(path, n, recordWithRef(1)), StoreError) << n;
    EXPECT_THROW(DeleteDataSet(path, n), StoreError) << n;
  }
  EXPECT_EQ(readAll(path).size(), 2u * 2048);
  try {
    ReadDataSet(path, 3);
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("holds 2 records"), std::string::npos) << e.what();
  }
}

TEST_F(DataSetsFileTest, TrailingPartialRecordReadsPaddedAndIsNeverOverwritten) {
  fill(2);
  std::vector<uint8_t> bytes = readAll(path);
  RecordBytes third = recordWithRef(3).toBytes();
  bytes.insert(bytes.end(), third.begin(), third.begin() + 1500);  // more than half: counts
  writeAll(path, bytes);
  ASSERT_EQ(DataSetCount(path), 3);
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  RecordBytes partial = ReadDataSetBytes(file, 3);
  file.close();
  EXPECT_TRUE(std::equal(third.begin(), third.begin() + 1500, partial.begin()));
  for (std::size_t i = 1500; i < 2048; ++i) ASSERT_EQ(partial[i], 0) << i;

  // The append goes after the partial record, which becomes a whole record
  // completed with zeros.
  DataSetRecord next = recordWithRef(4);
  EXPECT_EQ(AppendDataSet(path, next), 4);
  std::vector<uint8_t> after = readAll(path);
  ASSERT_EQ(after.size(), 4u * 2048);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
  EXPECT_EQ(ReadDataSet(path, 4), next);
}

TEST_F(DataSetsFileTest, ShortPartialRecordIsNotCountedButSurvivesAppendAndDelete) {
  fill(2);
  std::vector<uint8_t> bytes = readAll(path);
  bytes.insert(bytes.end(), 100, 0x41);  // less than half a record
  writeAll(path, bytes);
  EXPECT_EQ(DataSetCount(path), 2);
  EXPECT_EQ(AppendDataSet(path, recordWithRef(9)), 4);  // slot 3 keeps the 100 bytes
  DeleteDataSet(path, 1);
  std::vector<uint8_t> after = readAll(path);
  ASSERT_EQ(after.size(), 3u * 2048);
  EXPECT_EQ(ReadDataSet(path, 1), recordWithRef(2));
  EXPECT_EQ(after[2048], 0x41);
  EXPECT_EQ(after[2048 + 99], 0x41);
  EXPECT_EQ(after[2048 + 100], 0);
  EXPECT_EQ(ReadDataSet(path, 3), recordWithRef(9));
}

TEST_F(DataSetsFileTest, NextReferenceNumberIsOneMoreThanTheLargest) {
  for (float ref : {453.0f, 12.0f, 453.0f, 460.0f}) AppendDataSet(path, recordWithRef(ref));
  EXPECT_EQ(NextReferenceNumber(path), 461);

  // Numbers that are not finite (a damaged record) do not count; negative
  // ones never beat the starting 0.
  TempFolder other;
  std::string p = other.file("allData.abc");
  for (float ref :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.0f, 2.5f})
    AppendDataSet(p, recordWithRef(ref));
  EXPECT_EQ(NextReferenceNumber(p), 3.5);
  TempFolder third;
  std::string q = third.file("allData.abc");
  AppendDataSet(q, recordWithRef(-7));
  EXPECT_EQ(NextReferenceNumber(q), 1);

  // The number counts as it is shown, with 7 significant digits.
  AppendDataSet(q, recordWithRef(12345678.0f));
  AppendDataSet(q, recordWithRef(99.0f));
  EXPECT_EQ(NextReferenceNumber(q), 12345681);
}

TEST_F(DataSetsFileTest, DeletingKeepsTheOtherRecordsInOrder) {
  fill(4);
  DeleteDataSet(path, 2);
  ASSERT_EQ(DataSetCount(path), 3);
  EXPECT_EQ(ReadDataSet(path, 1), recordWithRef(1));
  EXPECT_EQ(ReadDataSet(path, 2), recordWithRef(3));
  EXPECT_EQ(ReadDataSet(path, 3), recordWithRef(4));

  DeleteDataSet(path, 3);  // the last
  ASSERT_EQ(DataSetCount(path), 2);
  EXPECT_EQ(ReadDataSet(path, 2), recordWithRef(3));
  DeleteDataSet(path, 1);
  DeleteDataSet(path, 1);
  EXPECT_EQ(DataSetCount(path), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".allData.abc.lock", "allData.abc"}))
      << "no copy is left behind; the lock file stays";
}

TEST_F(DataSetsFileTest, DeleteRemovesOnlyItsOwnFilesLeftoverCopiesAndKeepsThePermissions) {
  ROTALYX_POSIX_ONLY("sets POSIX file modes, reads POSIX file modes");
  fill(3);
  ::chmod(path.c_str(), 0640);
  // Copies a stopped delete left: of this file, of another file in the same
  // folder, and the fixed name older versions used.
  const std::string mine = folder.file(".allData.abc.delete-a1B2c3");
  const std::string theirs = folder.file(".b.abc.delete-a1B2c3");
  const std::string older = folder.file(kTempDataSetsFileName);
  for (const std::string& p : {mine, theirs, older}) writeAll(p, std::vector<uint8_t>(5 * 2048, 0x55));
  EXPECT_TRUE(IsDeleteCopyOf(path, ".allData.abc.delete-a1B2c3"));
  EXPECT_FALSE(IsDeleteCopyOf(path, ".b.abc.delete-a1B2c3"));
  AppendDataSet(path, recordWithRef(4));  // a write leaves them all alone
  EXPECT_EQ(namesIn(folder).size(), 5u) << "the three copies, the file and its lock file";
  DeleteDataSet(path, 1);
  EXPECT_FALSE(std::filesystem::exists(mine));
  EXPECT_TRUE(std::filesystem::exists(theirs)) << "another file's copy is never touched";
  EXPECT_TRUE(std::filesystem::exists(older));
  ASSERT_EQ(DataSetCount(path), 3);
  EXPECT_EQ(ReadDataSet(path, 1), recordWithRef(2));
  EXPECT_EQ(ReadDataSet(path, 3), recordWithRef(4));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(DataSetsFileTest, AnyNameIsADataSetsFileTheOlderCopysNameIncluded) {
  for (const char* name : {"tempMainData.abc", "a.abc", ".allData.abc.delete-x"}) {
    TempFolder own;
    const std::string p = own.file(name);
    for (int i = 1; i <= 3; ++i) AppendDataSet(p, recordWithRef(static_cast<float>(i)));
    WriteDataSet(p, 2, recordWithRef(7));
    DeleteDataSet(p, 1);
    EXPECT_EQ(namesIn(own), (std::vector<std::string>{"." + std::string(name) + ".lock", name}));
    ASSERT_EQ(DataSetCount(p), 2) << name;
    EXPECT_EQ(ReadDataSet(p, 1), recordWithRef(7)) << name;
  }
}

TEST_F(DataSetsFileTest, ADeleteThroughASymbolicLinkShortensTheLinksTarget) {
  ROTALYX_POSIX_ONLY("makes a symbolic link");
  TempFolder elsewhere;
  const std::string target = elsewhere.file("kept.abc");
  for (int i = 1; i <= 3; ++i) AppendDataSet(target, recordWithRef(static_cast<float>(i)));
  std::filesystem::create_symlink(target, path);
  DeleteDataSet(path, 2);
  EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link stays a link";
  ASSERT_EQ(DataSetCount(target), 2);
  EXPECT_EQ(ReadDataSet(target, 2), recordWithRef(3));
  AppendDataSet(path, recordWithRef(9));  // later writes still reach the one file
  EXPECT_EQ(DataSetCount(target), 3);
  EXPECT_EQ(namesIn(elsewhere), (std::vector<std::string>{".kept.abc.lock", "kept.abc"}))
      << "the lock file is beside the file that is replaced";
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"allData.abc"}) << "none beside the link";
  EXPECT_EQ(DataSetsLockPathFor(path), elsewhere.file(".kept.abc.lock"));
}

TEST_F(DataSetsFileTest, AHardLinkedFileIsNeverSplitInTwo) {
  fill(3);
  const std::string other = folder.file("also.abc");
  std::filesystem::create_hard_link(path, other);
  try {
    DeleteDataSet(path, 2);
    FAIL() << "a delete of a hard-linked file must be refused";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("hard links"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::equivalent(path, other));
  EXPECT_EQ(DataSetCount(other), 3);
  WriteDataSet(path, 2, recordWithRef(8));  // in place: both names see it
  AppendDataSet(other, recordWithRef(9));
  EXPECT_EQ(ReadDataSet(other, 2), recordWithRef(8));
  EXPECT_EQ(ReadDataSet(path, 4), recordWithRef(9));
  EXPECT_TRUE(std::filesystem::equivalent(path, other));
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{".allData.abc.lock", ".also.abc.lock", "allData.abc", "also.abc"}));
}

TEST_F(DataSetsFileTest, FailuresNameTheFile) {
  std::filesystem::create_directory(path);  // a folder where the file should be
  try {
    AppendDataSet(path, recordWithRef(1));
    FAIL() << "append into a folder must fail";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
  // A folder made read-only by POSIX modes (root ignores them).
  if (rotalyx::testing::kPosix && ::geteuid() != 0) {
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(AppendDataSet(path, recordWithRef(1)), StoreError);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  }
}

TEST_F(DataSetsFileTest, InAFolderThatTakesNoNewFileReadsAndInPlaceWritesWorkAndADeleteSaysWhy) {
  ROTALYX_POSIX_ONLY("sets POSIX file modes, drops root through setuid in a child");
  // The lock file cannot be made there; one that is there is used if it can
  // be opened at all, and passed over if not.
  struct Case {
    const char* what;
    std::optional<unsigned> lockFileMode;
    bool deleteNamesTheLockFile;
  };
  for (const Case& c :
       {Case{"no lock file", std::nullopt, true}, Case{"a lock file it may only read", 0644u, false},
        Case{"a lock file it may not open", 0600u, true}}) {
    TempFolder own;
    const std::string p = own.file(kDataSetsFileName);
    for (int i = 1; i <= 3; ++i) AppendDataSet(p, recordWithRef(static_cast<float>(i)));
    const std::string lock = DataSetsLockPathFor(p);
    if (c.lockFileMode)
      ASSERT_EQ(::chmod(lock.c_str(), *c.lockFileMode), 0);
    else
      ASSERT_TRUE(std::filesystem::remove(lock));
    const std::vector<std::string> before = namesIn(own);
    ASSERT_EQ(::chmod(own.path().string().c_str(), 0555), 0);
    auto readAndWrite = [&]() -> std::string {
      if (DataSetCount(p) != 3 || ReadDataSet(p, 2) != recordWithRef(2)) return "did not read";
      AppendDataSet(p, recordWithRef(4));
      WriteDataSet(p, 1, recordWithRef(9));
      try {
        DeleteDataSet(p, 2);
        return "the delete must be refused";
      } catch (const StoreError& e) {
        const std::string text = e.what();
        if (text.find(own.path().string()) == std::string::npos)
          return "the refusal does not name the folder: " + text;
        if (c.deleteNamesTheLockFile && text.find(lock) == std::string::npos)
          return "the refusal does not name the lock file: " + text;
      }
      return "";
    };
    const std::string report = testing::asUnprivileged(own.path(), readAndWrite, {lock});
    ::chmod(own.path().string().c_str(), 0755);
    EXPECT_EQ(report, "") << c.what;
    EXPECT_EQ(namesIn(own), before) << c.what << ": nothing made in the folder";
    ASSERT_EQ(DataSetCount(p), 4) << c.what;
    EXPECT_EQ(ReadDataSet(p, 1), recordWithRef(9)) << c.what;
    EXPECT_EQ(ReadDataSet(p, 4), recordWithRef(4)) << c.what;
  }
}

TEST_F(DataSetsFileTest, OnReadOnlyMediaReadsNeedNoLockFileAndChangesSayWhy) {
  testing::SmallDisk disk(256);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  const std::string onDisk = disk.file(kDataSetsFileName);
  for (int i = 1; i <= 3; ++i) AppendDataSet(onDisk, recordWithRef(static_cast<float>(i)));
  const std::string lock = DataSetsLockPathFor(onDisk);
  ASSERT_TRUE(std::filesystem::remove(lock));
  ASSERT_TRUE(disk.makeReadOnly());
  EXPECT_EQ(DataSetCount(onDisk), 3);
  EXPECT_EQ(ReadDataSet(onDisk, 3), recordWithRef(3));
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { AppendDataSet(onDisk, recordWithRef(4)); }, [&] { DeleteDataSet(onDisk, 1); }}) {
    try {
      change();
      ADD_FAILURE() << "a change on read-only media must be refused";
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(onDisk), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(lock));
  EXPECT_EQ(DataSetCount(onDisk), 3);
}

TEST_F(DataSetsFileTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  ROTALYX_POSIX_ONLY("makes a FIFO");
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_THROW(DataSetCount(path), StoreError);
  EXPECT_THROW(AppendDataSet(path, recordWithRef(1)), StoreError);
  EXPECT_THROW(CheckedDataSetCount(path), StoreError);
}

TEST_F(DataSetsFileTest, ReadingOpenCannotWrite) {
  fill(1);
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  EXPECT_THROW(WriteDataSet(file, 1, recordWithRef(7)), StoreError);
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

TEST_F(DataSetsFileTest, ASecondOpenThatWouldWaitForItsOwnLockIsRefused) {
  fill(2);
  {
    DataSetsFile reading = OpenDataSetsFile(path, FileAccess::Read);
    DataSetsFile alsoReading = OpenDataSetsFile(path, FileAccess::Read);  // shared: fine
    EXPECT_EQ(DataSetCount(alsoReading), 2);
    EXPECT_THROW(AppendDataSet(path, recordWithRef(3)), StoreError);
    EXPECT_THROW(DeleteDataSet(path, 1), StoreError);
  }
  {
    DataSetsFile writing = OpenDataSetsFile(path, FileAccess::Write);
    EXPECT_THROW(ReadDataSet(path, 1), StoreError);
  }
  EXPECT_EQ(AppendDataSet(path, recordWithRef(3)), 3);  // all released
  DeleteDataSet(path, 1);
  EXPECT_EQ(ReadDataSet(path, 1), recordWithRef(2));
}

}  // namespace
}  // namespace rotalyx
