// rotalyx-data lines, edit, delete and export --into: the Files tab's
// behaviour checked from outside, on real files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "cli_process.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using Result = cli_test::ProgramRun;

class FilesCliTest : public ::testing::Test {
 protected:
  rotalyx::testing::TempFolder folder;
  fs::path dir;
  std::string path;

  void SetUp() override {
    dir = folder.path();
    path = (dir / "allData.abc").string();
  }
  Result run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir);
  }

  void add(const std::string& track, const std::string& shortText, const std::string& longText = "notes") {
    DataSetRecord r;
    std::copy(track.begin(), track.end(), r.trackName.begin());
    std::fill(r.trackName.begin() + static_cast<long>(track.size()), r.trackName.end(), ' ');
    r.setShortDescription(shortText);
    r.setLongDescription(longText);
    r.referenceNumber = 7;
    AppendDataSet(path, r);
  }
};

TEST_F(FilesCliTest, LinesGivesTheFilterAndTheListNewestFirst) {
  add("Oval", "one");
  add("Ring", "two");
  add(std::string("Oval\0dos", 8), "three");
  Result all = run({"lines", path, "--json"});
  ASSERT_EQ(all.status, 0) << all.err;
  nlohmann::json want{{"tracks", {"All Tracks", "Oval", "Ring"}},
                      {"lines",
                       {{{"record", 3}, {"text", "three"}},
                        {{"record", 2}, {"text", "two"}},
                        {{"record", 1}, {"text", "one"}}}}};
  EXPECT_EQ(nlohmann::json::parse(all.out), want);
  // Written a line at a time, laid out as the whole document would be.
  EXPECT_EQ(all.out, want.dump(2) + "\n");

  Result oval = run({"lines", path, "--track", "Oval", "--json"});
  ASSERT_EQ(oval.status, 0) << oval.err;
  nlohmann::json lines = nlohmann::json::parse(oval.out)["lines"];
  ASSERT_EQ(lines.size(), 2u);  // the old file's data set is under "Oval"
  EXPECT_EQ(lines[0]["record"], 3);
  EXPECT_EQ(lines[1]["record"], 1);

  Result text = run({"lines", path, "--track", "Ring"});
  EXPECT_EQ(text.out, "tracks:\tAll Tracks\tOval\tRing\nrecord\ttext\n2\ttwo\n");

  std::ofstream(dir / "empty.abc").close();
  Result empty = run({"lines", (dir / "empty.abc").string(), "--json"});
  EXPECT_EQ(empty.status, 0);
  const nlohmann::json none{{"tracks", nlohmann::json::array()}, {"lines", nlohmann::json::array()}};
  EXPECT_EQ(nlohmann::json::parse(empty.out), none);
  EXPECT_EQ(empty.out, none.dump(2) + "\n");
  EXPECT_EQ(empty.err, "There are no test data in the file yet.\n");
}

TEST_F(FilesCliTest, EditChecksAndSavesAsTheTabDoes) {
  add("Oval", "one");
  add("Oval", "two");
  Result saved = run({"edit", path, "1", "--track", " Ring ", "--short", "", "--long", "a\nb", "--date",
                      "24.12.2026", "--time", "09:41"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  DataSetRecord r = ReadDataSet(path, 1);
  EXPECT_EQ(CleanTrackName(r.trackNameText()), "Ring");
  EXPECT_EQ(trimSpaces(r.shortDescriptionText()), "This data was saved on 24.12.2026 at 09:41");
  EXPECT_EQ(trimSpaces(r.longDescriptionText()), "a\r\nb");

  Result copy = run({"edit", path, "2", "--short", "two again", "--as-new"});
  ASSERT_EQ(copy.status, 0) << copy.err;
  ASSERT_EQ(DataSetCount(path), 3);
  EXPECT_EQ(trimSpaces(ReadDataSet(path, 3).shortDescriptionText()), "two again");
  EXPECT_EQ(trimSpaces(ReadDataSet(path, 2).shortDescriptionText()), "two");
  EXPECT_EQ(ReadDataSet(path, 3).referenceNumber, 7);

  const std::string before = cli_test::ReadWholeFile(path);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {{"edit", path, "1", "--track", "All Tracks"}, "Please select a Track Name or enter a new one.\n"},
           {{"edit", path, "1", "--track", "New Track Name"},
            "Please select a Track Name or enter a new one.\n"},
           {{"edit", path, "1", "--track", "   "}, "Please select a Track Name or enter a new one.\n"},
           {{"edit", path, "1", "--track", std::string(33, 'x')},
            "Your Track Name is too long.\nPlease limit to 32 characters.\n"},
           {{"edit", path, "1", "--short", std::string(121, 'x')},
            "Your information is greater than the record can hold.\nEnter more details in the bottom box, "
            "please.\n"},
       }) {
    Result refused = run(c.args);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, c.says);
  }
  EXPECT_EQ(run({"edit", path, "4"}).status, 2);
  EXPECT_EQ(run({"edit", path, "1", "--date", "x"}).status, 2);
  EXPECT_EQ(cli_test::ReadWholeFile(path), before);
}

TEST_F(FilesCliTest, DeleteRenumbersTheLaterRecords) {
  add("Oval", "one");
  add("Oval", "two");
  add("Oval", "three");
  Result r = run({"delete", path, "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(DataSetCount(path), 2);
  EXPECT_EQ(trimSpaces(ReadDataSet(path, 2).shortDescriptionText()), "three");
  EXPECT_EQ(run({"delete", path, "3"}).status, 2);
}

TEST_F(FilesCliTest, ExportIntoTheProgramFolderFollowsTheButtonsPath) {
  add("Oval", "Stock 27t v1.2: test #1?");
  add("Oval", "");
  const std::string program = dir.string();
  Result first = run({"export", path, "1", "--into", program});
  ASSERT_EQ(first.status, 0) << first.err;
  const fs::path transfer = fs::path(program) / "File_Transfer";
  const std::string proposed = (transfer / "Stock 27t v1.2 test #1.dyx").string();
  EXPECT_EQ(first.out, proposed + "\n");
  EXPECT_EQ(cli_test::ReadWholeFile(proposed), cli_test::ReadWholeFile(path).substr(0, 2048));

  Result again = run({"export", path, "2", "--into", program, "--name", "Stock 27t v1.2 test #1"});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("already exists"), std::string::npos);
  EXPECT_EQ(cli_test::ReadWholeFile(proposed), cli_test::ReadWholeFile(path).substr(0, 2048));
  Result replaced =
      run({"export", path, "2", "--into", program, "--name", "Stock 27t v1.2 test #1", "--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(cli_test::ReadWholeFile(proposed), cli_test::ReadWholeFile(path).substr(2048, 2048));

  Result unnamed = run({"export", path, "2", "--into", program});
  EXPECT_EQ(unnamed.out, (transfer / "Data Transfer File.dyx").string() + "\n");
  Result typed = run({"export", path, "2", "--into", program, "--name", "RUN.DYX"});
  EXPECT_EQ(typed.out, (transfer / "RUN.DYX").string() + "\n");
  for (const char* bad : {"../out", "a/b", ".."}) {
    Result r = run({"export", path, "2", "--into", program, "--name", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("is not a file name"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "out.dyx"));
}

}  // namespace
}  // namespace rotalyx
