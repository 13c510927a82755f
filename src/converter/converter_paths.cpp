#include "converter/converter_paths.h"

#include <algorithm>
#include <cctype>

#include "store/data_sets_file.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

fs::path ConverterDataFolder(const fs::path& converterFolder) {
  fs::path folder = converterFolder.lexically_normal();
  // "/x/tools/" names the same folder as "/x/tools".
  if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
    folder = folder.parent_path();
  if (lowerAscii(folder.filename().string()) != "tools") return folder;
  return folder.has_parent_path() ? folder.parent_path() : fs::path(".");
}

DataLocation ConverterDataLocation(const fs::path& converterFolder, const fs::path& userDataFolder) {
  return findDataLocation(ConverterDataFolder(converterFolder), userDataFolder);
}

std::string ConverterDataSetsPath(const fs::path& converterFolder) {
  return DataSetsPathFor(ConverterDataFolder(converterFolder).string());
}

ConverterFileKind ConverterFileKindOf(std::string_view name) {
  if (name.size() < 4) return ConverterFileKind::Other;
  const std::string ext = lowerAscii(name.substr(name.size() - 4));
  if (ext == ".dyn") return ConverterFileKind::Dos;
  if (ext == ".dyx") return ConverterFileKind::Transfer;
  return ConverterFileKind::Other;
}

std::vector<std::string> ListConverterFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (ConverterFileKindOf(name) != ConverterFileKind::Other) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = lowerAscii(a), lb = lowerAscii(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace rotalyx
