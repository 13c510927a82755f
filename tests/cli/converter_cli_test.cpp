// rotalyx-data import and dos, run as the real program on DOS test files and
// transfer files built in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_process.h"
#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::DosFileBytes;
using testing::readAll;
using testing::writeAll;

class ConverterCliTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  fs::path dir = folder.path();
  std::string data = folder.file("allData.abc");

  std::string put(const std::string& name, const std::vector<uint8_t>& bytes) {
    writeAll((dir / name).string(), bytes);
    return (dir / name).string();
  }
  cli_test::ProgramRun run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir);
  }
  json runJson(std::vector<std::string> args) {
    args.push_back("--json");
    cli_test::ProgramRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
  }
};

TEST_F(ConverterCliTest, ImportRunsTheWindowsPassAndReportsIt) {
  testing::DosFileFields fields;
  fields.trackName = std::string("Oval\0x", 6);
  std::string a = put("a.dyn", DosFileBytes(fields));
  std::string t = put("t.dyx", testing::TransferBytes(4));
  std::string bad = put("bad.dyn", std::vector<uint8_t>(424, 0));

  json first = runJson({"import", data, a, t, bad, "--date", "1/2/2003", "--time", "10:00:00 AM"});
  EXPECT_EQ(first["title"], "Quorvel SoftWare - File Converter Message");
  EXPECT_EQ(first["message"],
            "This DOS Dyno Program motor test file was converted on 1/2/2003 @ 10:00:00 AM\n\nPlease note:\n"
            "bad.dyn: not a DOS test file: it holds 424 bytes, a DOS test file exactly 425");
  EXPECT_EQ(first["added"], (json::array({{{"file", a}, {"kind", "dos"}, {"record", 1}},
                                          {{"file", t}, {"kind", "transfer"}, {"record", 2}}})));
  ASSERT_EQ(first["skipped"].size(), 1u);
  EXPECT_EQ(first["skipped"][0]["file"], bad);
  EXPECT_EQ(first["recordsOnFile"], 2);
  EXPECT_EQ(first["tracks"][0], "Oval");
  EXPECT_EQ(readAll(a)[32], 0xE2) << "marked";

  // Unchecked again: the DOS file is skipped, the transfer file goes in again.
  json second = runJson({"import", data, a, t});
  EXPECT_EQ(second["added"].size(), 1u);
  EXPECT_EQ(second["skipped"][0]["reason"], "converted before: it carries the converted mark");
  EXPECT_EQ(second["message"],
            "One or more of the DOS Data files were found to have been added to your Rotalyx 2 Data File "
            "previously.  Those files were not added again.");
  EXPECT_EQ(second["recordsOnFile"], 3);

  // Checked: only the selected file, marked or not, and it is not written.
  const auto marked = readAll(a);
  json third = runJson({"import", data, a, t, "--selected-only", "--select", a});
  EXPECT_EQ(third["message"],
            "The selected motor file has been added to your Rotalyx Machine II Data Sets File.");
  EXPECT_EQ(third["added"].size(), 1u);
  EXPECT_EQ(third["skipped"][0]["reason"], "not selected");
  EXPECT_EQ(readAll(a), marked);
  EXPECT_EQ(DataSetCount(data), 4);

  cli_test::ProgramRun text = run({"import", data, a});
  EXPECT_EQ(text.status, 2) << "nothing added";
  EXPECT_NE(text.err.find("nothing was added"), std::string::npos) << text.err;
  EXPECT_NE(text.out.find("skipped\t" + a + "\tconverted before"), std::string::npos) << text.out;
}

TEST_F(ConverterCliTest, ImportRefusesBadArgumentsAndWritesNothing) {
  std::string a = put("a.dyn", DosFileBytes());
  std::string notData = put("other.abc", std::vector<uint8_t>(100, 7));
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : {
           Case{{"import"}, "DATAFILE is missing"},
           Case{{"import", data}, "no FILE to import"},
           Case{{"import", data, a, "--date", "1/1/2000"}, "--date and --time go together"},
           Case{{"import", data, a, "--select", "b.dyn"}, "not one of the files"},
           Case{{"import", data, a, "--select"}, "--select needs a value"},
           Case{{"import", data, a, "--bogus"}, "unknown option --bogus"},
           Case{{"import", notData, a}, "not a whole number of 2048-byte records"},
       }) {
    cli_test::ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(readAll(a), DosFileBytes());
  EXPECT_EQ(readAll(notData), std::vector<uint8_t>(100, 7));
}

// A record at its offset with one float replaced.
std::vector<uint8_t> withFloat(std::vector<uint8_t> bytes, std::size_t at, float v) {
  testing::putLeFloat(bytes, at, v);
  return bytes;
}

TEST_F(ConverterCliTest, ImportNamesRecordsThatWouldNotLoadAndFailsWhenNothingWasAdded) {
  const std::string nanDos = put("nan.dyn", withFloat(DosFileBytes(), 2 + 4 * 2, std::nanf("")));
  const std::string infDyx = put("inf.dyx", withFloat(testing::TransferBytes(3), 1744 + 4 * 10, INFINITY));
  const std::string zeroDyx = put("zero.dyx", std::vector<uint8_t>(2048, 0));
  const auto nanBefore = readAll(nanDos);

  cli_test::ProgramRun none = run({"import", data, nanDos, infDyx, zeroDyx, "--json"});
  EXPECT_EQ(none.status, 2) << none.err;
  EXPECT_NE(none.err.find("nothing was added"), std::string::npos) << none.err;
  json j = json::parse(none.out);
  EXPECT_TRUE(j["added"].empty());
  ASSERT_EQ(j["skipped"].size(), 3u);
  EXPECT_EQ(j["skipped"][0]["reason"],
            "not added, its data set would not load: its RPM coefficient 3 (nan) is not a finite number");
  EXPECT_EQ(j["skipped"][1]["reason"],
            "not added, its data set would not load: its amps curve point 11 (inf) is not a finite number");
  EXPECT_EQ(
      j["skipped"][2]["reason"],
      "not added, its data set would not load: every RPM coefficient and amps point is zero: it holds no "
      "test");
  EXPECT_NE(j["message"].get<std::string>().find("zero.dyx: not added"), std::string::npos) << j["message"];
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(readAll(nanDos), nanBefore) << "a refused DOS file is not marked";

  // One good file among them: added, the others still named.
  const std::string good = put("good.dyn", DosFileBytes());
  cli_test::ProgramRun some = run({"import", data, nanDos, good});
  EXPECT_EQ(some.status, 0) << some.err;
  EXPECT_NE(some.out.find("nan.dyn: not added"), std::string::npos) << some.out;
  EXPECT_EQ(DataSetCount(data), 1);
}

TEST_F(ConverterCliTest, ImportIntoAReadOnlyOrFullDiskFailsAndLeavesTheFilesUnmarked) {
  for (bool full : {false, true}) {
    testing::SmallDisk disk(128);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string dyn = put("m.dyn", DosFileBytes());
    const std::string target = disk.file("allData.abc");
    if (full)
      disk.fill();
    else
      ASSERT_TRUE(disk.makeReadOnly());
    cli_test::ProgramRun r = run({"import", target, dyn});
    EXPECT_EQ(r.status, 2) << (full ? "full: " : "read-only: ") << r.out << r.err;
    EXPECT_NE(r.out.find("could not be added"), std::string::npos) << r.out;
    EXPECT_EQ(readAll(dyn), DosFileBytes()) << "not marked: the next pass adds it";
    EXPECT_LE(fs::exists(target) ? fs::file_size(target) : 0u, 0u) << "no record appended";
  }
}

TEST_F(ConverterCliTest, DosShowsTheFieldsOfOneFile) {
  testing::DosFileFields fields;
  fields.mark = 453.0f;
  fields.description = "Caf\xE9 motor";
  fields.trackName = std::string("Oval\0j", 6);
  std::string a = put("a.dyn", DosFileBytes(fields));
  json j = runJson({"dos", a});
  EXPECT_EQ(j["rpmCoefficients"], json::parse("[10.5, 9.25, 8, 6.75, 5.5, 4.25, 3]"));
  EXPECT_EQ(j["mark"], 453.0);
  EXPECT_EQ(j["converted"], true);
  EXPECT_EQ(j["description"], "Caf\xC3\xA9 motor" + std::string(67 - 10, ' '));
  EXPECT_EQ(j["trackName"], std::string("Oval\0j", 6) + std::string(14, ' '));
  EXPECT_EQ(j["cleanTrackName"], "Oval");
  ASSERT_EQ(j["ampsCurve"].size(), 76u);
  EXPECT_EQ(j["ampsCurve"][0], 41.0);
  EXPECT_EQ(j["ampsCurve"][75], 41.0 - 75 * 0.375);

  std::string longer = put("b.dyn", std::vector<uint8_t>(426, 0));
  cli_test::ProgramRun r = run({"dos", longer});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("it holds 426 bytes"), std::string::npos) << r.err;
  EXPECT_EQ(run({"dos", (dir / "missing.dyn").string()}).status, 2);
}

}  // namespace
}  // namespace rotalyx
