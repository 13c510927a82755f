#include "store/transfer_file.h"

#include <filesystem>

#include "base/numeric.h"
#include "store/data_sets_file.h"
#include "store/file_io.h"
#include "store/output_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

bool removedFromNames(char c) {
  static constexpr std::string_view kRemoved = "$<>[]{}():;=^|*!/\\%?,'@\"";
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127 || kRemoved.find(c) != std::string_view::npos;
}

}  // namespace

std::string ProposedTransferFileName(std::string_view selectedLine) {
  std::string name = trimSpaces(selectedLine);
  if (name.empty()) name = store_text::kDefaultTransferFileName;
  while (!name.empty() && name.back() == '.') name.pop_back();
  std::string kept;
  kept.reserve(name.size());
  for (char c : name)
    if (!removedFromNames(c)) kept += c;
  // What the removals leave at the ends (" .hidden", "run .") goes too.
  for (;;) {
    std::string trimmed = trimSpaces(kept);
    std::size_t first = trimmed.find_first_not_of('.');
    trimmed = first == std::string::npos ? std::string() : trimmed.substr(first);
    while (!trimmed.empty() && trimmed.back() == '.') trimmed.pop_back();
    if (trimmed == kept) break;
    kept = std::move(trimmed);
  }
  // A line made only of removed characters would propose no name at all.
  if (kept.empty()) kept = store_text::kDefaultTransferFileName;
  return kept;
}

std::string WithTransferSuffix(std::string_view fileName) {
  const std::string_view suffix = store_text::kTransferExtension;
  std::string name(fileName);
  bool has = name.size() >= suffix.size();
  for (std::size_t i = 0; has && i < suffix.size(); ++i) {
    char c = name[name.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    has = c == suffix[i];
  }
  if (!has) name += suffix;
  return name;
}

std::string TransferFileIn(const std::string& folder, std::string_view name) {
  if (trimSpaces(name).empty()) throw StoreError("The transfer file needs a name.");
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      throw StoreError(
          "A file name may not hold a control character (a line break, an escape); nothing was "
          "written.");
  if (name.find('/') != std::string_view::npos || name == "." || name == "..")
    throw StoreError("\"" + std::string(name) + "\" is not a file name: the transfer file goes into " +
                     folder + ".");
  return (fs::path(folder) / WithTransferSuffix(name)).string();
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
