// Real processes on a real file: a writer killed at random moments, and two
// writers at once. Every record that an operation reported as done must be
// there, intact, in order, exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/numeric.h"
#include "base/platform_file.h"
#include "base/side_lock.h"
#include "store/data_set_edit.h"
#include "store/data_sets_file.h"
#include "support/child_process.h"
#include "support/open_files.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::TempFolder;

// A record whose every byte follows from (id, version), so a torn or mixed
// record cannot pass for a good one.
DataSetRecord makeRecord(int id, int version) {
  DataSetRecord r;
  r.flywheelType = static_cast<int16_t>(id % 3);
  r.referenceNumber = static_cast<float>(id);
  r.rpmCoefficients[1] = static_cast<float>(version);
  for (int k = 2; k <= 7; ++k) r.rpmCoefficients[k] = static_cast<float>(id * k) + 0.25f;
  r.setTrackName("Track " + std::to_string(id % 5));
  r.setShortDescription("id " + std::to_string(id) + " version " + std::to_string(version));
  std::string text;
  for (int i = 0; i < 1058; ++i) text += static_cast<char>('A' + (id * 7 + version * 3 + i) % 26);
  r.setLongDescription(text);
  for (int i = 1; i <= 76; ++i)
    r.ampsCurve[i] = static_cast<float>(id) * 0.5f + static_cast<float>(version + i);
  return r;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Entry {
  int id = 0;
  int version = 0;
  bool operator==(const Entry&) const = default;
};

// Reads the whole file; fails the test on any record that is not exactly one
// of ours.
std::vector<Entry> readEntries(const std::string& path) {
  std::vector<Entry> entries;
  std::error_code ec;
  auto length = std::filesystem::file_size(path, ec);
  EXPECT_FALSE(ec) << "the data sets file must always exist";
  EXPECT_EQ(length % kDataSetRecordSize, 0u) << "no partial record";
  DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
  int32_t count = DataSetCount(file);
  for (int32_t n = 1; n <= count; ++n) {
    DataSetRecord r = ReadDataSet(file, n);
    Entry e{static_cast<int>(r.referenceNumber), static_cast<int>(r.rpmCoefficients[1])};
    EXPECT_EQ(r, makeRecord(e.id, e.version)) << "record " << n << " is damaged";
    entries.push_back(e);
  }
  return entries;
}

void say(int fd, const std::string& line) {
  std::string s = line + "\n";
  ssize_t ignored = ::write(fd, s.data(), s.size());
  (void)ignored;
}

// The killed writer: reports each operation before ("B op id version") and
// after ("C") it runs, forever.
[[noreturn]] void writerLoop(const std::string& path, int report, int firstId, unsigned seed) {
  try {
    std::mt19937 rng(seed);
    int nextId = firstId;
    for (;;) {
      int32_t count = DataSetCount(path);
      int pick = static_cast<int>(rng() % 4);
      char op = count < 4 ? 'A' : count > 30 ? 'D' : pick < 2 ? 'A' : pick == 2 ? 'E' : 'D';
      if (op == 'A') {
        int id = nextId++;
        say(report, "B A " + std::to_string(id) + " 0");
        AppendDataSet(path, makeRecord(id, 0));
      } else {
        auto n = static_cast<int32_t>(1 + rng() % static_cast<unsigned>(count));
        DataSetRecord r = ReadDataSet(path, n);
        int id = static_cast<int>(r.referenceNumber);
        int version = static_cast<int>(r.rpmCoefficients[1]);
        if (op == 'E') {
          say(report, "B E " + std::to_string(id) + " " + std::to_string(version + 1));
          WriteDataSet(path, n, makeRecord(id, version + 1));
        } else {
          say(report, "B D " + std::to_string(id) + " 0");
          DeleteDataSet(path, n);
        }
      }
      say(report, "C");
    }
  } catch (const std::exception& e) {
    say(report, std::string("X ") + e.what());
  }
  ::_exit(3);
}

std::string drain(int fd) {
  std::string all;
  char buf[4096];
  ssize_t got;
  while ((got = ::read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(got));
  return all;
}

struct Pending {
  char op;
  Entry entry;
};

std::vector<Entry> applied(std::vector<Entry> list, const Pending& p) {
  if (p.op == 'A') {
    list.push_back(p.entry);
  } else {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->id != p.entry.id) continue;
      if (p.op == 'E') {
        it->version = p.entry.version;
      } else {
        list.erase(it);
      }
      break;
    }
  }
  return list;
}

TEST(StoreStress, WriterKilledAtRandomMomentsLosesNothingCommitted) {
  ROTALYX_POSIX_ONLY("forks a child process, uses a pipe between processes");
  TempFolder folder;
  const std::string path = DataSetsPathFor(folder.path().string());
  std::vector<Entry> expected;
  std::mt19937 rng(20261224);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int rounds = 0, inFlight = 0, operations = 0;

  for (; rounds < 300 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      writerLoop(path, pipeFds[1], (rounds + 1) * 1000, static_cast<unsigned>(rng()));
    }
    ::close(pipeFds[1]);
    // Once the writer is at work (its first report), kill it at a random moment.
    std::string log;
    pollfd ready{pipeFds[0], POLLIN, 0};
    if (::poll(&ready, 1, 10000) == 1) {
      char first[256];
      ssize_t got = ::read(pipeFds[0], first, sizeof first);
      if (got > 0) log.assign(first, static_cast<std::size_t>(got));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    log += drain(pipeFds[0]);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << log;

    std::optional<Pending> pending;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty()) continue;  // cut while writing its report line
      ASSERT_NE(line[0], 'X') << line;
      if (line == "C") {
        ASSERT_TRUE(pending.has_value());
        expected = applied(expected, *pending);
        pending.reset();
        ++operations;
      } else if (line[0] == 'B') {
        Pending p{};
        std::istringstream fields(line.substr(2));
        fields >> p.op >> p.entry.id >> p.entry.version;
        if (fields) pending = p;  // a half-written line: the operation never started
      }
    }

    std::vector<Entry> actual = readEntries(path);
    if (::testing::Test::HasFailure()) return;
    if (pending && actual != expected) {
      ASSERT_EQ(actual, applied(expected, *pending))
          << "round " << rounds << ": neither before nor after the " << pending->op << " of "
          << pending->entry.id;
      ++inFlight;
    } else {
      ASSERT_EQ(actual, expected) << "round " << rounds;
    }
    expected = actual;
  }
  EXPECT_GE(rounds, 50);
  EXPECT_GT(operations, 0) << "the writer must get work done between kills";
  EXPECT_GT(inFlight, 0) << "some kills must land inside an operation";
  std::printf("[ stress   ] %d rounds, %d operations committed, %d kills took effect mid-operation\n", rounds,
              operations, inFlight);
}

pid_t spawn(const std::function<void()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child failed: %s\n", e.what());
      ::_exit(3);
    }
    ::_exit(0);
  }
  return child;
}

void expectExitedCleanly(pid_t child) {
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Both children wait on one pipe so they start together.
struct StartGate {
  int fds[2];
  StartGate() { EXPECT_EQ(::pipe(fds), 0); }
  void wait() const {
    ::close(fds[1]);
    char c;
    ssize_t ignored = ::read(fds[0], &c, 1);
    (void)ignored;
  }
  void open() {
    ::close(fds[0]);
    ::close(fds[1]);  // end of file for every waiter
  }
};

TEST(StoreStress, TwoProcessesAppendingAtOnceKeepEveryRecordOnce) {
  ROTALYX_POSIX_ONLY("forks the writer processes");
  TempFolder folder;
  const std::string path = DataSetsPathFor(folder.path().string());
  constexpr int kEach = 150;
  StartGate gate;
  auto appender = [&](int firstId) {
    return spawn([&, firstId] {
      gate.wait();
      for (int i = 0; i < kEach; ++i) AppendDataSet(path, makeRecord(firstId + i, 0));
    });
  };
  pid_t a = appender(1000);
  pid_t b = appender(5000);
  gate.open();
  expectExitedCleanly(a);
  expectExitedCleanly(b);

  std::vector<Entry> entries = readEntries(path);
  ASSERT_EQ(entries.size(), 2u * kEach);
  std::vector<int> seen(2 * kEach, 0);
  int lastA = 0, lastB = 0;
  for (const Entry& e : entries) {
    bool fromA = e.id < 5000;
    int index = fromA ? e.id - 1000 : kEach + e.id - 5000;
    ASSERT_TRUE(index >= 0 && index < 2 * kEach) << e.id;
    ++seen[static_cast<std::size_t>(index)];
    int& last = fromA ? lastA : lastB;
    EXPECT_GT(e.id, last) << "each writer's records stay in its order";
    last = e.id;
  }
  for (int count : seen) EXPECT_EQ(count, 1);
}

// Appends and deletes from two programs at once: this test program started
// twice more, each running one of the DISABLED_ child tests below on the file
// named in ROTALYX_STORE_CHILD_FILE (started, not forked, so that the test
// runs on Windows too).
constexpr int kChildSeeded = 60, kChildAppended = 150;
std::string readText(const std::filesystem::path& p) {
  const std::vector<uint8_t> bytes = rotalyx::testing::readAll(p.string());
  return {bytes.begin(), bytes.end()};
}
constexpr const char* kChildFile = "ROTALYX_STORE_CHILD_FILE";

// Runs StoreStressChild.DISABLED_<test> in this test program started again,
// its output in <output>.out and .err, and its exit status in status.
std::thread startChild(const std::string& test, const std::filesystem::path& output, int& status) {
  return std::thread([&status, test, output] {
    status = rotalyx::testing::runProgram(
        rotalyx::testing::ownProgram(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=StoreStressChild.DISABLED_" + test},
        output.string() + ".out", output.string() + ".err");
  });
}

TEST(StoreStressChild, DISABLED_Appends) {
  const char* path = std::getenv(kChildFile);
  ASSERT_TRUE(path);
  for (int i = 0; i < kChildAppended; ++i) AppendDataSet(path, makeRecord(1000 + i, 0));
}

TEST(StoreStressChild, DISABLED_DeletesTheSeededRecords) {
  const char* path = std::getenv(kChildFile);
  ASSERT_TRUE(path);
  // Only this program deletes and appends go at the end, so the position of
  // a seeded record found here stays its position.
  for (int left = kChildSeeded; left > 0; --left) {
    DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
    int32_t found = 0;
    for (int32_t n = 1; n <= DataSetCount(file) && !found; ++n)
      if (ReadDataSet(file, n).referenceNumber <= kChildSeeded) found = n;
    file.close();
    ASSERT_NE(found, 0) << "a seeded record vanished";
    DeleteDataSet(path, found);
  }
}

TEST(StoreStress, AppendsDuringDeletesAreNotLostWithTheReplacedFile) {
  // A delete replaces the file by a shortened copy; an append that was
  // waiting for the old file's lock must land in the new file.
  TempFolder folder, scratch;
  const std::string path = DataSetsPathFor(folder.path().string());
  for (int id = 1; id <= kChildSeeded; ++id) AppendDataSet(path, makeRecord(id, 0));
  rotalyx::testing::setEnvironment(kChildFile, path.c_str());
  int appended = -1, deleted = -1;
  std::thread a = startChild("Appends", scratch / "appender", appended);
  std::thread d = startChild("DeletesTheSeededRecords", scratch / "deleter", deleted);
  a.join();
  d.join();
  rotalyx::testing::setEnvironment(kChildFile, nullptr);
  EXPECT_EQ(appended, 0) << rotalyx::testing::programText(readText(scratch / "appender.out"));
  EXPECT_EQ(deleted, 0) << rotalyx::testing::programText(readText(scratch / "deleter.out"));

  std::vector<Entry> entries = readEntries(path);
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kChildAppended));
  for (int i = 0; i < kChildAppended; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)].id, 1000 + i);
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{".allData.abc.lock", "allData.abc"}))
      << "no copy left";
}

// The children below say, by a file in the folder named in
// ROTALYX_STORE_CHILD_READY, that they are about to open the data sets file.
constexpr const char* kChildReady = "ROTALYX_STORE_CHILD_READY";
constexpr int kAppendedOnceReady = 777;
void sayReady(const std::string& name) {
  const char* folder = std::getenv(kChildReady);
  ASSERT_TRUE(folder);
  rotalyx::testing::writeAll((std::filesystem::path(folder) / (name + ".ready")).string(), {'r'});
}

TEST(StoreStressChild, DISABLED_CountsOnceReady) {
  const char* path = std::getenv(kChildFile);
  ASSERT_TRUE(path);
  sayReady("counter");
  std::printf("count %d\n", static_cast<int>(DataSetCount(path)));
}

TEST(StoreStressChild, DISABLED_AppendsOnceReady) {
  const char* path = std::getenv(kChildFile);
  ASSERT_TRUE(path);
  sayReady("appender");
  AppendDataSet(path, makeRecord(kAppendedOnceReady, 0));
}

TEST(StoreStress, WhileADeleteHoldsTheLockNoOtherProgramHoldsTheFileOpen) {
  // A delete puts its copy in the file's place under the lock beside the
  // file. A reader and a writer that start meanwhile wait for that lock
  // without opening the file, so the replace meets no open file, as a plain
  // move over a file needs on Windows.
  TempFolder folder, scratch;
  const std::string path = DataSetsPathFor(folder.path().string());
  for (int id = 1; id <= 5; ++id) AppendDataSet(path, makeRecord(id, 0));
  const std::filesystem::path copy = folder / "copy";
  std::vector<uint8_t> two;
  for (int id : {101, 102}) {
    const RecordBytes bytes = makeRecord(id, 0).toBytes();
    two.insert(two.end(), bytes.begin(), bytes.end());
  }
  rotalyx::testing::writeAll(copy.string(), two);
  {
    // The check itself: a file held open is not replaced.
    const int open = platform::openFile(path, platform::OpenMode::Read);
    ASSERT_GE(open, 0);
    std::string refused;
    EXPECT_FALSE(rotalyx::testing::replaceUnlessOpen(copy, path, refused))
        << "the check must see an open file";
    platform::closeFile(open);
  }
  SideLock deleting(path);
  ASSERT_TRUE(deleting.opened()) << std::strerror(deleting.error());
  EXPECT_EQ(deleting.path().string(), DataSetsLockPathFor(path));
  ASSERT_TRUE(deleting.lock(platform::LockKind::Exclusive));

  rotalyx::testing::setEnvironment(kChildFile, path.c_str());
  rotalyx::testing::setEnvironment(kChildReady, scratch.path().string().c_str());
  int counted = -1, appended = -1;
  std::thread c = startChild("CountsOnceReady", scratch / "counter", counted);
  std::thread a = startChild("AppendsOnceReady", scratch / "appender", appended);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while ((!std::filesystem::exists(scratch / "counter.ready") ||
          !std::filesystem::exists(scratch / "appender.ready")) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // both at the lock by now

  std::string why;
  const bool replaced = rotalyx::testing::replaceUnlessOpen(copy, path, why);
  deleting.release();
  c.join();
  a.join();
  rotalyx::testing::setEnvironment(kChildFile, nullptr);
  rotalyx::testing::setEnvironment(kChildReady, nullptr);
  EXPECT_TRUE(replaced) << why;
  EXPECT_EQ(appended, 0) << rotalyx::testing::programText(readText(scratch / "appender.out"));
  EXPECT_EQ(counted, 0) << rotalyx::testing::programText(readText(scratch / "counter.out"));
  const std::string out = rotalyx::testing::programText(readText(scratch / "counter.out"));
  EXPECT_TRUE(out.find("count 2\n") != std::string::npos || out.find("count 3\n") != std::string::npos)
      << "the reader waited and read the new file: " << out;
  EXPECT_EQ(readEntries(path), (std::vector<Entry>{{101, 0}, {102, 0}, {kAppendedOnceReady, 0}}));
}

TEST(StoreStress, ADeleteReplacesTheFileOnlyOnceNoProgramHoldsItOpen) {
  if (!rotalyx::testing::ReplaceWatch::available()) GTEST_SKIP() << "watches files only on Linux (inotify)";
  // Each delete's old file is watched: it must go at the moment its name
  // goes to the copy, closed by the delete and by another program appending
  // all the while.
  TempFolder folder, scratch;
  const std::string path = DataSetsPathFor(folder.path().string());
  for (int id = 1; id <= kChildSeeded; ++id) AppendDataSet(path, makeRecord(id, 0));
  rotalyx::testing::setEnvironment(kChildFile, path.c_str());
  int appended = -1;
  std::thread appender = startChild("Appends", scratch / "appender", appended);
  // Once the appender is at work: while this process starts a program, the
  // starting copy of it shares its descriptors until the program runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (DataSetCount(path) == kChildSeeded && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  constexpr int kDeletes = 30;
  for (int i = 0; i < kDeletes; ++i) {
    rotalyx::testing::ReplaceWatch old(path);
    DeleteDataSet(path, 1);
    const std::optional<bool> closed = old.closedWhenReplaced(std::chrono::seconds(5));
    ASSERT_TRUE(closed.has_value()) << "delete " << i << ": the old file did not go";
    EXPECT_TRUE(*closed) << "delete " << i << ": a descriptor of the old file was open when it was replaced";
  }
  appender.join();
  rotalyx::testing::setEnvironment(kChildFile, nullptr);
  EXPECT_EQ(appended, 0) << rotalyx::testing::programText(readText(scratch / "appender.out"));
  EXPECT_EQ(readEntries(path).size(), static_cast<std::size_t>(kChildSeeded - kDeletes + kChildAppended));
}

}  // namespace

TEST(StoreStress, DeletesOfOneFileAndSavesOfAnotherInOneFolderKeepTheirOwnData) {
  ROTALYX_POSIX_ONLY("forks the writer processes");
  // Each delete's copy has a name of its own: a save of b.abc beside a delete
  // of a.abc never takes the copy over.
  TempFolder folder;
  const std::string a = folder.file("a.abc");
  const std::string b = folder.file("b.abc");
  constexpr int kSeeded = 3000, kDeletes = 12, kAppended = 120;
  {
    DataSetsFile file = OpenDataSetsFile(a, FileAccess::Write);
    for (int id = 1; id <= kSeeded; ++id) AppendDataSet(file, makeRecord(id, 0));
  }
  StartGate gate;
  pid_t deleter = spawn([&] {
    gate.wait();
    for (int i = 0; i < kDeletes; ++i) DeleteDataSet(a, 1);
  });
  pid_t saver = spawn([&] {
    gate.wait();
    for (int i = 0; i < kAppended; ++i) AppendDataSet(b, makeRecord(100000 + i, 0));
  });
  gate.open();
  expectExitedCleanly(deleter);
  expectExitedCleanly(saver);

  std::vector<Entry> left = readEntries(a);
  ASSERT_EQ(left.size(), static_cast<std::size_t>(kSeeded - kDeletes));
  for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i].id, kDeletes + 1 + static_cast<int>(i));
  std::vector<Entry> saved = readEntries(b);
  ASSERT_EQ(saved.size(), static_cast<std::size_t>(kAppended));
  for (int i = 0; i < kAppended; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(i)].id, 100000 + i);
  EXPECT_EQ(namesIn(folder.path()),
            (std::vector<std::string>{".a.abc.lock", ".b.abc.lock", "a.abc", "b.abc"}));
}

TEST(StoreStress, AnEditBesideADeleteNeverWritesOneDataSetsTextsOntoAnother) {
  ROTALYX_POSIX_ONLY("forks the writer processes");
  // The edit reads a record, then saves it by number; a delete in between
  // moves another data set to that number. The save must refuse, never mix.
  for (int round = 0; round < 10; ++round) {
    TempFolder folder;
    const std::string path = DataSetsPathFor(folder.path().string());
    constexpr int kSeeded = 40;
    for (int id = 1; id <= kSeeded; ++id) AppendDataSet(path, makeRecord(id, 0));
    StartGate gate;
    pid_t editor = spawn([&] {
      gate.wait();
      for (int i = 0; i < 60; ++i) {
        try {
          const int32_t count = DataSetCount(path);
          if (count < 2) return;
          const RecordAsRead read = ReadRecordForEdit(path, 1 + i % (count - 1));
          const int id = static_cast<int>(read.record().referenceNumber);
          std::this_thread::sleep_for(std::chrono::microseconds(500));  // the texts are checked meanwhile
          SaveEditedDataSet(path, read, EditedTexts{"Edited " + std::to_string(id), "s", "l"});
        } catch (const StoreError&) {
          // refused: the record moved or went
        }
      }
    });
    pid_t deleter = spawn([&] {
      gate.wait();
      for (int i = 0; i < 30; ++i) {
        DeleteDataSet(path, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(700));
      }
    });
    gate.open();
    expectExitedCleanly(editor);
    expectExitedCleanly(deleter);

    DataSetsFile file = OpenDataSetsFile(path, FileAccess::Read);
    ASSERT_EQ(DataSetCount(file), kSeeded - 30);
    for (int32_t n = 1; n <= DataSetCount(file); ++n) {
      const DataSetRecord r = ReadDataSet(file, n);
      const int id = static_cast<int>(r.referenceNumber);
      EXPECT_EQ(id, 30 + n) << "round " << round << ": every data set once, in order";
      DataSetRecord expected = makeRecord(id, 0);
      const std::string track = trimSpaces(r.trackNameText());
      if (track.rfind("Edited ", 0) == 0) {
        EXPECT_EQ(track, "Edited " + std::to_string(id)) << "round " << round << " record " << n;
        expected.setTrackName(track);
        expected.setShortDescription("s");
        expected.setLongDescription("l");
      }
      EXPECT_EQ(r, expected) << "round " << round << " record " << n;
    }
  }
}

}  // namespace rotalyx
