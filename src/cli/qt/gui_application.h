#pragma once
// The commands that draw pages need a QGuiApplication for their fonts;
// without a display the offscreen platform serves.

namespace rotalyx::cli {

void EnsureGuiApplication();

}  // namespace rotalyx::cli
