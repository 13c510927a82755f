#pragma once
// Running rotalyx-data (or the simulator) from the command-line tests: the
// exit status and everything the program wrote, through files in the test's
// own scratch folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
  pid_t child = ::fork();
  if (child == 0) {
    int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (withoutDisplay) ::unsetenv("DISPLAY");
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(outFile), ReadWholeFile(errFile)};
}

// Runs exe through the shell with the rest of the command line as written
// (the caller quotes what needs quoting).
inline ProgramRun RunShell(const std::string& exe, const std::string& commandLine,
                           const std::filesystem::path& scratch) {
  const std::filesystem::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
  const std::string cmd =
      "'" + exe + "' " + commandLine + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadWholeFile(outFile), ReadWholeFile(errFile)};
}

}  // namespace rotalyx::cli_test
