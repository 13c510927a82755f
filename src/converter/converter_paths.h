#pragma once
// Where the converter finds the data sets file, and which files of a folder
// it offers for conversion.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_location.h"

namespace rotalyx {

// The folder that holds the data sets file, from the converter's own folder:
// its parent when the converter's folder is named "tools" (in any case: the
// converter is installed in the program folder's tools folder), else the
// converter's folder itself. This is the one place that decides it.
std::filesystem::path ConverterDataFolder(const std::filesystem::path& converterFolder);
// Where the data files are for a converter in `converterFolder`, by the main
// program's rule: ConverterDataFolder when it can be written to (a build
// tree, a portable copy), else the user's data folder, which the main program
// of an installed copy uses too.
DataLocation ConverterDataLocation(const std::filesystem::path& converterFolder,
                                   const std::filesystem::path& userDataFolder);
// ConverterDataFolder followed by "allData.abc".
std::string ConverterDataSetsPath(const std::filesystem::path& converterFolder);

enum class ConverterFileKind { Other, Dos, Transfer };

// By the last four characters of the name, without regard to case: ".dyn"
// is a DOS test file, ".dyx" a transfer file.
ConverterFileKind ConverterFileKindOf(std::string_view name);

// The names of the files of a folder that end in ".dyn" or ".dyx" (any case),
// in name order (without regard to case, then by bytes): the order of
// conversion. Folders and other entries are left out. Throws
// std::filesystem::filesystem_error when the folder cannot be listed.
std::vector<std::string> ListConverterFiles(const std::filesystem::path& folder);

}  // namespace rotalyx
