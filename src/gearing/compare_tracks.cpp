#include "gearing/compare_tracks.h"

#include <cmath>

#include "base/numeric.h"
#include "gearing/gearing_calc.h"
#include "gearing/gearing_messages.h"
#include "gearing/utf8_cut.h"
#include "store/data_set_load.h"

namespace rotalyx {

std::string trackComparisonText(const TrackStats& t, const std::string& caption,
                                const std::vector<int32_t>& records, DataSetSource& source,
                                TestArrays& arrays, CurveResults& results) {
  results.resize(records.size() + 1);
  // A track never calibrated holds 0 V; its motors are shown at the 5 V reference.
  double voltage = t.trackVoltage > 0 ? t.trackVoltage : 5.0;

  double c = (static_cast<double>(t.leftTire) + t.rightTire) / 2 * kPi;
  double f = t.runTime != 0 ? static_cast<double>(t.trackLength) * t.laps / t.runTime : 0;
  std::string fText = formatMask(roundPlaces(f, 3), "###.00");
  std::string mphText = formatMask(readNumber(fText) * 60 * 60 / 5280, "###.00");

  std::string text = "* * *   " + caption + " ~ FPS = " + fText + " OR " + mphText + " MPH.\n\n" +
                     "ET\tRpm\tTorque\tWatts\tEffcy\t\tWPI Factor\n\n";

  std::string associated = trimSpaces(t.associatedMotor);
  // A zero pinion has no gear ratio: its WPI factor shows as 0.
  double g = t.pinion != 0 ? static_cast<double>(t.spur) / t.pinion : 0;
  for (std::size_t i = 1; i <= records.size(); ++i) {
    CurrentDataSetTexts texts;
    computeDataSetAt(source, records[i - 1], voltage, arrays, texts);
    double amps = t.motorAmpDraw / 100.0;
    double r = roundHalfEven(rpmAtAmps(arrays, amps).value_or(0.0));
    curvesAtRpm(arrays, r, i, results);
    double wpi = g != 0 ? results.powerAt[i] * c / g * t.transRatio : 0;

    const std::string& desc = texts.currentShortDescription;
    text += firstChars(desc, 10) + "\n";
    text += formatMask(results.curveTimeAt[i], "##.00") + "\t" + formatMask(r, "##,###") + "\t" +
            formatMask(results.torqueAt[i], "##.000") + "\t" + formatMask(results.powerAt[i], "#.#0") + "\t" +
            formatMask(results.efficiencyAt[i], "##.0%") + "\t\t" + formatMask(wpi, "##.000");
    if (desc.compare(0, associated.size(), associated) == 0) text += gearing_text::kAssociatedMark;
    text += "\n\n";
  }
  arrays.dataVoltage = 5;
  return text;
}

}  // namespace rotalyx
