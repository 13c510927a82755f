#pragma once
// Where the data files live: the data sets file "allData.abc", the track file
// "trackStats.411" and the transfer folder "File_Transfer". A program folder
// the user can write to (the build tree, a portable copy on a stick) keeps
// them beside the program, as stored files and older copies expect. An
// installed program's folder (/usr/lib/...) is not writable, so its data
// goes to the user's own data folder instead. The main program and the
// converter follow the same rule, so they always share one data sets file.

#include <filesystem>
#include <string>

namespace rotalyx {

struct DataLocation {
  std::filesystem::path folder;  // the data files' folder
  bool inProgramFolder = true;   // false: the user's data folder
};

// The rule itself.
DataLocation chooseDataLocation(const std::filesystem::path& programFolder, bool programFolderWritable,
                                const std::filesystem::path& userDataFolder);

// True when a file can be created in the folder (tried with a uniquely named
// file that is removed at once; permission bits alone miss read-only mounts).
bool folderIsWritable(const std::filesystem::path& folder);

// The rule applied to the real folders; the user's data folder is created
// when it is chosen and missing (a failure there is reported later, by the
// first operation that opens a file in it).
DataLocation findDataLocation(const std::filesystem::path& programFolder,
                              const std::filesystem::path& userDataFolder);

// The About box's line: "Data files: /home/al/.local/share/...".
std::string dataLocationNote(const DataLocation& location);

}  // namespace rotalyx
