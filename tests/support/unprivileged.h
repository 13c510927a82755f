#pragma once
// Running part of a test as a user who may not write what the file modes
// forbid: root may write anything, so as root the part runs in a forked
// child that has given up root for "nobody". POSIX only: the tests that use
// it skip first on other systems (ROTALYX_POSIX_ONLY).
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/posix_only.h"

namespace rotalyx::testing {

// Runs body as an unprivileged user and returns what it reports ("" when
// all is well). As root, folder and everything in it are first given to
// "nobody", except the files named in keepOwner.
inline std::string asUnprivileged(const std::filesystem::path& folder,
                                  const std::function<std::string()>& body,
                                  const std::vector<std::filesystem::path>& keepOwner = {}) {
  if (::geteuid() != 0) return body();
  constexpr char kEnd = '\x04';
  const uid_t nobody = 65534;
  auto give = [&](const std::filesystem::path& p) {
    for (const std::filesystem::path& kept : keepOwner)
      if (kept == p) return true;
    return ::chown(p.string().c_str(), nobody, nobody) == 0;
  };
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (!give(e.path())) return "chown failed";
  if (!give(folder)) return "chown failed";
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = (::setgid(nobody) == 0 && ::setuid(nobody) == 0) ? body() : "setuid failed";
    } catch (const std::exception& e) {
      report = std::string("threw: ") + e.what();
    } catch (...) {
      report = "threw";
    }
    report += kEnd;  // so that a child that stops early cannot pass for one that reported nothing
    ssize_t ignored = ::write(fds[1], report.data(), report.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t got;
  while ((got = ::read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (report.empty() || report.back() != kEnd)
    return "the unprivileged part stopped without a report (status " + std::to_string(status) + ")";
  report.pop_back();
  return report;
}

}  // namespace rotalyx::testing
