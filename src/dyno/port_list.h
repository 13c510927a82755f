#pragma once
// The serial ports offered beside each "Comm n" on the Set up tab, and what
// the user is told when a port cannot be opened for want of the right to.
// The port numbers 1 to 4 stay the program's own; the lists only help to
// fill in the device each number stands for, which can still be typed.

#include <string>
#include <vector>

#include "base/dialogs.h"
#include "dyno/serial_link.h"

namespace rotalyx {

// A serial device as the system describes it (QSerialPortInfo on the real
// side): "/dev/ttyUSB0", "CP2102 USB to UART Bridge Controller", "Silicon Labs".
struct SystemPort {
  std::string device;
  std::string description;
  std::string manufacturer;
  bool pseudoTerminal = false;  // a pseudo-terminal, or a link to one (the simulated dyno)
};

struct PortChoice {
  std::string device;  // what goes into the box
  std::string label;   // what the list shows
};

// "/dev/ttyUSB0 - CP2102 USB to UART Bridge Controller (Silicon Labs)",
// "/dev/ttyS0", "/home/al/dyno - pseudo-terminal".
std::string portLabel(const SystemPort& port);

// The list: the system's ports in natural order (ttyS2 before ttyS10), then
// the devices already chosen for Comm 1..4 (`chosen`, as the system describes
// them; a pseudo-terminal is never among the system's ports), each device
// once, empty ones left out.
std::vector<PortChoice> portChoices(std::vector<SystemPort> system, const std::vector<SystemPort>& chosen);

// True when a is before b in natural order: runs of digits compare as numbers.
bool naturalLess(const std::string& a, const std::string& b);

// The message for a port the set-up could not open: for a missing right
// (error number link_error::kNoPermission) it says so and how to put it
// right, otherwise "Serial port #n is not usable.".
Message portFailureMessage(int port, int errorNumber, const MissingRight& right);

// The lines about the missing right: which port, and what to do.
std::string noPermissionText(int port, const MissingRight& right);

}  // namespace rotalyx
