#include "store/transfer_file.h"

#include <filesystem>

#include "base/numeric.h"
#include "store/data_sets_file.h"
#include "store/file_io.h"
#include "store/output_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace fs = std::filesystem;

std::string ProposedTransferFileName(std::string_view selectedLine) {
  std::string name = trimSpaces(selectedLine);
  if (name.empty()) name = store_text::kDefaultTransferFileName;
  while (!name.empty() && name.back() == '.') name.pop_back();
  static constexpr std::string_view kRemoved = "$<>[]{}():;=^|*!/\\%?,'@\"\b";
  std::string kept;
  kept.reserve(name.size());
  for (char c : name)
    if (kRemoved.find(c) == std::string_view::npos) kept += c;
  // A line made only of removed characters would propose no name at all.
  if (trimSpaces(kept).empty()) kept = store_text::kDefaultTransferFileName;
  return kept;
}

std::string TransferFolderPath(const std::string& programFolder) {
  return (fs::path(programFolder) / store_text::kTransferFolderName).string();
}

std::string EnsureTransferFolder(const std::string& programFolder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(programFolder, ec)) {
    if (entry.is_directory(ec) && entry.path().filename() == store_text::kTransferFolderName) {
      return entry.path().string();
    }
  }
  if (ec) throw StoreError("Cannot list the folder " + programFolder + ": " + ec.message() + ".");
  std::string folder = TransferFolderPath(programFolder);
  if (!fs::create_directory(folder, ec) && !fs::is_directory(folder)) {
    throw StoreError("Cannot create the folder " + folder + ": " +
                     (ec ? ec.message() : std::string("a file of that name is in the way")) + ".");
  }
  return folder;
}

void ExportDataSet(const std::string& dataSetsPath, int32_t n, const std::string& outPath,
                   const std::vector<ProtectedFile>& alsoProtected) {
  std::vector<ProtectedFile> kept = ProgramFolderFiles(fs::path(dataSetsPath).parent_path().string());
  kept.push_back({dataSetsPath, ProtectedKind::DataSets});
  kept.insert(kept.end(), alsoProtected.begin(), alsoProtected.end());
  RefuseProtectedOutput(outPath, kept);
  RecordBytes bytes;
  {
    DataSetsFile file = OpenDataSetsFile(dataSetsPath, FileAccess::Read);
    bytes = ReadDataSetBytes(file, n);
  }
  WriteWholeFile(outPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace rotalyx
