#pragma once
// A realistic data set for the gearing tests: dyno byte pairs from a DC motor
// model (speed rising exponentially to its free speed while the current falls
// from near stall), run through the real calculation chain and kept as a
// record, the way a saved run is.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calc/chains.h"
#include "calc/test_arrays.h"
#include "gearing/track_stats.h"
#include "store/data_set_load.h"
#include "store/data_set_record.h"

namespace rotalyx::testing {

struct DcMotor {
  double freeRpm = 30000;     // at the 5 V reference
  double stallAmps = 100;     // current at standstill
  double freeAmps = 5;        // current at free speed
  double timeConstant = 1.1;  // seconds, with the aluminum flywheel
};

inline DataSetRecord motorRecord(const std::string& trackName, const std::string& shortDescription,
                                 const DcMotor& m = {}) {
  TestArrays a;
  ResetForRun(a);
  const int pairs = 61;  // one pair per 0.1148 s in 7 s
  for (int i = 1; i <= pairs; ++i) {
    double tr = -0.10091 + 0.1148 * i, ta = -0.02551 + 0.1148 * i;
    double rpm = m.freeRpm * (1 - std::exp(-tr / m.timeConstant));
    double amps = m.freeAmps + (m.stallAmps - m.freeAmps) * std::exp(-ta / m.timeConstant);
    a.rpmRaw[i] = static_cast<int16_t>(std::lround(rpm / 234.375));
    a.ampsRaw[i] = static_cast<int16_t>(std::lround(amps * 255 / 151));
  }
  a.sampleCount = pairs;
  a.dataVoltage = 5;
  RunLiveChain(a);
  CurrentDataSetTexts texts{trackName, shortDescription, "synthetic DC motor"};
  return BuildRunRecord(a, texts, true, 1);
}

// The oval of the worked examples: 150 ft, 40 laps in 240 s, an 11/100
// gearing on 2.487" tires, direct drive.
inline TrackStats ovalOneTrack() {
  TrackStats t = defaultTrackStats("Oval One");
  t.trackLength = 150;
  t.laps = 40;
  t.runTime = 240;
  t.pinion = 11;
  t.spur = 100;
  t.leftTire = t.rightTire = 2.487f;
  t.transRatio = 1;
  return t;
}

// Stored data sets no motor can have made, with a part of the reason each is
// refused for: an all-zero record, numbers that are not finite, and amps
// points so small that the efficiency from them runs past any range.
struct ImpossibleRecord {
  const char* what;
  DataSetRecord record;
  const char* reason;
};

inline std::vector<ImpossibleRecord> impossibleRecords() {
  std::vector<ImpossibleRecord> out;
  out.push_back({"all zero", DataSetRecord{}, "no power at all"});
  DataSetRecord nan = motorRecord("Oval", "nan");
  nan.rpmCoefficients[3] = std::numeric_limits<float>::quiet_NaN();
  out.push_back({"NaN coefficient", nan, "RPM coefficient 3 (nan) is not a finite number"});
  DataSetRecord inf = motorRecord("Oval", "inf");
  inf.ampsCurve[5] = std::numeric_limits<float>::infinity();
  out.push_back({"Inf amps", inf, "amps curve point 5 (inf) is not a finite number"});
  DataSetRecord tiny = motorRecord("Oval", "tiny");
  tiny.ampsCurve[30] = 1e-20f;
  out.push_back({"amps of 1e-20", tiny, "too small to be real"});
  return out;
}

}  // namespace rotalyx::testing
