// Transfer files: the proposed name, the folder, and the export.
#include "store/transfer_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/data_sets_file.h"
#include "store/export_command.h"
#include "support/fake_dialogs.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::readAll;
using testing::TempFolder;
using testing::writeAll;

TEST(ProposedTransferFileName, FollowsTheNameRules) {
  struct Case {
    std::string line, name;
  };
  for (const Case& c : {
           Case{"  Stock 27t v1.2: test #4?  ", "Stock 27t v1.2 test #4"},
           Case{"Fast run...", "Fast run"},
           Case{"", "Data Transfer File"},
           Case{"      ", "Data Transfer File"},
           Case{"a$<>[]{}():;=^|*!/\\%?,'@\"\bz", "az"},
           Case{"Dot. inside.", "Dot. inside"},
           Case{"???", "Data Transfer File"},
           Case{"caf\xC3\xA9 & co", "caf\xC3\xA9 & co"},
           Case{"tab\there\x7f\x01", "tabhere"},
           Case{"...hidden", "hidden"},
           Case{"..", "Data Transfer File"},
           Case{"\x02\x1f", "Data Transfer File"},
           Case{". /etc/x", "etcx"},
           Case{"run .?", "run"},
       }) {
    EXPECT_EQ(ProposedTransferFileName(c.line), c.name) << c.line;
  }
}

TEST(TransferFileNames, GetTheSuffixUnlessTheyEndInIt) {
  EXPECT_EQ(WithTransferSuffix("Stock 27t v1.2 test #1"), "Stock 27t v1.2 test #1.dyx");
  EXPECT_EQ(WithTransferSuffix("run.dyx"), "run.dyx");
  EXPECT_EQ(WithTransferSuffix("RUN.DyX"), "RUN.DyX");
  EXPECT_EQ(WithTransferSuffix("run.dyxx"), "run.dyxx.dyx");
  EXPECT_EQ(TransferFileIn("/p/File_Transfer", "a.b"),
            (std::filesystem::path("/p/File_Transfer") / "a.b.dyx").string());
  for (const char* bad : {"../x", "sub/x", "..", ".", "  "})
    EXPECT_THROW(TransferFileIn("/p/File_Transfer", bad), StoreError) << bad;
}

TEST(TransferFolder, IsCreatedOnFirstUseAndFoundAfterwards) {
  TempFolder program;
  std::string folder = EnsureTransferFolder(program.path().string());
  EXPECT_EQ(folder, program.file("File_Transfer"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  writeAll(folder + "/keep.dyx", {1, 2, 3});
  EXPECT_EQ(EnsureTransferFolder(program.path().string()), folder);
  EXPECT_TRUE(std::filesystem::exists(folder + "/keep.dyx"));

  TempFolder blocked;
  writeAll(blocked.file("File_Transfer"), {1});  // a file in the way
  EXPECT_THROW(EnsureTransferFolder(blocked.path().string()), StoreError);
}

class ExportTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  void SetUp() override {
    for (int i = 1; i <= 8; ++i) {
      DataSetRecord r;
      r.referenceNumber = static_cast<float>(i);
      r.setShortDescription("record " + std::to_string(i));
      r.trackName[3] = 0;  // stored bytes go out unchanged
      for (int k = 1; k <= 76; ++k) r.ampsCurve[k] = static_cast<float>(i * 100 + k);
      AppendDataSet(path, r);
    }
  }
};

TEST_F(ExportTest, WritesExactlyTheStoredRecord) {
  std::string out = folder.file("seven.dyx");
  ExportDataSet(path, 7, out);
  std::vector<uint8_t> file = readAll(path);
  std::vector<uint8_t> exported = readAll(out);
  ASSERT_EQ(exported.size(), 2048u);
  EXPECT_TRUE(std::equal(exported.begin(), exported.end(), file.begin() + 12288));
  EXPECT_EQ(DataSetCount(out), 1);  // a transfer file is a data sets file of one record
}

TEST_F(ExportTest, ALongerExistingFileIsCutToOneRecord) {
  std::string out = folder.file("old.dyx");
  writeAll(out, std::vector<uint8_t>(3 * 2048, 0xAB));
  ExportDataSet(path, 2, out);
  std::vector<uint8_t> exported = readAll(out);
  ASSERT_EQ(exported.size(), 2048u);
  EXPECT_EQ(DataSetRecord::fromBytes(exported.data()), ReadDataSet(path, 2));
}

TEST_F(ExportTest, RefusesBadRequestsWithoutWritingAnything) {
  std::vector<uint8_t> before = readAll(path);
  EXPECT_THROW(ExportDataSet(path, 1, path), StoreError);
  std::string out = folder.file("none.dyx");
  EXPECT_THROW(ExportDataSet(path, 9, out), StoreError);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_THROW(ExportDataSet(path, 1, folder.file("no/such/folder.dyx")), StoreError);
  EXPECT_EQ(readAll(path), before);

  // A refused export leaves an existing file whole, and no temporary beside it.
  std::string kept = folder.file("kept.dyx");
  writeAll(kept, {9, 9, 9});
  EXPECT_THROW(ExportDataSet(path, 9, kept), StoreError);
  EXPECT_EQ(readAll(kept), (std::vector<uint8_t>{9, 9, 9}));
  ExportDataSet(path, 3, kept);
  EXPECT_EQ(readAll(kept).size(), 2048u);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".allData.abc.lock", "allData.abc", "kept.dyx"}))
      << "no temporary left behind";
}

TEST_F(ExportTest, AnAddedSuffixThatNamesAnExistingFileAsksFirst) {
  std::string program = folder.path().string();
  std::string existing = program + "/File_Transfer/Stock v1.2.dyx";
  std::filesystem::create_directory(program + "/File_Transfer");
  writeAll(existing, {1, 2});
  {
    testing::FakeDialogs dialogs;
    dialogs.paths.push_back(program + "/File_Transfer/Stock v1.2");
    dialogs.answers.push_back(Answer::No);
    EXPECT_FALSE(RunExportCommand(dialogs, program, path, "Stock v1.2", 4).written);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageRequest ask = dialogs.messages()[0];
    EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ask.defaultButton, 2);  // No
    EXPECT_EQ(ask.text, "Stock v1.2.dyx already exists.\nDo you want to replace it?");
    EXPECT_EQ(readAll(existing), (std::vector<uint8_t>{1, 2}));
  }
  {
    testing::FakeDialogs dialogs;
    dialogs.paths.push_back(program + "/File_Transfer/Stock v1.2");
    dialogs.answers.push_back(Answer::Yes);
    ExportOutcome out = RunExportCommand(dialogs, program, path, "Stock v1.2", 4);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.path, existing);
    EXPECT_EQ(DataSetRecord::fromBytes(readAll(existing).data()), ReadDataSet(path, 4));
  }
  {
    // The name the dialog confirmed itself is not asked about again.
    testing::FakeDialogs dialogs;
    dialogs.paths.push_back(existing);
    EXPECT_TRUE(RunExportCommand(dialogs, program, path, "Stock v1.2", 5).written);
    EXPECT_TRUE(dialogs.messages().empty());
  }
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

TEST_F(ExportTest, TheCommandProposesTheNameAsksAndWrites) {
  testing::FakeDialogs dialogs;
  std::string program = folder.path().string();
  dialogs.paths.push_back(program + "/File_Transfer/my motor");  // typed without extension
  dialogs.answers.push_back(Answer::Yes);                        // create it
  ExportOutcome out = RunExportCommand(dialogs, program, path, "  Mod motor: run 2?  ", 7);
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.messages().at(0).text, "my motor.dyx does not exist.\nDo you want to create it?");
  EXPECT_EQ(dialogs.calls[0].kind, "saveFile");
  EXPECT_EQ(dialogs.calls[0].title, "Save A Single Data Set");
  EXPECT_EQ(dialogs.calls[0].prompt,
            (std::filesystem::path(program) / "File_Transfer").string() + "/");  // the folder, created
  EXPECT_EQ(dialogs.calls[0].defaultText, "Mod motor run 2");                    // the proposed name
  ASSERT_TRUE(out.written);
  EXPECT_EQ(out.path, program + "/File_Transfer/my motor.dyx");
  std::vector<uint8_t> all = readAll(path);
  EXPECT_EQ(readAll(out.path), std::vector<uint8_t>(all.begin() + 12288, all.begin() + 14336));
}

TEST_F(ExportTest, TheCommandStopsOnCancelNoSelectionAndFileErrors) {
  std::string program = folder.path().string();
  {
    testing::FakeDialogs dialogs;  // no path queued: the dialog is cancelled
    EXPECT_FALSE(RunExportCommand(dialogs, program, path, "x", 1).written);
    EXPECT_TRUE(dialogs.messages().empty());
  }
  {
    testing::FakeDialogs dialogs;
    dialogs.paths.push_back(program + "/File_Transfer/a.dyx");
    dialogs.answers.push_back(Answer::Yes);  // create it
    EXPECT_FALSE(RunExportCommand(dialogs, program, path, "", std::nullopt).written);
    ASSERT_EQ(dialogs.calls.size(), 3u);  // the dialog and its question first, then the message
    EXPECT_EQ(dialogs.calls[0].kind, "saveFile");
    EXPECT_EQ(dialogs.messages().at(1).text,
              "Highlight one of the descriptions by clicking it with your mouse.");
    EXPECT_EQ(dialogs.messages().at(1).title, "Quorvel SoftWare - Excuse me!");
    EXPECT_FALSE(std::filesystem::exists(program + "/File_Transfer/a.dyx"));
  }
  {
    testing::FakeDialogs dialogs;
    dialogs.paths.push_back(program + "/missing/a.dyx");
    dialogs.answers.push_back(Answer::Yes);  // create it
    EXPECT_FALSE(RunExportCommand(dialogs, program, path, "x", 1).written);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].icon, MessageIcon::Critical);
    EXPECT_NE(dialogs.messages()[1].text.find("missing/a.dyx"), std::string::npos);
  }
}

}  // namespace
}  // namespace rotalyx
