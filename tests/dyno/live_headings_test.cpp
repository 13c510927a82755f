#include "dyno/live_headings.h"

#include <gtest/gtest.h>

#include <string>

#include "dyno/dyno_messages.h"

namespace rotalyx {
namespace {

TEST(LiveHeadings, EachValueCentresOnItsHeadingWord) {
  auto oneEach = [](std::string_view text) { return static_cast<double>(text.size()); };
  EXPECT_EQ(liveHeadingCentres("  ab   cde f", oneEach), (std::array<double, 3>{3, 8.5, 11.5}));
  // The running frame's caption: Count at 4..9, RPM at 33..36, Amps at 58..62.
  EXPECT_EQ(liveHeadingCentres(dyno::kTestRunningCaption, oneEach), (std::array<double, 3>{6.5, 34.5, 60}));
  // Wider letters move the headings: the spaces before them count too.
  auto wide = [](std::string_view text) {
    double w = 0;
    for (char c : text) w += c == ' ' ? 1 : 3;
    return w;
  };
  EXPECT_EQ(liveHeadingCentres("  ab c", wide), (std::array<double, 3>{5, 10.5, 0}));
  EXPECT_EQ(liveHeadingCentres("", oneEach), (std::array<double, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace rotalyx
