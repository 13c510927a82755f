#pragma once
// Where the live values of a run sit: each under its own heading word of the
// running frame's caption ("    Count                        RPM ..."), whose
// spaces are part of the caption and set the headings apart.

#include <array>
#include <functional>
#include <string_view>

namespace rotalyx {

// The horizontal centres of the caption's first three words (Count, RPM,
// Amps), measured from the caption's left edge with `textWidth`, the width
// of a text in the caption's font. A caption with fewer words gives 0 for
// the missing ones.
std::array<double, 3> liveHeadingCentres(std::string_view caption,
                                         const std::function<double(std::string_view)>& textWidth);

}  // namespace rotalyx
