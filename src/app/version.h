#pragma once
// The program's version as the main window's caption shows it.

#include <string>

namespace rotalyx {

struct ProgramVersion {
  int major = 2;
  int minor = 0;
  int revision = 0;
};

inline constexpr ProgramVersion kProgramVersion{};

// "The Rotalyx Machine II - Main Menu Version 2.0 (build: 0000)".
std::string mainWindowCaption(const ProgramVersion& v = kProgramVersion);

}  // namespace rotalyx
