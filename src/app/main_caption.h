#pragma once
// The main window's caption with the program's version.

#include <string>

#include "base/version.h"

namespace rotalyx {

// "The Rotalyx Machine II - Main Menu Version 2.0 (build: 0000)".
std::string mainWindowCaption(const ProgramVersion& v = kProgramVersion);

}  // namespace rotalyx
