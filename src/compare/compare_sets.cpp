#include "compare/compare_sets.h"

#include <algorithm>

#include "calc/chains.h"

namespace rotalyx {

int CompareSet::lastPoint() const { return std::clamp<int>(sampleCount, 0, kComparePoints - 1); }

CompareSet compareSetFrom(const TestArrays& a, int32_t recordNumber, const std::string& name,
                          const std::string& trackName) {
  CompareSet s;
  s.recordNumber = recordNumber;
  s.name = name;
  s.trackName = trackName;
  s.sampleCount = a.sampleCount;
  for (int i = 0; i < kComparePoints; ++i) {
    s.power[i] = a.powerCurve[i];
    s.time[i] = a.curveTime[i];
    s.rpm[i] = a.rpmCurve[i];
    s.torque[i] = a.torqueCurve[i];
    s.amps[i] = a.ampsCurve[i];
    s.efficiency[i] = a.efficiencyCurve[i];
  }
  s.flywheelFactor = a.flywheelFactor;
  s.maxTorque = a.maxTorque;
  s.maxRpm = a.maxRpm;
  s.maxRpmTime = a.maxRpmTime;
  s.maxPower = a.maxPower;
  s.rpmAtMaxPower = a.rpmAtMaxPower;
  s.timeAtMaxPower = a.timeAtMaxPower;
  s.maxEfficiency = a.maxEfficiency;
  s.rpmAtMaxEfficiency = a.rpmAtMaxEfficiency;
  s.rpmCoefficients = a.rpmCoefficients;
  for (int i = 1; i <= a.sampleCount && i < kAmpsArraySize; ++i)
    if (a.ampsCurve[static_cast<std::size_t>(i)] != 0)
      s.ampsReference[static_cast<std::size_t>(i)] = a.ampsCurveRef[static_cast<std::size_t>(i)];
  return s;
}

LoadedSets loadCompareSets(DataSetSource& source, const std::vector<int32_t>& records, double voltage) {
  LoadedSets out;
  // Only the chosen records are read, by their position: the cost does not
  // grow with the file. Each comes in fresh arrays: a reused set would carry
  // the previous one's leftovers (its time at maximum power, points past its
  // count).
  const std::string file = source.fileName();
  source.loadDataSets(records, [&](int32_t n, bool loaded, const std::string& damage, TestArrays& arrays,
                                   CurrentDataSetTexts& texts) {
    if (!loaded) {
      if (damage.empty())
        out.missing.push_back(n);
      else
        out.refused.push_back({n, damage});
      return;
    }
    arrays.dataVoltage = voltage;
    RunCompareChain(arrays);
    if (std::optional<std::string> refusal = StoredResultRefusal(arrays, n, file)) {
      out.refused.push_back({n, *refusal});
      return;
    }
    out.sets.push_back(compareSetFrom(arrays, n, texts.currentShortDescription, texts.currentTrackName));
  });
  return out;
}

}  // namespace rotalyx
