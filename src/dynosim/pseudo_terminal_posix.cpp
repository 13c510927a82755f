#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dynosim/pseudo_terminal.h"

namespace rotalyx::dynosim {

PseudoTerminal::~PseudoTerminal() { close(); }

bool PseudoTerminal::open() {
  close();
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error_ = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    close();
    return false;
  }
  const char* name = ::ptsname(master_);
  if (!name) {
    error_ = std::string("no device name for the pseudo-terminal: ") + std::strerror(errno);
    close();
    return false;
  }
  path_ = name;
  // Raw from the start, so that whatever state a client leaves behind on
  // close, no byte is echoed or held back for a line end.
  int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios t{};
    if (::tcgetattr(slave, &t) == 0) {
      ::cfmakeraw(&t);
      ::cfsetispeed(&t, B2400);
      ::cfsetospeed(&t, B2400);
      ::tcsetattr(slave, TCSANOW, &t);
    }
    ::close(slave);
  }
  return true;
}

void PseudoTerminal::close() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

}  // namespace rotalyx::dynosim
