#pragma once
// The check that the two display fonts can be used. A font counts as
// installed when the platform has it; otherwise its files in the program's
// tools folder are installed for the user; where neither exists, the metric
// substitute the renderer falls back to counts as installed. Only when none
// of these exists is the font missing, and the program shows its message and
// exits.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace rotalyx {

struct DisplayFont {
  std::string family;              // "Comic Sans MS"
  std::vector<std::string> files;  // in the tools folder: "comic.ttf", "comicbd.ttf"
  std::string substitute;          // "Comic Neue"
  Message missing;                 // shown (critical) when nothing can stand in
};

// The two fonts the windows and pages are drawn with.
const std::vector<DisplayFont>& displayFonts();

// What the check needs from the platform.
class FontPlatform {
 public:
  virtual ~FontPlatform() = default;
  virtual bool hasFamily(const std::string& family) const = 0;
  // Copies the file into the user's fonts folder and registers it for the
  // running program; false when that failed.
  virtual bool installFontFile(const std::filesystem::path& file) = 0;
};

struct FontCheckResult {
  std::vector<Message> messages;  // in the order to show them
  bool exitProgram = false;
  std::vector<std::string> installed;  // file names installed from the tools folder
};

// The program's tools folder: "Tools" or "tools" or any other casing.
std::optional<std::filesystem::path> findToolsFolder(const std::filesystem::path& programFolder);
// A file of a folder by name, without regard to case.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    const std::string& name);

// The family to ask for where `family` is wanted: itself when installed,
// else its metric substitute when that is, else itself. Asking for the
// substitute by name spares the renderer a search for a stand-in.
std::string displayFamily(const FontPlatform& platform, const std::string& family,
                          const std::vector<DisplayFont>& fonts = displayFonts());

FontCheckResult checkFonts(FontPlatform& platform, const std::filesystem::path& programFolder,
                           const std::vector<DisplayFont>& fonts = displayFonts());

}  // namespace rotalyx
