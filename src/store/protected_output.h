#pragma once
// The one check every output of the program passes before anything is
// written (or any other work done): no command, Save, Export or Print to
// file may write over a data sets file or a track settings file.
//
// Refused are
//  - any file in `protectedFiles` (the program folder's data sets file and
//    track file, the files a command reads), compared by identity: a
//    symbolic link or a hard link to one of them counts as that file;
//  - any existing file named "allData.abc", "tempMainData.abc" (the copy a
//    stopped delete leaves, which is then the data) or "trackStats.411",
//    wherever it stands, by its own name or the name of the file a link
//    leads to (letter case not counted).

#include <optional>
#include <string>
#include <vector>

namespace rotalyx {

enum class ProtectedKind { DataSets, TrackSettings };

struct ProtectedFile {
  std::string path;
  ProtectedKind kind = ProtectedKind::DataSets;
};

// The program folder's own files: its data sets file (and a delete's copy)
// and its track file.
std::vector<ProtectedFile> ProgramFolderFiles(const std::string& programFolder);

// Which protected file `outputPath` names, with the message refusing it;
// nullopt when it names none.
struct ProtectedMatch {
  ProtectedKind kind;
  std::string refusal;
};
std::optional<ProtectedMatch> FindProtectedFile(const std::string& outputPath,
                                                const std::vector<ProtectedFile>& protectedFiles);

// By the name alone, for a file that may not exist yet: which of the
// program's file names `path` (or the file its link leads to) carries.
std::optional<ProtectedMatch> FindProtectedName(const std::string& path);

// The message refusing `outputPath`, or nullopt when it may be written.
std::optional<std::string> ProtectedOutputRefusal(const std::string& outputPath,
                                                  const std::vector<ProtectedFile>& protectedFiles);
// The same as a StoreError.
void RefuseProtectedOutput(const std::string& outputPath, const std::vector<ProtectedFile>& protectedFiles);

}  // namespace rotalyx
