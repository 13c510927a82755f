#include "analysis/qt/page_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>

namespace rotalyx {

namespace {

struct Substitute {
  const char* requested;
  const char* installedName;  // the real font's family
  const char* fallback;       // the free font that takes its place
};

constexpr Substitute kSubstitutes[] = {
    {"comic sans ms", "Comic Sans MS", "Comic Neue"},
    {"verdana", "Verdana", "DejaVu Sans"},
    {"courier new", "Courier New", "DejaVu Sans Mono"},
};

}  // namespace

void InstallPageFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const auto& s : kSubstitutes) {
    if (QFontDatabase::hasFamily(s.installedName)) continue;
    QFont::insertSubstitution(s.requested, s.fallback);
    QFont::insertSubstitution(s.installedName, s.fallback);
  }
}

QFont PageQFont(const FontSpec& spec) {
  InstallPageFonts();
  QFont font(QString::fromStdString(spec.name));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * kTwipsPerPoint))));
  font.setBold(spec.bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

QString ResolvedFamily(const FontSpec& spec) { return QFontInfo(PageQFont(spec)).family(); }

}  // namespace rotalyx
