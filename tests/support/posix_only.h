#pragma once
// The POSIX calls of the tests that exercise what only POSIX systems have:
// forked children, pipes between them, FIFOs, file modes, symbolic links,
// the user's id. On such a system this header is just their headers. On
// Windows the same names are declared so that the test files build; each
// such test skips first, with ROTALYX_POSIX_ONLY(reason), and a stand-in that
// is reached all the same stops the test program loudly.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace rotalyx::testing {
#ifdef _WIN32
inline constexpr bool kPosix = false;
[[noreturn]] inline void posixOnlyCall(const char* name) {
  std::fprintf(stderr, "%s exists only on POSIX systems: this test should have skipped\n", name);
  std::abort();
}
#else
inline constexpr bool kPosix = true;
#endif
}  // namespace rotalyx::testing

// Skips the test where the POSIX facility it exercises does not exist.
#define ROTALYX_POSIX_ONLY(reason)              \
  if constexpr (!::rotalyx::testing::kPosix) {  \
    GTEST_SKIP() << "POSIX only: " << (reason); \
  }                                             \
  static_assert(true)

#ifdef _WIN32
struct pollfd {
  int fd;
  short events, revents;
};
constexpr short POLLIN = 1;
constexpr int WNOHANG = 1;
constexpr int SIGKILL = 9;
inline bool WIFEXITED(int) { return false; }
inline bool WIFSIGNALED(int) { return false; }
inline int WEXITSTATUS(int status) { return status; }
using uid_t = unsigned;
inline pid_t fork() { rotalyx::testing::posixOnlyCall("fork"); }
inline pid_t waitpid(pid_t, int*, int) { rotalyx::testing::posixOnlyCall("waitpid"); }
inline int kill(pid_t, int) { rotalyx::testing::posixOnlyCall("kill"); }
inline int pipe(int*) { rotalyx::testing::posixOnlyCall("pipe"); }
inline ssize_t write(int, const void*, std::size_t) { rotalyx::testing::posixOnlyCall("write to a pipe"); }
inline int poll(pollfd*, unsigned, int) { rotalyx::testing::posixOnlyCall("poll"); }
inline int mkfifo(const char*, int) { rotalyx::testing::posixOnlyCall("mkfifo"); }
inline uid_t geteuid() { rotalyx::testing::posixOnlyCall("geteuid"); }
inline int chown(const char*, uid_t, uid_t) { rotalyx::testing::posixOnlyCall("chown"); }
inline int setuid(uid_t) { rotalyx::testing::posixOnlyCall("setuid"); }
inline int setgid(uid_t) { rotalyx::testing::posixOnlyCall("setgid"); }
#endif
