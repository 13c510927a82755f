// The converter and the main program appending to one data sets file at the
// same time, as two real processes: every data set each of them added is
// there exactly once, whole.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "base/numeric.h"
#include "converter/conversion.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::TempFolder;

constexpr int kEach = 60;

// Waits for a child at most until the deadline; kills it past that.
int waitBounded(pid_t child, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConcurrentAppend, ConverterAndMainProgramEachRecordExactlyOnce) {
  ROTALYX_POSIX_ONLY("forks a child process, uses a pipe between processes");
  TempFolder folder;
  const std::string dataSets = folder.file("allData.abc");
  std::vector<std::string> dosFiles;
  for (int i = 0; i < kEach; ++i) {
    testing::DosFileFields fields;
    fields.seed = i;
    dosFiles.push_back(folder.file("d" + std::to_string(i) + ".dyn"));
    testing::writeAll(dosFiles.back(), testing::DosFileBytes(fields));
  }

  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  auto startWhenTold = [&] {
    ::close(go[1]);
    char c;
    ssize_t got = ::read(go[0], &c, 1);
    (void)got;
  };

  pid_t converter = ::fork();
  if (converter == 0) {
    startWhenTold();
    // One pass per file, as a user converting folder after folder would.
    std::vector<std::string> tracks;
    for (const std::string& f : dosFiles) {
      ConversionResult r = RunConversion(dataSets, {{f, false}}, ConversionOptions{false, "D", "T"}, tracks);
      if (r.added.size() != 1) ::_exit(1);
    }
    ::_exit(0);
  }
  pid_t mainProgram = ::fork();
  if (mainProgram == 0) {
    startWhenTold();
    TestArrays arrays;
    for (int i = 0; i < kEach; ++i) {
      arrays.rpmCoefficients[1] = static_cast<float>(i);
      SaveRunDataSet(dataSets, arrays, CurrentDataSetTexts{"Run", "run " + std::to_string(i), ""}, false);
    }
    ::_exit(0);
  }
  ::close(go[0]);
  ::close(go[1]);  // both start now

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  EXPECT_EQ(waitBounded(converter, deadline), 0);
  EXPECT_EQ(waitBounded(mainProgram, deadline), 0);

  ASSERT_EQ(DataSetCount(dataSets), 2 * kEach);
  std::map<std::string, int> seen;
  int switches = 0;
  bool lastDos = false;
  for (int32_t n = 1; n <= 2 * kEach; ++n) {
    DataSetRecord r = ReadDataSet(dataSets, n);
    const bool dos = r.referenceNumber == 453.0f;
    if (n > 1 && dos != lastDos) ++switches;
    lastDos = dos;
    std::string shortText = trimSpaces(r.shortDescriptionText());
    if (r.referenceNumber == 453.0f) shortText = shortText.substr(0, shortText.find(" - "));
    ++seen[shortText];
  }
  for (int i = 0; i < kEach; ++i) {
    EXPECT_EQ(seen["d" + std::to_string(i)], 1) << "converted file " << i;
    EXPECT_EQ(seen["run " + std::to_string(i)], 1) << "saved run " << i;
    EXPECT_EQ(testing::readAll(dosFiles[static_cast<std::size_t>(i)])[32], 0xE2) << "marked " << i;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * kEach));
  // How often the two writers took turns (for the record; it varies by run).
  RecordProperty("turns", switches);
}

}  // namespace
}  // namespace rotalyx
