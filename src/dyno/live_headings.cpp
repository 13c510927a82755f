#include "dyno/live_headings.h"

#include <cstddef>

namespace rotalyx {

std::array<double, 3> liveHeadingCentres(std::string_view caption,
                                         const std::function<double(std::string_view)>& textWidth) {
  std::array<double, 3> centres{};
  std::size_t at = 0;
  for (double& centre : centres) {
    const std::size_t start = caption.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = caption.find(' ', start);
    if (end == std::string_view::npos) end = caption.size();
    centre = textWidth(caption.substr(0, start)) + textWidth(caption.substr(start, end - start)) / 2;
    at = end;
  }
  return centres;
}

}  // namespace rotalyx
