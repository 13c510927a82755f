// The platform file layer on a real folder, the same checks on every
// platform (the Windows build runs them under Wine).
#include "base/platform_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
using testing::TempFolder;
using testing::writeAll;

// A descriptor closed at the end of the test.
struct Open {
  int fd;
  explicit Open(int f) : fd(f) {}
  ~Open() {
    if (fd >= 0) platform::closeFile(fd);
  }
};

std::string bytesAt(int fd, std::size_t size, std::uint64_t offset) {
  std::string out(size, '\0');
  const std::int64_t got = platform::readAt(fd, out.data(), size, offset);
  out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return out;
}

TEST(PlatformFile, SerialPortsHaveTheSystemsOwnNames) {
  EXPECT_EQ(platform::serialPortDevice(1), testing::kPosix ? "/dev/ttyS0" : "COM1");
  EXPECT_EQ(platform::serialPortDevice(4), testing::kPosix ? "/dev/ttyS3" : "COM4");
}

TEST(PlatformFile, OpenModesMakeKeepEmptyOrRefuseAsNamed) {
  TempFolder folder;
  const fs::path file = folder / "data.abc";
  errno = 0;
  EXPECT_EQ(platform::openFile(file, platform::OpenMode::Read), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(platform::openFile(folder / "no-folder" / "x", platform::OpenMode::ReadWriteCreate), -1);
  EXPECT_EQ(errno, ENOENT);

  {
    Open made(platform::openFile(file, platform::OpenMode::CreateNew));
    ASSERT_GE(made.fd, 0);
  }
  errno = 0;
  EXPECT_EQ(platform::openFile(file, platform::OpenMode::CreateNew), -1) << "the name is taken";
  EXPECT_EQ(errno, EEXIST);

  writeAll(file.string(), {1, 2, 3});
  {
    Open kept(platform::openFile(file, platform::OpenMode::ReadWriteCreate));
    ASSERT_GE(kept.fd, 0);
    EXPECT_EQ(platform::fileSize(kept.fd), 3u);
    EXPECT_TRUE(platform::isRegularFile(kept.fd));
  }
  {
    Open emptied(platform::openFile(file, platform::OpenMode::Truncate));
    ASSERT_GE(emptied.fd, 0);
  }
  EXPECT_TRUE(readAll(file.string()).empty());

  Open readOnly(platform::openFile(file, platform::OpenMode::Read));
  ASSERT_GE(readOnly.fd, 0);
  EXPECT_EQ(platform::writeAt(readOnly.fd, "x", 1, 0), -1) << "a file opened to read takes no writes";
}

TEST(PlatformFile, ReadsAndWritesAtOffsetsBinaryAndPast4GiB) {
  TempFolder folder;
  const fs::path file = folder / "trackStats.411";
  Open f(platform::openFile(file, platform::OpenMode::ReadWriteCreate));
  ASSERT_GE(f.fd, 0);
  // Bytes a text-mode open would change or stop at: CR LF, LF, 0x1A, NUL.
  const std::string awkward(
      "a\r\nb\nc\x1a"
      "d\0e",
      9);
  ASSERT_EQ(platform::writeAt(f.fd, awkward.data(), awkward.size(), 0), 9);
  ASSERT_EQ(platform::writeAt(f.fd, "XY", 2, 100), 2);
  EXPECT_EQ(platform::fileSize(f.fd), 102u);
  EXPECT_EQ(bytesAt(f.fd, 9, 0), awkward);
  EXPECT_EQ(bytesAt(f.fd, 4, 3), std::string("b\nc\x1a"));
  EXPECT_EQ(bytesAt(f.fd, 2, 98), std::string(2, '\0')) << "the gap reads as zeros";
  EXPECT_EQ(bytesAt(f.fd, 10, 100), "XY") << "a short read at the end";
  EXPECT_EQ(bytesAt(f.fd, 10, 500), "") << "nothing past the end";
  EXPECT_EQ(readAll(file.string()).size(), 102u);

  const std::uint64_t far = (std::uint64_t{1} << 32) + 7;  // beyond any 32-bit offset
  ASSERT_EQ(platform::writeAt(f.fd, "Z", 1, far), 1);
  EXPECT_EQ(platform::fileSize(f.fd), far + 1);
  EXPECT_EQ(bytesAt(f.fd, 1, far), "Z");
  EXPECT_TRUE(platform::resizeFile(f.fd, 102));
  EXPECT_EQ(platform::fileSize(f.fd), 102u);
  EXPECT_TRUE(platform::flushFile(f.fd));
}

TEST(PlatformFile, LocksConflictBetweenOpensButNeverStopReadsAndWrites) {
  TempFolder folder;
  const fs::path file = folder / "allData.abc";
  writeAll(file.string(), {'o', 'l', 'd'});
  Open writer(platform::openFile(file, platform::OpenMode::ReadWrite));
  Open reader(platform::openFile(file, platform::OpenMode::Read));
  Open other(platform::openFile(file, platform::OpenMode::Read));
  ASSERT_GE(writer.fd, 0);
  ASSERT_GE(reader.fd, 0);
  ASSERT_GE(other.fd, 0);

  ASSERT_TRUE(platform::lockFile(writer.fd, platform::LockKind::Exclusive, false));
  errno = 0;
  EXPECT_FALSE(platform::lockFile(reader.fd, platform::LockKind::Shared, false));
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_EQ(bytesAt(reader.fd, 3, 0), "old") << "the lock is on no byte of the data";
  ASSERT_EQ(platform::writeAt(writer.fd, "new", 3, 0), 3);
  EXPECT_EQ(bytesAt(reader.fd, 3, 0), "new");

  ASSERT_TRUE(platform::unlockFile(writer.fd));
  EXPECT_TRUE(platform::lockFile(reader.fd, platform::LockKind::Shared, false));
  EXPECT_TRUE(platform::lockFile(other.fd, platform::LockKind::Shared, true)) << "readers share";
  EXPECT_FALSE(platform::lockFile(writer.fd, platform::LockKind::Exclusive, false));
  EXPECT_TRUE(platform::unlockFile(reader.fd));
  EXPECT_TRUE(platform::unlockFile(other.fd));
  EXPECT_TRUE(platform::lockFile(writer.fd, platform::LockKind::Exclusive, true));
}

TEST(PlatformFile, ALockFileIsMadeWhenMissingAndIsNeverAFolderOrALink) {
  TempFolder folder;
  const fs::path lock = folder / ".allData.abc.lock";
  Open made(platform::openLockFile(lock));
  ASSERT_GE(made.fd, 0) << std::strerror(errno);
  EXPECT_EQ(fs::file_size(lock), 0u);
  Open again(platform::openLockFile(lock));
  ASSERT_GE(again.fd, 0) << "the same file, opened again";
  EXPECT_EQ(platform::identityOf(again.fd), platform::identityOf(made.fd));
  ASSERT_TRUE(platform::lockFile(made.fd, platform::LockKind::Exclusive, false));
  errno = 0;
  EXPECT_FALSE(platform::lockFile(again.fd, platform::LockKind::Shared, false));
  EXPECT_EQ(errno, EWOULDBLOCK);

  EXPECT_EQ(platform::openLockFile(folder / "no-folder" / ".x.lock"), -1);
  fs::create_directory(folder / ".folder.lock");
  EXPECT_EQ(platform::openLockFile(folder / ".folder.lock"), -1) << "a folder in its place";
  if (testing::kPosix) {
    // A link in its place would make (or lock) a file elsewhere.
    fs::create_symlink(folder / "elsewhere", folder / ".link.lock");
    EXPECT_EQ(platform::openLockFile(folder / ".link.lock"), -1);
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  }
}

TEST(PlatformFile, IdentityFollowsTheFileNotTheName) {
  TempFolder folder;
  const fs::path a = folder / "a", b = folder / "b";
  writeAll(a.string(), {1});
  writeAll(b.string(), {2});
  Open fa(platform::openFile(a, platform::OpenMode::Read));
  ASSERT_GE(fa.fd, 0);
  const auto idA = platform::identityOf(fa.fd);
  ASSERT_TRUE(idA);
  EXPECT_EQ(platform::identityOf(a), idA);
  EXPECT_NE(platform::identityOf(b), idA);
  fs::create_hard_link(a, folder / "second-name");
  EXPECT_EQ(platform::identityOf(folder / "second-name"), idA);
  EXPECT_FALSE(platform::identityOf(folder / "missing"));
}

TEST(PlatformFile, ReplaceTakesTheOldNameAtOnceEvenWhileAReaderHoldsTheOldFile) {
  TempFolder folder;
  const fs::path target = folder / "trackStats.411", fresh = folder / "trackStats.411.new";
  writeAll(target.string(), {'o', 'l', 'd'});
  writeAll(fresh.string(), {'n', 'e', 'w', '!'});
  const auto freshId = platform::identityOf(fresh);
  {
    Open holder(platform::openFile(target, platform::OpenMode::Read));
    ASSERT_GE(holder.fd, 0);
    ASSERT_TRUE(platform::replaceFile(fresh, target)) << std::strerror(errno);
    EXPECT_EQ(bytesAt(holder.fd, 3, 0), "old") << "the reader keeps the file it opened";
  }
  EXPECT_EQ(readAll(target.string()), (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
  EXPECT_EQ(platform::identityOf(target), freshId);
  EXPECT_FALSE(fs::exists(fresh));
  errno = 0;
  EXPECT_FALSE(platform::replaceFile(fresh, target)) << "nothing to put in its place";
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(readAll(target.string()).size(), 4u);
}

TEST(PlatformFile, LocalTimeAndUniqueNames) {
  const std::time_t t = 1700000000;  // 2023-11-14 22:13:20 UTC
  std::tm local = platform::localTime(t);
  EXPECT_EQ(std::mktime(&local), t) << "the local time is the same moment";
  EXPECT_TRUE(local.tm_year == 123 && local.tm_mon == 10 && (local.tm_mday == 14 || local.tm_mday == 15));

  const fs::path target = fs::path("folder") / "allData.abc";
  std::set<fs::path> names;
  for (int i = 0; i < 100; ++i) {
    const fs::path n = platform::uniqueSibling(target, "delete");
    EXPECT_EQ(n.parent_path(), target.parent_path());
    EXPECT_EQ(
        n.filename().string().rfind("allData.abc.delete-" + std::to_string(platform::processId()) + "-", 0),
        0u)
        << n;
    names.insert(n);
  }
  EXPECT_EQ(names.size(), 100u);
}

}  // namespace
}  // namespace rotalyx
