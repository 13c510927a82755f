#pragma once
// The font check's platform side: the font database of the running program,
// and the user's own fonts folder (on Linux ~/.local/share/fonts, which
// fontconfig reads) for the files installed from the tools folder.

#include <QString>
#include <QStringList>

#include "app/font_check.h"

namespace rotalyx {

class QtFontPlatform : public FontPlatform {
 public:
  // fontsFolder: where installed files go; empty = the user's fonts folder.
  explicit QtFontPlatform(const QString& fontsFolder = {});
  bool hasFamily(const std::string& family) const override;
  bool installFontFile(const std::filesystem::path& file) override;
  QString fontsFolder() const { return folder_; }

 private:
  QString folder_;
  mutable QStringList families_;
  mutable bool familiesRead_ = false;
};

}  // namespace rotalyx
