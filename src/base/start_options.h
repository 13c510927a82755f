#pragma once
// The two options every program of the package answers before it opens a
// window or a device: --help (-h) and --version (-v). Anything else on the
// command line is left to the program (the windowed programs hand it to Qt,
// which has options of its own such as -platform).

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rotalyx {

enum class StartChoice { Run, Help, Version };

// The first --help/-h or --version/-v among the arguments (argv[0] excluded)
// decides; "--" ends the options.
StartChoice startChoice(const std::vector<std::string_view>& args);
StartChoice startChoice(int argc, const char* const* argv);

// "DynoSimulator 2.0.0 (Quorvel SoftWare)".
std::string versionText(std::string_view program, std::string_view version);

// What a program does first: for --help writes `help`, for --version the
// version line of `program`, and gives the exit status 0; nothing for a run.
std::optional<int> answerStartOptions(int argc, const char* const* argv, std::string_view program,
                                      std::string_view help, std::ostream& out);

}  // namespace rotalyx
