#pragma once
// The output files of the rotalyx-data commands: checked before any other
// work, so no command writes over a data sets file or a track file (the
// files it reads, those of the folder the program runs from, and any file of
// those names), and written whole or not at all.

#include <string>
#include <string_view>
#include <vector>

#include "store/protected_output.h"

namespace rotalyx::cli {

// A UsageError when `path` names a protected file or cannot be written now
// (its folder missing or not writable, a folder or device in its place).
void requireOutputPath(const std::string& path, const std::vector<ProtectedFile>& inputs = {});

// For a command that appends to a data sets file (import): a UsageError
// when DATAFILE names a track settings file, which records would destroy.
void requireDataSetsTarget(const std::string& path);

// Writes the file whole; a UsageError saying why when it cannot.
void writeOutputFile(const std::string& path, std::string_view bytes);

}  // namespace rotalyx::cli
