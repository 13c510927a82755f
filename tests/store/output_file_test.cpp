// Outputs written whole or not at all, and the check that keeps every output
// off the data sets file and the track file; on real files, a real small
// disk and links.
#include "store/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/data_sets_file.h"
#include "store/protected_output.h"
#include "support/posix_only.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;
using testing::readAll;
using testing::SmallDisk;
using testing::TempFolder;
using testing::writeAll;

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(WriteWholeFile, ReplacesKeepingModeAndWritesThroughALink) {
  ROTALYX_POSIX_ONLY("makes a symbolic link, sets POSIX file modes, reads POSIX file modes");
  TempFolder folder;
  const std::string target = folder.file("report.pdf");
  writeAll(target, bytesOf("old contents that are longer"));
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  WriteWholeFile(target, "new");
  EXPECT_EQ(readAll(target), bytesOf("new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  const std::string link = folder.file("link.pdf");
  fs::create_symlink(target, link);
  WriteWholeFile(link, "through the link");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readAll(target), bytesOf("through the link"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"link.pdf", "report.pdf"}));
}

TEST(WriteWholeFile, RefusesWhatIsNotAFileAndAMissingFolder) {
  TempFolder folder;
  fs::create_directory(folder.file("sub"));
  EXPECT_THROW(WriteWholeFile(folder.file("sub"), "x"), StoreError);
  EXPECT_THROW(WriteWholeFile(folder.file("none/x.pdf"), "x"), StoreError);
  EXPECT_THROW(WriteWholeFile("/dev/null", "x"), StoreError);
  EXPECT_THROW(CheckOutputPath(folder.file("none/x.pdf")), StoreError);
  EXPECT_NO_THROW(CheckOutputPath(folder.file("new.pdf")));
  EXPECT_FALSE(fs::exists(folder.file("new.pdf"))) << "a check creates nothing";
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"sub"});
}

TEST(WriteWholeFile, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  SmallDisk disk(256);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  const std::string target = disk.file("pages.pdf");
  writeAll(target, bytesOf("the old pages"));
  disk.fill();
  try {
    WriteWholeFile(target, std::string(64 * 1024, 'p'));
    FAIL() << "a write on a full disk reported success";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("pages.pdf"), std::string::npos) << e.what();
  }
  EXPECT_EQ(readAll(target), bytesOf("the old pages"));
  EXPECT_EQ(namesIn(disk.folder()), (std::vector<std::string>{"filler", "filler-tail", "pages.pdf"}));
}

TEST(WriteWholeFile, AReadOnlyDiskIsRefusedByTheCheckAndTheWrite) {
  SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  writeAll(disk.file("pairs.txt"), bytesOf("1 2\n"));
  ASSERT_TRUE(disk.makeReadOnly());
  EXPECT_THROW(CheckOutputPath(disk.file("pairs.txt")), StoreError);
  EXPECT_THROW(WriteWholeFile(disk.file("pairs.txt"), "3 4\n"), StoreError);
  EXPECT_EQ(readAll(disk.file("pairs.txt")), bytesOf("1 2\n"));
}

TEST(WholeFiles, NoPageIsReplacedUnlessAllAreWritten) {
  TempFolder folder;
  writeAll(folder.file("p-1.png"), bytesOf("old 1"));
  fs::create_directory(folder.file("p-2.png"));  // the second cannot be written
  WholeFiles files;
  files.add(folder.file("p-1.png"), "new 1");
  files.add(folder.file("p-2.png"), "new 2");
  EXPECT_THROW(files.commit(), StoreError);
  EXPECT_EQ(readAll(folder.file("p-1.png")), bytesOf("old 1"));
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"p-1.png", "p-2.png"}));

  WholeFiles good;
  good.add(folder.file("p-1.png"), "new 1");
  good.add(folder.file("p-3.png"), "new 3");
  good.commit();
  EXPECT_EQ(readAll(folder.file("p-1.png")), bytesOf("new 1"));
  EXPECT_EQ(readAll(folder.file("p-3.png")), bytesOf("new 3"));
}

TEST(ProtectedOutput, TheProgramsFilesAreRefusedByIdentityAndByName) {
  ROTALYX_POSIX_ONLY("makes a symbolic link");
  TempFolder program, elsewhere;
  const std::string data = program.file("allData.abc"), track = program.file("trackStats.411");
  writeAll(data, std::vector<uint8_t>(2048, 1));
  writeAll(track, std::vector<uint8_t>(192, 2));
  const std::vector<ProtectedFile> kept = ProgramFolderFiles(program.path().string());
  fs::create_symlink(data, elsewhere.file("pages.pdf"));
  fs::create_hard_link(track, elsewhere.file("pairs.txt"));
  writeAll(elsewhere.file("ALLDATA.ABC"), std::vector<uint8_t>(2048, 3));
  writeAll(elsewhere.file("trackStats.411"), std::vector<uint8_t>(192, 4));
  fs::create_symlink(elsewhere.file("trackStats.411"), elsewhere.file("t.png"));
  writeAll(elsewhere.file("mine.abc"), std::vector<uint8_t>(2048, 5));

  struct Case {
    std::string out;
    std::vector<ProtectedFile> kept;
    const char* says;  // nullptr: allowed
  } cases[] = {
      {data, kept, "the data sets file"},
      {track, kept, "the track settings file"},
      {elsewhere.file("pages.pdf"), kept, "the data sets file"},       // a symlink
      {elsewhere.file("pairs.txt"), kept, "the track settings file"},  // a hard link
      {elsewhere.file("ALLDATA.ABC"), {}, "a data sets file"},         // by name, wherever
      {elsewhere.file("trackStats.411"), {}, "a track settings file"},
      {elsewhere.file("t.png"), {}, "the track settings file"},  // a link to such a name
      {elsewhere.file("mine.abc"), {{elsewhere.file("mine.abc"), ProtectedKind::DataSets}}, "data sets"},
      {elsewhere.file("mine.abc"), kept, nullptr},
      {elsewhere.file("new.pdf"), kept, nullptr},
      {elsewhere.file("allData.abc"), kept, nullptr},  // not there: nothing to lose
  };
  for (const Case& c : cases) {
    std::optional<std::string> refusal = ProtectedOutputRefusal(c.out, c.kept);
    if (!c.says) {
      EXPECT_FALSE(refusal) << c.out << ": " << refusal.value_or("");
      continue;
    }
    ASSERT_TRUE(refusal) << c.out;
    EXPECT_NE(refusal->find(c.says), std::string::npos) << *refusal;
    EXPECT_EQ(refusal->find("Nothing was written to " + c.out), 0u) << *refusal;
  }
  EXPECT_THROW(RefuseProtectedOutput(data, kept), StoreError);
}

}  // namespace
}  // namespace rotalyx
