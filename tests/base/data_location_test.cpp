#include "base/data_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

class DataLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = folder_.path(); }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_ / "program", fs::perms::owner_all, ec);
  }
  // A program folder the test's user cannot create files in: a read-only
  // folder, or for root (who writes anywhere) the kernel's /proc.
  fs::path readOnlyProgramFolder() {
    if (::geteuid() == 0) return "/proc";
    const fs::path p = root_ / "program";
    fs::create_directories(p);
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
    return p;
  }
  rotalyx::testing::TempFolder folder_;
  fs::path root_;
};

TEST_F(DataLocationTest, TheRule) {
  struct Case {
    bool writable;
    const char* userFolder;
    const char* expectedFolder;
    bool inProgramFolder;
  };
  const Case cases[] = {
      {true, "/home/al/.local/share/x", "/opt/dyno", true},
      {false, "/home/al/.local/share/x", "/home/al/.local/share/x", false},
      // No user data folder known: the program folder, whose files then
      // report their own errors.
      {false, "", "/opt/dyno", true},
  };
  for (const Case& c : cases) {
    const DataLocation l = chooseDataLocation("/opt/dyno", c.writable, c.userFolder);
    EXPECT_EQ(l.folder, fs::path(c.expectedFolder)) << c.writable << " " << c.userFolder;
    EXPECT_EQ(l.inProgramFolder, c.inProgramFolder) << c.writable << " " << c.userFolder;
  }
}

TEST_F(DataLocationTest, WritableProbeLeavesNothingBehind) {
  ROTALYX_POSIX_ONLY("a folder made read-only through POSIX modes");
  EXPECT_TRUE(folderIsWritable(root_));
  EXPECT_TRUE(fs::is_empty(root_));
  EXPECT_FALSE(folderIsWritable(root_ / "missing"));
  EXPECT_FALSE(folderIsWritable(readOnlyProgramFolder()));
}

TEST_F(DataLocationTest, WritableProgramFolderKeepsTheData) {
  const fs::path user = root_ / "user" / "data";
  const DataLocation l = findDataLocation(root_, user);
  EXPECT_EQ(l.folder, root_);
  EXPECT_TRUE(l.inProgramFolder);
  EXPECT_FALSE(fs::exists(user));  // nothing made where it is not used
}

TEST_F(DataLocationTest, ReadOnlyProgramFolderUsesTheUsersFolderAndMakesIt) {
  ROTALYX_POSIX_ONLY("a folder made read-only through POSIX modes");
  const fs::path user = root_ / "user" / "Quorvel SoftWare" / "The Rotalyx Machine II";
  const DataLocation l = findDataLocation(readOnlyProgramFolder(), user);
  EXPECT_EQ(l.folder, user);
  EXPECT_FALSE(l.inProgramFolder);
  EXPECT_TRUE(fs::is_directory(user));
}

TEST_F(DataLocationTest, AboutBoxNote) {
  EXPECT_EQ(dataLocationNote({"/home/al/.local/share/q", false}), "Data files: /home/al/.local/share/q");
  EXPECT_EQ(dataLocationNote({"/media/stick/dyno", true}),
            "Data files (in the program folder): /media/stick/dyno");
}

}  // namespace
}  // namespace rotalyx
