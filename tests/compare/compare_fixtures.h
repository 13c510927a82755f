#pragma once
// Sets for the comparison tests: smooth motor curves as a compared set, and
// look-ups in the picture's display list.

#include <string>
#include <vector>

#include "analysis/page_document.h"
#include "analysis/page_fixtures.h"
#include "compare/compare_sets.h"

namespace rotalyx::testing {

inline CompareSet MotorSet(const std::string& name, float topRpm = 22000, float topPower = 60,
                           int32_t record = 1, const std::string& track = "") {
  return compareSetFrom(MotorArrays(70, topRpm, topPower), record, name, track);
}

inline std::vector<CompareSet> ThreeSets() {
  return {MotorSet("Stock motor A", 22000, 60, 1), MotorSet("Rewound B", 26000, 75, 2),
          MotorSet("Timing C", 24000, 68, 3)};
}

// Line items of the picture by colour, in drawing order.
inline std::vector<const LineItem*> Lines(const PageDocument& doc, Rgb colour) {
  return LinesIn(doc.pages.at(0), colour);
}

}  // namespace rotalyx::testing
