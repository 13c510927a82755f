// Where the converter finds the data sets file, which files it offers, and
// what its window shows at start-up.
#include "converter/converter_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/converter_messages.h"
#include "converter/refiler_form.h"
#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeAll;

// The converter keeps to the main program's rule, so both use one data sets
// file: beside the program when its folder is writable, else the user's.
TEST(ConverterDataLocation, FollowsTheMainProgramsRule) {
  ROTALYX_POSIX_ONLY("asks the user id");
  TempFolder root;
  const fs::path user = root.path() / "user" / "The Rotalyx Machine II";
  fs::create_directories(root.path() / "program" / "tools");
  const DataLocation beside = ConverterDataLocation(root.path() / "program" / "tools", user);
  EXPECT_EQ(beside.folder, root.path() / "program");
  EXPECT_TRUE(beside.inProgramFolder);
  EXPECT_FALSE(fs::exists(user));

  // An installed copy's program folder cannot be written to (for root, who
  // writes anywhere, the kernel's /proc stands in for it).
  fs::path readOnly = "/proc/tools";
  if (::geteuid() != 0) {
    fs::create_directories(root.path() / "ro" / "tools");
    fs::permissions(root.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    readOnly = root.path() / "ro" / "tools";
  }
  const DataLocation installed = ConverterDataLocation(readOnly, user);
  EXPECT_EQ(installed.folder, user);
  EXPECT_FALSE(installed.inProgramFolder);
  EXPECT_TRUE(fs::is_directory(user));
  std::error_code ec;  // so the folder can be removed; none is made for root
  fs::permissions(root.path() / "ro", fs::perms::owner_all, fs::perm_options::replace, ec);
}

TEST(ConverterDataFolder, IsTheParentOfAToolsFolderInAnyCaseElseTheFolderItself) {
  struct Case {
    std::string converterFolder, dataFolder;
  };
  for (const Case& c : {
           Case{"/opt/rotalyx/tools", "/opt/rotalyx"},
           Case{"/opt/rotalyx/Tools", "/opt/rotalyx"},
           Case{"/opt/rotalyx/TOOLS", "/opt/rotalyx"},
           Case{"/opt/rotalyx/tools/", "/opt/rotalyx"},
           Case{"/opt/rotalyx/x/../tools", "/opt/rotalyx"},
           Case{"/opt/rotalyx", "/opt/rotalyx"},
           Case{"/opt/rotalyx/bin", "/opt/rotalyx/bin"},
           Case{"/opt/rotalyx/mytools", "/opt/rotalyx/mytools"},
           Case{"/opt/rotalyx/tools2", "/opt/rotalyx/tools2"},
           Case{"/opt/tool", "/opt/tool"},  // as short as "tools\" once was
           Case{"/tools", "/"},
           Case{"tools", "."},
       }) {
    EXPECT_EQ(ConverterDataFolder(c.converterFolder), fs::path(c.dataFolder)) << c.converterFolder;
  }
  EXPECT_EQ(fs::path(ConverterDataSetsPath("/opt/rotalyx/Tools")), fs::path("/opt/rotalyx") / "allData.abc");
}

TEST(ListConverterFiles, OffersDynAndDyxFilesInAnyCaseInNameOrder) {
  TempFolder folder;
  for (const char* name : {"b.dyn", "A.DYX", "c.Dyn", "notes.txt", "x.dynx", "dyn", "a.dyn"})
    writeAll(folder.file(name), {1});
  fs::create_directory(folder.file("folder.dyn"));
  EXPECT_EQ(ListConverterFiles(folder.path()),
            (std::vector<std::string>{"a.dyn", "A.DYX", "b.dyn", "c.Dyn"}));
  EXPECT_THROW(ListConverterFiles(folder.file("missing")), fs::filesystem_error);
}

TEST(RefilerForm, StartsWithoutCreatingTheDataSetsFile) {
  TempFolder program;
  fs::create_directory(program.file("TOOLS"));
  RefilerForm form(program.file("TOOLS"));
  EXPECT_EQ(form.dataSetsPath(), program.file("allData.abc"));
  EXPECT_EQ(form.dataFileCaption(), "Data sets file: " + program.file("allData.abc"));
  EXPECT_FALSE(form.startupProblem());
  EXPECT_EQ(form.command1Caption(), "Create A New Data File");
  EXPECT_FALSE(form.selectedFilesOnly());
  EXPECT_EQ(form.recordsOnFile(), 0);
  EXPECT_TRUE(form.tracks().empty());
  EXPECT_FALSE(fs::exists(program.file("allData.abc")));
  EXPECT_FALSE(fs::exists(program.file("TOOLS/allData.abc")));
}

TEST(RefilerForm, AFileWithNamedTracksStartsCheckedAndCountsWhatTheStoreHolds) {
  TempFolder program;
  const std::string path = program.file("allData.abc");
  for (const char* track : {"Oval", "", "Monza", "Oval"}) {
    DataSetRecord r;
    r.setTrackName(track);
    AppendDataSet(path, r);
  }
  RefilerForm form(program.file("tools"));
  EXPECT_EQ(form.command1Caption(), "Add To Your Existing File");
  EXPECT_TRUE(form.selectedFilesOnly());
  EXPECT_EQ(form.tracks(), (std::vector<std::string>{"Oval", "Monza"}));
  EXPECT_EQ(form.recordsOnFile(), 4);
  form.toggleSelectedFilesOnly();
  EXPECT_FALSE(form.selectedFilesOnly());

  // The main program appends meanwhile: the count after a pass is the file's.
  TempFolder dos;
  writeAll(dos.file("one.dyn"), testing::DosFileBytes());
  ASSERT_FALSE(form.setFolder(dos.path()));
  EXPECT_EQ(form.filesFound(), 1);
  AppendDataSet(path, DataSetRecord{});
  ConversionResult r = form.convert({}, "D", "T");
  EXPECT_EQ(r.added.size(), 1u);
  EXPECT_EQ(form.recordsOnFile(), 6);

  // A data sets file that is not one: the window still opens and says why.
  TempFolder broken;
  fs::create_directory(broken.file("allData.abc"));
  RefilerForm bad(broken.path());
  ASSERT_TRUE(bad.startupProblem());
  EXPECT_EQ(bad.startupProblem()->text.rfind("The data sets file could not be read:\n", 0), 0u);
  EXPECT_TRUE(bad.setFolder(broken.file("nowhere")));
  EXPECT_EQ(bad.filesFound(), 0);
}

}  // namespace
}  // namespace rotalyx
