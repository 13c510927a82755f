#include "store/protected_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/platform_file.h"
#include "store/data_sets_file.h"
#include "store/file_io.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace fs = std::filesystem;

namespace {

bool sameNameIgnoringCase(const std::string& a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<ProtectedKind> kindByName(const fs::path& p) {
  const std::string name = p.filename().string();
  if (sameNameIgnoringCase(name, kDataSetsFileName) || sameNameIgnoringCase(name, kTempDataSetsFileName))
    return ProtectedKind::DataSets;
  if (sameNameIgnoringCase(name, store_text::kTrackFileName)) return ProtectedKind::TrackSettings;
  return std::nullopt;
}

std::string refusal(const std::string& outputPath, ProtectedKind kind, const std::string& which) {
  const std::string_view what =
      kind == ProtectedKind::DataSets ? store_text::kProtectedDataSets : store_text::kProtectedTrackFile;
  return std::string(store_text::kProtectedPrefix) + outputPath + ": it is " +
         (which.empty() ? "a " : "the ") + std::string(what) + (which.empty() ? "" : " " + which) + ". " +
         std::string(store_text::kProtectedAdvice);
}

}  // namespace

std::vector<ProtectedFile> ProgramFolderFiles(const std::string& programFolder) {
  const fs::path folder(programFolder);
  return {{(folder / kDataSetsFileName).string(), ProtectedKind::DataSets},
          {(folder / kTempDataSetsFileName).string(), ProtectedKind::DataSets},
          {(folder / store_text::kTrackFileName).string(), ProtectedKind::TrackSettings}};
}

std::optional<std::string> ProtectedOutputRefusal(const std::string& outputPath,
                                                  const std::vector<ProtectedFile>& protectedFiles) {
  std::optional<ProtectedMatch> match = FindProtectedFile(outputPath, protectedFiles);
  if (!match) return std::nullopt;
  return match->refusal;
}

std::optional<ProtectedMatch> FindProtectedFile(const std::string& outputPath,
                                                const std::vector<ProtectedFile>& protectedFiles) {
  const std::optional<platform::FileIdentity> out = platform::identityOf(outputPath);
  if (!out) return std::nullopt;  // nothing there to lose
  for (const ProtectedFile& p : protectedFiles) {
    if (platform::identityOf(p.path) == out)
      return ProtectedMatch{p.kind, refusal(outputPath, p.kind, p.path)};
  }
  if (auto kind = kindByName(outputPath)) return ProtectedMatch{*kind, refusal(outputPath, *kind, "")};
  std::error_code ec;
  const fs::path resolved = fs::canonical(outputPath, ec);
  if (!ec)
    if (auto kind = kindByName(resolved))
      return ProtectedMatch{*kind, refusal(outputPath, *kind, resolved.string())};
  return std::nullopt;
}

std::optional<ProtectedMatch> FindProtectedName(const std::string& path) {
  if (auto kind = kindByName(path)) return ProtectedMatch{*kind, refusal(path, *kind, "")};
  try {
    const fs::path resolved = io::followLinks(path);  // a link to a file not there yet
    if (auto kind = kindByName(resolved))
      return ProtectedMatch{*kind, refusal(path, *kind, resolved.string())};
  } catch (const StoreError&) {
    // a link that cannot be followed names no file of ours
  }
  return std::nullopt;
}

void RefuseProtectedOutput(const std::string& outputPath, const std::vector<ProtectedFile>& protectedFiles) {
  if (auto text = ProtectedOutputRefusal(outputPath, protectedFiles)) throw StoreError(*text);
}

}  // namespace rotalyx
