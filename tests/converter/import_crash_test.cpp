// The converter's pass killed (SIGKILL) at random moments, then run again:
// every DOS file's data set is in the data sets file exactly once and every
// file ends carrying the converted mark, wherever the kill landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "converter/conversion.h"
#include "converter/dos_file.h"
#include "store/data_sets_file.h"
#include "support/dos_files.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

using testing::readAll;

constexpr int kFiles = 3;

// A folder in memory where there is one: a kill stops the process, not the
// machine, so the disk's flushes add nothing here but time (and under a
// loaded machine a great deal of it).
struct MemoryFolder {
  fs::path path;
  MemoryFolder() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = testing::makeUniqueFolder("rotalyx-crash-", base);
  }
  ~MemoryFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

struct Trial {
  MemoryFolder folder;
  std::string dataSets = folder.file("allData.abc");
  std::vector<ConverterEntry> entries;
  std::vector<DosTestFile> dos;

  Trial() {
    for (int i = 0; i < kFiles; ++i) {
      testing::DosFileFields fields;
      fields.seed = i + 1;
      const std::string path = folder.file("m" + std::to_string(i) + ".dyn");
      const std::vector<uint8_t> bytes = testing::DosFileBytes(fields);
      testing::writeAll(path, bytes);
      entries.push_back({path, false});
      dos.push_back(*ParseDosTestFile(bytes.data(), bytes.size()));
    }
  }

  void pass() const {
    std::vector<std::string> tracks;
    RunConversion(dataSets, entries, ConversionOptions{false, "1/2/2027", "10:00:00 AM"}, tracks);
  }
};

double secondsOf(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ImportCrash, APassKilledAnywhereAndRunAgainAddsEveryFileExactlyOnce) {
  ROTALYX_POSIX_ONLY("forks a child process");
  // How long one whole pass takes here (the quickest of a few), so the
  // kills spread over all of it and a little past its end.
  double whole = 1.0;
  for (int i = 0; i < 5; ++i) {
    Trial t;
    whole = std::min(whole, secondsOf([&] { t.pass(); }));
  }
  std::mt19937 rng(20270102);
  const auto spread = static_cast<unsigned>(std::min(whole, 0.05) * 1.3e6) + 200;  // microseconds
  int killedMidway = 0;
  constexpr int kTrials = 200;
  for (int trial = 0; trial < kTrials; ++trial) {
    Trial t;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      t.pass();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % spread));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killedMidway;  // it had not finished

    t.pass();  // the user runs it again
    t.pass();  // and again: nothing more goes in
    DataSetsFile file = OpenDataSetsFile(t.dataSets, FileAccess::Read);
    ASSERT_EQ(DataSetCount(file), kFiles) << "trial " << trial;
    for (int i = 0; i < kFiles; ++i) {
      int found = 0;
      for (int32_t n = 1; n <= kFiles; ++n)
        if (IsDataSetOf(t.dos[static_cast<std::size_t>(i)], "m" + std::to_string(i) + ".dyn",
                        file.recordData(n)))
          ++found;
      EXPECT_EQ(found, 1) << "trial " << trial << ", file " << i;
      const std::vector<uint8_t> after = readAll(t.entries[static_cast<std::size_t>(i)].path);
      EXPECT_TRUE(std::equal(kConvertedMarkBytes.begin(), kConvertedMarkBytes.end(), after.begin() + 30))
          << "trial " << trial << ", file " << i;
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(killedMidway, 0) << "some kills must land inside the pass";
  std::printf("[ crash    ] %d trials, a pass takes %.1f ms, %d kills stopped it part-way\n", kTrials,
              whole * 1e3, killedMidway);
}

}  // namespace
}  // namespace rotalyx
