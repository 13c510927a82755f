// Every rotalyx-data command answers --help (and -h) with its usage, what it
// does and the exit statuses, and does nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandHelp, EveryCommandExplainsItselfAndRunsNothing) {
  const rotalyx::testing::TempFolder folder;
  const fs::path& dir = folder.path();
  const rotalyx::cli_test::ProgramRun all = rotalyx::cli_test::RunProgram(ROTALYX_DATA_EXE, {"--help"}, dir);
  ASSERT_EQ(all.status, 0);
  std::vector<std::string> names;
  std::istringstream lines(all.out.substr(all.out.find("commands:\n") + 10));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  ", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
  ASSERT_GE(names.size(), 8u) << all.out;
  const std::string out = (dir / "out.dyx").string();
  for (const std::string& name : names) {
    for (const char* flag : {"--help", "-h"}) {
      // With arguments that would otherwise write a file: help comes first.
      rotalyx::cli_test::ProgramRun r =
          rotalyx::cli_test::RunProgram(ROTALYX_DATA_EXE, {name, "x.abc", "1", out, flag}, dir, true);
      EXPECT_EQ(r.status, 0) << name << " " << flag << "\n" << r.err;
      EXPECT_EQ(r.out.rfind("usage: rotalyx-data " + name + " ", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("exit status: 0 done"), std::string::npos) << name;
      EXPECT_GT(r.out.size(), 300u) << name << " says too little:\n" << r.out;
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(dir);
}

}  // namespace
