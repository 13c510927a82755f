// The track file's discipline on real files: locked reads and changes that
// two processes can make at once without losing either, the file's mode and
// a symbolic link kept, and readers that refuse what is not a track file.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "base/side_lock.h"
#include "gearing/track_file_io.h"
#include "gearing/track_save.h"
#include "gearing/track_stats.h"
#include "support/open_files.h"
#include "support/posix_only.h"
#include "support/unprivileged.h"
#include "track_fixture.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using track_testing::readBytes;
using track_testing::recordBytes;
using track_testing::TempFolder;
using track_testing::writeBytes;

TrackEntries entriesWithLaps(int laps) {
  TrackEntries e;
  e.trackVoltage = "6.1";
  e.trackLength = "150";
  e.laps = std::to_string(laps);
  e.runTime = "240";
  e.pinion = "12";
  e.spur = "88";
  e.transRatio = "1";
  e.leftTire = "2.25";
  e.rightTire = "2.3";
  e.associatedMotor = "Stock";
  e.motorAmpDraw = "21.5";
  e.tireSpinCaption = "Tire Spin: 1.00%";
  e.wattsPerInchCaption = "Watts / Inch = 10.00";
  return e;
}

int lapsOf(const fs::path& file, const std::string& name) {
  for (const TrackStats& t : readAllTracks(file))
    if (t.lookupName() == name) return t.laps;
  return -1;
}

class TrackFileLockTest : public ::testing::Test {
 protected:
  TempFolder folder;
  fs::path file = trackFilePath(folder.path());
};

// Each child saves its own track `rounds` times, each time with other laps,
// and checks after every save that its latest value is the one on file: a
// change lost to the other writer shows at once. Exit 0 only when all held.
pid_t saver(const fs::path& file, const std::string& name, int rounds, int offset) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  int status = 0;
  try {
    for (int i = 0; i < rounds && status == 0; ++i) {
      const int laps = 2 + (i + offset) % 190;
      TrackSaveResult r = saveTrackSettings(file, name, entriesWithLaps(laps));
      if (!r.found || r.record.laps != laps)
        status = 2;
      else if (lapsOf(file, name) != laps)
        status = 3;
    }
  } catch (...) {
    status = 4;
  }
  ::_exit(status);
}

TEST_F(TrackFileLockTest, TwoProcessesSavingAtOnceLoseNoChange) {
  ROTALYX_POSIX_ONLY("forks the saving processes");
  writeBytes(file, recordBytes(defaultTrackStats("Oval")) + recordBytes(defaultTrackStats("Road")));
  constexpr int kRounds = 200;
  const auto start = std::chrono::steady_clock::now();
  pid_t a = saver(file, "Oval", kRounds, 0);
  pid_t b = saver(file, "Road", kRounds, 77);
  int sa = -1, sb = -1;
  ASSERT_EQ(::waitpid(a, &sa, 0), a);
  ASSERT_EQ(::waitpid(b, &sb, 0), b);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0) << "Oval saver status " << sa;
  EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << "Road saver status " << sb;
  EXPECT_EQ(lapsOf(file, "Oval"), 2 + (kRounds - 1) % 190);
  EXPECT_EQ(lapsOf(file, "Road"), 2 + (kRounds - 1 + 77) % 190);
  EXPECT_EQ(readBytes(file).size(), 2 * kTrackStatsSize);
  EXPECT_LT(seconds, 20.0) << "the writers must take turns, not wait each other out";
  for (const auto& e : fs::directory_iterator(folder.path()))
    EXPECT_TRUE(e.path().filename() == kTrackFileName ||
                e.path().filename() == SideLock::pathFor(file).filename())
        << "left behind: " << e.path();
}

TEST_F(TrackFileLockTest, TwoProcessesCreatingTracksAtOnceKeepBoth) {
  ROTALYX_POSIX_ONLY("forks a child process");
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = ::fork();
    if (kids[k] == 0) {
      int status = 0;
      try {
        for (int i = 0; i < 40; ++i) loadTrack(file, (k ? "B" : "A") + std::to_string(i));
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
  }
  for (pid_t kid : kids) {
    int s = -1;
    ASSERT_EQ(::waitpid(kid, &s, 0), kid);
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);
  }
  EXPECT_EQ(readAllTracks(file).size(), 80u) << "every new track kept once";
}

TEST_F(TrackFileLockTest, ModeAndSymbolicLinkAreKept) {
  ROTALYX_POSIX_ONLY("makes a symbolic link, sets POSIX file modes, reads POSIX file modes");
  writeBytes(file, recordBytes(defaultTrackStats("Oval")));
  ASSERT_EQ(::chmod(file.string().c_str(), 0600), 0);
  saveTrackSettings(file, "Oval", entriesWithLaps(30));
  struct stat st {};
  ASSERT_EQ(::stat(file.string().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  TempFolder other;
  const fs::path link = other.path() / kTrackFileName;
  fs::create_symlink(file, link);
  saveTrackSettings(link, "Oval", entriesWithLaps(40));
  loadTrack(link, "Road");
  EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
  EXPECT_TRUE(fs::exists(SideLock::pathFor(file))) << "the lock file is beside the file that is replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), {}), 1) << "none beside the link";
  EXPECT_EQ(lapsOf(file, "Oval"), 40);
  EXPECT_EQ(readAllTracks(file).size(), 2u);
  ASSERT_EQ(::stat(file.string().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(TrackFileLockTest, ASaveReplacesTheFileOnlyOnceItIsClosed) {
  if (!testing::ReplaceWatch::available()) GTEST_SKIP() << "watches files only on Linux (inotify)";
  writeBytes(file, recordBytes(defaultTrackStats("Oval")) + recordBytes(defaultTrackStats("Road")));
  for (int laps = 10; laps < 20; ++laps) {
    testing::ReplaceWatch old(file);
    saveTrackSettings(file, "Oval", entriesWithLaps(laps));
    const std::optional<bool> closed = old.closedWhenReplaced(std::chrono::seconds(5));
    ASSERT_TRUE(closed.has_value()) << "the old file did not go";
    EXPECT_TRUE(*closed) << "a descriptor of the old file was open when it was replaced";
    EXPECT_EQ(lapsOf(file, "Oval"), laps);
  }
}

TEST_F(TrackFileLockTest, InAFolderThatTakesNoNewFileReadsWorkAndASaveSaysWhy) {
  ROTALYX_POSIX_ONLY("sets POSIX file modes, drops root through setuid in a child");
  const std::string bytes = recordBytes(defaultTrackStats("Oval"));
  writeBytes(file, bytes);
  ASSERT_EQ(::chmod(folder.path().string().c_str(), 0555), 0);
  const std::string report = testing::asUnprivileged(folder.path(), [&]() -> std::string {
    if (readAllTracks(file).size() != 1) return "the file did not read";
    try {
      saveTrackSettings(file, "Oval", entriesWithLaps(30));
      return "the save must be refused";
    } catch (const TrackFileError& e) {
      if (std::string(e.what()).find(SideLock::pathFor(file).string()) == std::string::npos)
        return std::string("the refusal does not name the lock file: ") + e.what();
    }
    return "";
  });
  ::chmod(folder.path().string().c_str(), 0755);
  EXPECT_EQ(report, "");
  EXPECT_EQ(readBytes(file), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "nothing made in the folder";
}

TEST_F(TrackFileLockTest, ReadersRefuseWhatIsNotATrackFileWithoutWaiting) {
  ROTALYX_POSIX_ONLY("makes a FIFO");
  const fs::path fifo = folder.path() / "fifo.411";
  ASSERT_EQ(::mkfifo(fifo.string().c_str(), 0644), 0);
  const fs::path huge = folder.path() / "huge.411";
  writeBytes(huge, "");
  fs::resize_file(huge, (track_io::kMostTrackRecords + 1) * kTrackStatsSize);  // sparse
  for (const fs::path& p : {fifo, fs::path("/dev/zero"), huge}) {
    EXPECT_THROW(readAllTracks(p), TrackFileError) << p;
    EXPECT_THROW(loadTrack(p, "Oval"), TrackFileError) << p;
    EXPECT_THROW(saveTrackSettings(p, "Oval", entriesWithLaps(20)), TrackFileError) << p;
    EXPECT_FALSE(FillEditTrackNames(p)) << p;
  }
  try {
    readAllTracks(fifo);
  } catch (const TrackFileError& e) {
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
  }
  try {
    readAllTracks(huge);
  } catch (const TrackFileError& e) {
    EXPECT_NE(std::string(e.what()).find("longer than 32767 records"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs::file_size(huge), (track_io::kMostTrackRecords + 1) * kTrackStatsSize);
}

}  // namespace
}  // namespace rotalyx
