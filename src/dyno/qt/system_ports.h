#pragma once
// The serial ports of this computer, as QSerialPortInfo lists them, and a
// device typed by the user as the system describes it (a pseudo-terminal,
// such as the simulated dyno's, is never among the listed ports).

#include <string>
#include <vector>

#include "dyno/port_list.h"

namespace rotalyx {

std::vector<SystemPort> systemSerialPorts();
// The listed port of that device (through links), or a plain entry that says
// whether it is a pseudo-terminal; empty device when it does not exist.
SystemPort describeDevice(const std::string& device, const std::vector<SystemPort>& listed);

}  // namespace rotalyx
