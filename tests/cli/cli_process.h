#pragma once
// Running rotalyx-data (or the simulator) from the command-line tests: the
// exit status and everything the program wrote, through files in the test's
// own scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace rotalyx::cli_test {

struct ProgramRun {
  int status = -1;  // the exit status, -1 when the program did not exit
  std::string out, err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs exe with args as they stand (no shell between).
inline ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                             const std::filesystem::path& scratch, bool withoutDisplay = false) {
  const std::filesystem::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
  const int status = rotalyx::testing::runProgram(exe, args, outFile, errFile, withoutDisplay);
  return {status, rotalyx::testing::programText(ReadWholeFile(outFile)),
          rotalyx::testing::programText(ReadWholeFile(errFile))};
}

// Runs exe with the rest of the command line as written: plain words and
// 'quoted' ones, split as a shell would, but started without one.
inline ProgramRun RunShell(const std::string& exe, const std::string& commandLine,
                           const std::filesystem::path& scratch) {
  return RunProgram(exe, rotalyx::testing::splitWords(commandLine), scratch);
}

#ifdef ROTALYX_DATA_EXE
// A test with a scratch folder of its own, a data sets file's path in it, and
// rotalyx-data run there.
class DataFolderTest : public ::testing::Test {
 protected:
  rotalyx::testing::TempFolder folder;
  std::filesystem::path dir = folder.path();
  std::string data = (dir / "allData.abc").string();

  ProgramRun run(const std::vector<std::string>& args) { return RunProgram(ROTALYX_DATA_EXE, args, dir); }
};
#endif

}  // namespace rotalyx::cli_test
