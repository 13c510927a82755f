#pragma once
// Starting other programs from the tests without a shell and without fork:
// posix_spawn on POSIX systems, CreateProcessW on Windows.
#include <filesystem>
#include <string>
#include <vector>

namespace rotalyx::testing {

// Runs exe with args as they stand, its standard output and error written to
// the files given, and waits for it. The exit status, or -1 when the program
// did not exit by itself (a signal) or could not start. withoutDisplay takes
// DISPLAY out of its environment.
int runProgram(const std::string& exe, const std::vector<std::string>& args,
               const std::filesystem::path& outFile, const std::filesystem::path& errFile,
               bool withoutDisplay = false);

// Sets (or with value nullptr removes) a variable of this process's
// environment, which the programs it starts inherit.
void setEnvironment(const std::string& name, const char* value);

// This test program's own path, to start it again as a child (with
// --gtest_also_run_disabled_tests and a filter naming a DISABLED_ test).
std::string ownProgram();

// A program's text output as the tests compare it: on Windows the C
// runtime writes every "\n" of a text stream as "\r\n", which is turned
// back here; elsewhere the text as it stands.
std::string programText(std::string text);

// Splits a command line into words as a POSIX shell would for plain words,
// 'single-quoted' and "double-quoted" text (no variables, no escapes, no
// redirection): the tests write their command lines that way.
std::vector<std::string> splitWords(const std::string& commandLine);

}  // namespace rotalyx::testing
