// rotalyx-data: the command-line companion. Checks and exports a run's
// numbers, stored data sets, track files and pages without the windows.
#include <cctype>
#include <iostream>
#include <string>

#include "base/start_options.h"
#include "base/version.h"
#include "cli/command.h"

namespace rotalyx::cli {

std::map<std::string, Command>& commands() {
  static std::map<std::string, Command> all;
  return all;
}

}  // namespace rotalyx::cli

namespace {

void printUsage(std::ostream& out) {
  out << "usage: rotalyx-data COMMAND [ARGS]\n\ncommands:\n";
  for (const auto& [name, cmd] : rotalyx::cli::commands()) out << "  " << name << " " << cmd.usage << "\n";
}

// COMMAND --help: the arguments, what it does, the help text and the exit
// statuses every command shares.
void printCommandHelp(std::ostream& out, const std::string& name, const rotalyx::cli::Command& cmd) {
  const std::size_t gap = cmd.usage.find("   ");
  out << "usage: rotalyx-data " << name << " " << cmd.usage.substr(0, gap) << "\n";
  if (gap != std::string::npos) {
    std::string what = cmd.usage.substr(cmd.usage.find_first_not_of(' ', gap));
    what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    out << "\n" << what << ".\n";
  }
  if (!cmd.help.empty()) out << "\n" << cmd.help << "\n";
  out << "\nexit status: 0 done; 2 bad input or a file that cannot be read or written (the message\n"
         "says which); 3 nothing could be calculated (a damaged record, a run without a result).\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rotalyx::cli;
  if (argc < 2) {
    printUsage(std::cerr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printUsage(std::cout);
    return 0;
  }
  if (name == "--version" || name == "-v") {
    std::cout << rotalyx::versionText("rotalyx-data", rotalyx::kProgramVersionText) << "\n";
    return 0;
  }
  auto it = commands().find(name);
  if (it == commands().end()) {
    std::cerr << "rotalyx-data: unknown command \"" << name << "\"\n";
    printUsage(std::cerr);
    return 2;
  }
  Args args(argv + 2, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      printCommandHelp(std::cout, name, it->second);
      return 0;
    }
  try {
    return it->second.run(args, std::cout, std::cerr);
  } catch (const UsageError& e) {
    std::cerr << "rotalyx-data " << name << ": " << e.text << "\n";
    return 2;
  } catch (const RunFailure& e) {
    std::cerr << "rotalyx-data " << name << ": " << e.text << "\n";
    return 3;
  }
}
