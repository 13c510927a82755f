#pragma once
// The user's own data folder for The Rotalyx Machine II
// (~/.local/share/Quorvel SoftWare/The Rotalyx Machine II on Linux): the
// application data location named after the maker and the program, the same
// for the main program and the converter whatever their own names.

#include <filesystem>

namespace rotalyx {

std::filesystem::path userDataFolder();

}  // namespace rotalyx
