#pragma once
// The data sets of a comparison: each chosen record loaded into arrays of its
// own and computed at the window's voltage, its curves and maxima kept.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/test_arrays.h"
#include "store/data_set_source.h"

namespace rotalyx {

inline constexpr int kComparePoints = 76;  // curve points 0..75
inline constexpr int kMaxComparedSets = 12;

struct CompareSet {
  int32_t recordNumber = 0;
  std::string name;       // short description, trimmed
  std::string trackName;  // cut at the first NUL, trimmed
  int16_t sampleCount = 0;
  std::array<float, kComparePoints> power{}, time{}, rpm{}, torque{}, amps{}, efficiency{};
  float flywheelFactor = 0;
  float maxTorque = 0;
  float maxRpm = 0;
  float maxRpmTime = 0;
  float maxPower = 0;
  float rpmAtMaxPower = 0;
  float timeAtMaxPower = 0;
  float maxEfficiency = 0;
  float rpmAtMaxEfficiency = 0;
  // What the motor fit needs of a recalled set: its speed polynomial and its
  // current curve before the voltage scaling (0 where the curve is 0).
  std::array<float, 8> rpmCoefficients{};
  std::array<float, kAmpsArraySize> ampsReference{};

  // The last curve point drawn and scanned (sampleCount within 0..75).
  int lastPoint() const;
};

// The curves and maxima of one computed test.
CompareSet compareSetFrom(const TestArrays& arrays, int32_t recordNumber, const std::string& name,
                          const std::string& trackName);

// A record that is in the file but has nothing to compare: damaged, or its
// computed figures cannot be a motor's.
struct RefusedSet {
  int32_t recordNumber = 0;
  std::string reason;  // a whole sentence naming the record and the file
};

struct LoadedSets {
  std::vector<CompareSet> sets;     // in the order asked for
  std::vector<int32_t> missing;     // records no longer in the file, in that order
  std::vector<RefusedSet> refused;  // left out, in that order
};

// Loads each record into fresh arrays and runs the compare chain at
// `voltage`. A record that is not in the file (deleted since it was chosen)
// goes to `missing`; a damaged one, or one whose figures cannot be a motor's
// (StoredResultRefusal), to `refused`; the others are compared. Throws
// std::runtime_error when the file cannot be read at all.
LoadedSets loadCompareSets(DataSetSource& source, const std::vector<int32_t>& records, double voltage);

}  // namespace rotalyx
