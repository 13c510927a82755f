#include "cli/output_args.h"

#include <filesystem>

#include "cli/command.h"
#include "store/data_sets_file.h"
#include "store/output_file.h"

namespace rotalyx::cli {

namespace {

// The folder rotalyx-data runs from, which may be the program folder.
std::string ownFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::vector<ProtectedFile> withOwnFolder(const std::vector<ProtectedFile>& inputs) {
  std::vector<ProtectedFile> kept = inputs;
  const std::string folder = ownFolder();
  if (!folder.empty())
    for (ProtectedFile& f : ProgramFolderFiles(folder)) kept.push_back(std::move(f));
  return kept;
}

}  // namespace

void requireOutputPath(const std::string& path, const std::vector<ProtectedFile>& inputs) {
  const std::vector<ProtectedFile> kept = withOwnFolder(inputs);
  try {
    RefuseProtectedOutput(path, kept);
    CheckOutputPath(path);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
}

void requireDataSetsTarget(const std::string& path) {
  std::optional<ProtectedMatch> match = FindProtectedFile(path, withOwnFolder({}));
  // A track file's name is refused also before such a file exists: no data
  // sets file is created under it.
  if (!match) match = FindProtectedName(path);
  if (match && match->kind == ProtectedKind::TrackSettings) throw UsageError{match->refusal};
}

void writeOutputFile(const std::string& path, std::string_view bytes) {
  try {
    WriteWholeFile(path, bytes);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
}

}  // namespace rotalyx::cli
