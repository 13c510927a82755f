#pragma once
// The pages' fonts in Qt. The pages ask for "comic sans ms" and "verdana";
// where those are not installed, Comic Neue and DejaVu Sans take their place
// through QFont substitution, so a page never falls back to an arbitrary font.

#include <QFont>
#include <QString>

#include "analysis/page_document.h"

namespace rotalyx {

// Registers the substitutes once (safe to call again). Needs a QGuiApplication.
void InstallPageFonts();

// The QFont of a page font, sized in twips: its pixel size is the point size
// x 20, so one pixel is one twip on a 1440 dpi device or under a painter
// scaled to twips.
QFont PageQFont(const FontSpec& spec);

// The family Qt actually uses for a page font (for checks and messages).
QString ResolvedFamily(const FontSpec& spec);

}  // namespace rotalyx
