#pragma once
// An RGB colour as the windows and pages use them (text colours, warnings).

namespace rotalyx {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// Out-of-range entries are shown in this red.
constexpr Rgb kWarningRed{200, 0, 0};

}  // namespace rotalyx
