// No command writes over a data sets file or a track file, and every output
// is written whole or not at all: the real program on real files, links, a
// full disk and a read-only disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "motor_data.h"
#include "support/posix_only.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using cli_test::ReadWholeFile;
using Result = cli_test::ProgramRun;

class OutputSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.path();
    fs::create_directory(dir / "elsewhere");
    data = (dir / "allData.abc").string();
    cli_test::SaveMotor(data, 27000, 90, "Stock 27T");
    track = (dir / "trackStats.411").string();
    // 32 records: as long as 3 data sets, so only its name tells it apart.
    std::ofstream(track, std::ios::binary) << std::string(32 * 192, ' ');
    dataBytes = ReadWholeFile(data);
  }

  Result Run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir / "elsewhere", true);
  }
  bool Has(const std::string& command) {
    return Run({"help"}).out.find("\n  " + command + " ") != std::string::npos;
  }
  // The files in a folder other than the test's own outputs.
  static std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      std::string name = e.path().filename().string();
      if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  rotalyx::testing::TempFolder folder;
  fs::path dir;
  std::string data, track, dataBytes;
};

TEST_F(OutputSafety, NoCommandWritesOverTheDataSetsFileOrTheTrackFile) {
  ROTALYX_POSIX_ONLY("makes a symbolic link");
  const fs::path other = dir / "elsewhere";
  fs::create_symlink(data, other / "link.pdf");
  fs::create_hard_link(data, other / "pages-1.png");
  fs::create_hard_link(track, other / "hard.dyx");
  std::ofstream(other / "allData.abc", std::ios::binary) << std::string(2048, 'a');
  const std::string otherData = (other / "allData.abc").string();
  const std::string before = ReadWholeFile(otherData);

  std::vector<std::vector<std::string>> cases{
      {"export", data, "1", data},
      {"export", data, "1", track},
      {"export", data, "1", (other / "hard.dyx").string()},
      {"export", data, "1", otherData},
      {"export", data, "1", (other / "link.pdf").string()},
  };
  if (Has("pages")) {
    for (const std::string& out : {data, track, (other / "link.pdf").string(), otherData})
      cases.push_back({"pages", data, "1", "--view", "time", "--pdf", out});
    cases.push_back({"pages", data, "1", "--view", "sheets", "--png", (other / "pages").string()});
    for (const std::string& out : {data, track, (other / "link.pdf").string()})
      cases.push_back({"compare", data, "1", "1", "--pdf", out});
    cases.push_back({"compare", data, "1", "1", "--png", (other / "pages").string()});
  }
  cases.push_back({"save", "pairs.txt", track, "--track", "Oval"});
  // import appends records to its DATAFILE: never to a track file, even one
  // whose length happens to be whole records of a data sets file.
  cases.push_back({"import", track, data});
  // capture refuses before it touches the device: a missing device would
  // otherwise end as an invalid port (status 3).
  if (Has("capture"))
    for (const std::string& out : {data, track, (other / "link.pdf").string(), otherData})
      cases.push_back({"capture", (dir / "no-such-device").string(), "--save-pairs", out});

  for (const auto& args : cases) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find("Nothing was written to"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  EXPECT_EQ(ReadWholeFile(data), dataBytes);
  EXPECT_EQ(ReadWholeFile(track), std::string(32 * 192, ' '));
  EXPECT_EQ(ReadWholeFile(otherData), before);
  EXPECT_EQ(NamesIn(other), (std::vector<std::string>{"allData.abc", "hard.dyx", "link.pdf", "pages-1.png"}));
}

TEST_F(OutputSafety, AFullDiskKeepsEveryOldOutputAndFailsTheCommand) {
  testing::SmallDisk disk(512);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  const bool pages = Has("pages");
  std::ofstream(disk.file("out.pdf"), std::ios::binary) << "old pdf";
  std::ofstream(disk.file("p-1.png"), std::ios::binary) << "old png 1";
  std::ofstream(disk.file("x.dyx"), std::ios::binary) << "old dyx";
  disk.fill();
  std::vector<std::vector<std::string>> cases{{"export", data, "1", disk.file("x.dyx")},
                                              {"export", data, "1", disk.file("new.dyx")}};
  if (pages) {
    cases.push_back({"pages", data, "1", "--view", "time", "--pdf", disk.file("out.pdf")});
    cases.push_back({"pages", data, "1", "--view", "sheets", "--png", disk.file("p")});
  }
  for (const auto& args : cases) {
    Result r = Run(args);
    EXPECT_NE(r.status, 0) << args[0] << " " << args.back() << " reported success on a full disk";
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(ReadWholeFile(disk.file("out.pdf")), "old pdf");
  EXPECT_EQ(ReadWholeFile(disk.file("p-1.png")), "old png 1");
  EXPECT_EQ(ReadWholeFile(disk.file("x.dyx")), "old dyx");
  EXPECT_EQ(NamesIn(disk.folder()),
            (std::vector<std::string>{"filler", "filler-tail", "out.pdf", "p-1.png", "x.dyx"}));
}

TEST_F(OutputSafety, OutputsReplaceOldFilesWhole) {
  if (!Has("pages")) GTEST_SKIP() << "built without Qt";
  const fs::path other = dir / "elsewhere";
  std::ofstream(other / "out.pdf", std::ios::binary) << "old";
  Result r = Run({"pages", data, "1", "--view", "time", "--pdf", (other / "out.pdf").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string pdf = ReadWholeFile(other / "out.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  EXPECT_EQ(NamesIn(other), std::vector<std::string>{"out.pdf"});
}

TEST_F(OutputSafety, AReadOnlyDiskIsRefusedBeforeAnyWork) {
  testing::SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
  ASSERT_TRUE(disk.makeReadOnly());
  std::vector<std::vector<std::string>> cases{{"export", data, "1", disk.file("x.dyx")}};
  if (Has("pages")) cases.push_back({"pages", data, "1", "--view", "time", "--pdf", disk.file("x.pdf")});
  if (Has("capture"))
    cases.push_back({"capture", (dir / "no-such-device").string(), "--save-pairs", disk.file("p.txt")});
  for (const auto& args : cases) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << "\n" << r.err;
    EXPECT_NE(r.err.find("not writable"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_empty(disk.folder()));
}

}  // namespace
}  // namespace rotalyx
