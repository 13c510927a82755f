#pragma once
// A pseudo-terminal the simulated dyno owns: the program opens the slave side
// (the device path) as its serial port; the simulator reads and writes the
// master side. No external tool is needed.

#include <string>

namespace rotalyx::dynosim {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Opens a new pair with a raw line (no echo, no line editing). False and
  // the reason in error() when the system refuses.
  bool open();
  void close();

  int master() const { return master_; }
  const std::string& devicePath() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  int master_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace rotalyx::dynosim
