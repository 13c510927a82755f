#include "app/font_check.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "app/shell_messages.h"

namespace rotalyx {
namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::optional<fs::path> findEntryNoCase(const fs::path& folder, const std::string& name, bool wantFolder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  // The exact name first, so that "Tools" wins over a stray "TOOLS".
  const fs::path exact = folder / name;
  if (wantFolder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;
  const std::string wanted = lower(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const bool kindOk = wantFolder ? it->is_directory(ec) : it->is_regular_file(ec);
    if (kindOk && lower(it->path().filename().string()) == wanted) return it->path();
  }
  return std::nullopt;
}

}  // namespace

const std::vector<DisplayFont>& displayFonts() {
  static const std::vector<DisplayFont> fonts = {
      {"Comic Sans MS",
       {"comic.ttf", "comicbd.ttf"},
       "Comic Neue",
       {std::string(shell::kMakerTitle), std::string(shell::kInstallComicSans), MessageIcon::Critical}},
      {"Verdana",
       {"Verdana.ttf", "Verdanab.ttf"},
       "DejaVu Sans",
       {std::string(shell::kVerdanaTitle), std::string(shell::kInstallVerdana), MessageIcon::Critical}},
  };
  return fonts;
}

std::optional<fs::path> findToolsFolder(const fs::path& programFolder) {
  return findEntryNoCase(programFolder, "Tools", true);
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, const std::string& name) {
  return findEntryNoCase(folder, name, false);
}

std::string displayFamily(const FontPlatform& platform, const std::string& family,
                          const std::vector<DisplayFont>& fonts) {
  if (platform.hasFamily(family)) return family;
  for (const auto& font : fonts)
    if (font.family == family && !font.substitute.empty() && platform.hasFamily(font.substitute))
      return font.substitute;
  return family;
}

FontCheckResult checkFonts(FontPlatform& platform, const fs::path& programFolder,
                           const std::vector<DisplayFont>& fonts) {
  FontCheckResult result;
  const auto tools = findToolsFolder(programFolder);
  for (const auto& font : fonts) {
    if (platform.hasFamily(font.family)) continue;
    bool installedOne = false;
    if (tools) {
      for (const auto& name : font.files) {
        const auto file = findFileNoCase(*tools, name);
        if (file && platform.installFontFile(*file)) {
          installedOne = true;
          result.installed.push_back(name);
        }
      }
    }
    if (installedOne) continue;
    if (!font.substitute.empty() && platform.hasFamily(font.substitute)) continue;
    result.messages.push_back(font.missing);
    result.exitProgram = true;
    break;
  }
  if (!result.installed.empty()) {
    // Shown once, after the copies and before a missing font's message.
    result.messages.insert(result.messages.begin(),
                           Message{std::string(shell::kMakerTitle), std::string(shell::kFontsRestart),
                                   MessageIcon::Information});
  }
  return result;
}

}  // namespace rotalyx
