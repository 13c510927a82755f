// Texts from received files printed by the real program: control characters
// show as visible escapes, never raw; typed names holding them and numeric
// options that are not finite numbers are refused before anything is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

bool hasRawControl(const std::string& s) {
  for (char c : s)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return true;
  return false;
}

class TextSafetyTest : public cli_test::DataFolderTest {};

TEST_F(TextSafetyTest, ListLinesAndDosShowControlCharactersAsEscapes) {
  DataSetRecord r = testing::motorRecord("Oval One", "Stock motor A");
  r.setTrackName(std::string("Ov\x1b]0;pwned\x07", 12));
  r.setShortDescription(std::string("run\x1b[2J\0x", 9));
  AppendDataSet(data, r);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list", data}, std::vector<std::string>{"lines", data}}) {
    cli_test::ProgramRun out = run(args);
    ASSERT_EQ(out.status, 0) << args[0] << out.err;
    EXPECT_FALSE(hasRawControl(out.out)) << args[0] << ": " << out.out;
    EXPECT_NE(out.out.find("run\\x1B[2J"), std::string::npos) << args[0] << ": " << out.out;
  }
  cli_test::ProgramRun listed = run({"list", data});
  EXPECT_NE(listed.out.find("\tOv\\x1B]0;pwned\\x07\t"), std::string::npos) << listed.out;
}

TEST_F(TextSafetyTest, ImportShowsControlCharactersAsEscapes) {
  ROTALYX_POSIX_ONLY("a file name with control characters");
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  // A received transfer file whose name and texts hold terminal escapes.
  DataSetRecord r = testing::motorRecord("Ov\x1b]0;pwned\x07", "Mod motor B");
  const std::string received = (dir / "run\x1b[2J.dyx").string();
  const auto bytes = r.toBytes();
  std::ofstream(received, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  cli_test::ProgramRun imported = run({"import", data, received});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_FALSE(hasRawControl(imported.out)) << imported.out;
  EXPECT_NE(imported.out.find("run\\x1B[2J.dyx"), std::string::npos) << imported.out;
}

TEST_F(TextSafetyTest, TypedNamesAndNumbersThatAreNoNumbersAreRefused) {
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  AppendDataSet(data, testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
  for (const std::string& name : {std::string("two\nlines"), std::string("esc\x1b[1m")}) {
    cli_test::ProgramRun r = run({"export", data, "1", "--into", dir.string(), "--name", name});
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find("control character"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "File_Transfer" / "two\nlines.dyx"));

  const std::vector<std::vector<std::string>> cases = {
      {"curves", data, "1", "--voltage", "nan"},
      {"curves", data, "1", "--voltage", "inf"},
      {"compare", data, "1", "2", "--amp-point", "nan", "--table"},
      {"compare", data, "1", "2", "--amp-point", "-inf", "--table"},
      {"compare", data, "1", "2", "--size", "nanxnan", "--png", (dir / "p").string()},
      {"compare", data, "1", "2", "--size", "800xinfinity", "--png", (dir / "p").string()},
  };
  for (const auto& c : cases) {
    cli_test::ProgramRun r = run(c);
    EXPECT_EQ(r.status, 2) << c[3] << " " << c[4] << ": " << r.out << r.err;
    EXPECT_NE(r.err.find("must be"), std::string::npos) << r.err;
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().rfind("p", 0), std::string::npos) << e.path();
}

}  // namespace
}  // namespace rotalyx
