#pragma once
// rotalyx-data commands register themselves here: one file per command,
//   const rotalyx::cli::Registrar rawCommand{"raw", "PAIRS_FILE [...]", runRaw};
// A command gets its arguments after the command name and returns the exit
// status (0 ok, 2 bad input, 3 a run that did not calculate). `COMMAND --help`
// (or -h) prints its usage and help without running it.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace rotalyx::cli {

using Args = std::vector<std::string>;
using CommandFn = std::function<int(const Args& args, std::ostream& out, std::ostream& err)>;

struct Command {
  std::string usage;  // the arguments, then (after three spaces) what it does
  CommandFn run;
  std::string help;  // more on the arguments and the output, for COMMAND --help
};

std::map<std::string, Command>& commands();

struct Registrar {
  Registrar(const std::string& name, const std::string& usage, CommandFn fn, const std::string& help = {}) {
    commands()[name] = Command{usage, std::move(fn), help};
  }
};

// Thrown by commands for bad input; main prints the text and exits with 2.
struct UsageError {
  std::string text;
};

// Thrown when the input is sound in form but nothing can be calculated from
// it (a damaged record); main prints the text and exits with 3.
struct RunFailure {
  std::string text;
};

}  // namespace rotalyx::cli
