// rotalyx-data: the command-line companion. Checks and exports a run's
// numbers, stored data sets, track files and pages without the windows.
#include <iostream>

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
  auto it = commands().find(name);
  if (it == commands().end()) {
    std::cerr << "rotalyx-data: unknown command \"" << name << "\"\n";
    printUsage(std::cerr);
    return 2;
  }
  Args args(argv + 2, argv + argc);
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
