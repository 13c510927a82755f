#include "compare/numerical_table.h"

#include <gtest/gtest.h>

#include "compare/compare_messages.h"

namespace rotalyx {
namespace {

// Six points: currents 40, 30, 20, 10, 5, then 0 where the scan stops.
CompareSet TableSet(const std::string& name = "Stock") {
  CompareSet s;
  s.name = name;
  s.sampleCount = 6;
  const float amps[] = {0, 40, 30, 20, 10, 5, 0};
  for (int i = 1; i <= 6; ++i) {
    s.amps[i] = amps[i];
    s.rpm[i] = 5000.0f * static_cast<float>(i);
    s.time[i] = 0.1f * static_cast<float>(i);
    s.torque[i] = 0.4f - 0.05f * static_cast<float>(i - 1);
    s.power[i] = 40.0f + 10.0f * static_cast<float>(i - 1);
    s.efficiency[i] = 0.3f + 0.1f * static_cast<float>(i - 1);
  }
  s.maxPower = 70;
  s.rpmAtMaxPower = 15000;
  s.timeAtMaxPower = 0.3f;
  s.maxRpm = 25000;
  s.maxRpmTime = 0.5f;
  s.maxTorque = 0.4f;
  s.maxEfficiency = 0.6f;
  s.rpmAtMaxEfficiency = 15000;
  return s;
}

// The maxima part of the set's line: every pair of fields kept apart.
const std::string kMaxGrams = "070.0 @ 15,000 @ 0.3   25,000 @ .5   400.0 gr/cm   60.0% @ 15,000   ";
const std::string kMaxNmm = "070.0 @ 15,000 @ 0.3   25,000 @ .5   39.20  Nmm   60.0% @ 15,000   ";

TEST(NumericalTable, LinesForBothTorqueUnitsAndEachAmpPointCase) {
  FixedTextMetrics metrics;
  // "Stock" padded to 18 characters of 80 twips (verdana 8), the most that fit in 1500.
  const std::string name = "  Stock             ";
  struct Case {
    const char* what;
    double stored;
    TorqueUnit unit;
    std::string heading;  // the amp point shown
    std::string atPoint;
  } cases[] = {
      // Between 30 A (point 2) and 20 A (point 3): 0.4 of the way.
      {"inside, grams", 26, TorqueUnit::Grams, "26", "12,000   0.24 330.0 054.00   44.0% "},
      {"inside, Nmm", 26, TorqueUnit::Nmm, "26", "12,000   0.24 32.34 054.00   44.0% "},
      {"0 is 26 A", 0, TorqueUnit::Grams, "26", "12,000   0.24 330.0 054.00   44.0% "},
      // Below the smallest scanned current (10 A at point 4): its values.
      {"below", 5, TorqueUnit::Grams, "05", "20,000   0.40 250.0 070.00   60.0% "},
      // Above the largest (40 A at point 1).
      {"above", 50, TorqueUnit::Grams, "50", "05,000   0.10 400.0 040.00   30.0% "},
      {"exact point", 30, TorqueUnit::Nmm, "30", "10,000   0.20 34.30 050.00   40.0% "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = BuildNumericalTable({TableSet()}, c.stored, c.unit, metrics);
    const std::string heading = std::string("\n") + compare_text::kTableHeading + "  -  At " + c.heading +
                                " Amps >      RPM      ET     Torque    Watts    Effcy    End Amps\n";
    const std::string max = c.unit == TorqueUnit::Nmm ? kMaxNmm : kMaxGrams;
    EXPECT_EQ(text, heading + name + max + c.atPoint + ".0\n");
  }
}

TEST(NumericalTable, EndAmpsAndSetsWithoutACurrentCurve) {
  FixedTextMetrics metrics;
  CompareSet unloaded = TableSet();
  unloaded.power[4] = 0;  // point 4 (10 A) gives no power: the end amps
  const AmpPointValues v = valuesAtAmpPoint(unloaded, 26);
  EXPECT_DOUBLE_EQ(v.endAmps, 10);

  CompareSet none = TableSet("Empty");
  none.amps.fill(0);
  EXPECT_FALSE(valuesAtAmpPoint(none, 26).at);
  const std::string text = BuildNumericalTable({none, unloaded}, 26, TorqueUnit::Grams, metrics);
  // The set without currents shows blanks and no number is read past its points.
  EXPECT_NE(text.find("  Empty             " + kMaxGrams + std::string(9, ' ') + ".0\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("054.00   44.0% 10.0\n"), std::string::npos) << text;
}

TEST(NumericalTable, ScanStopsAtTheLastPoint) {
  // A current that never falls to 0 over all 76 points.
  CompareSet s = TableSet();
  s.sampleCount = 300;  // corrupt: beyond the arrays
  for (int i = 1; i < kComparePoints; ++i) {
    s.amps[i] = 80.0f - static_cast<float>(i) * 0.5f;
    s.rpm[i] = 400.0f * static_cast<float>(i);
  }
  const AmpPointValues v = valuesAtAmpPoint(s, 10);
  ASSERT_TRUE(v.at);
  // The smallest current scanned is at point 74 (43 A): the amp point is cut to it.
  EXPECT_DOUBLE_EQ(v.at->ampPoint, 80 - 74 * 0.5);
  EXPECT_DOUBLE_EQ(v.at->rpm, 400 * 74);
}

TEST(NumericalTable, NamesCutAndPadded) {
  FixedTextMetrics metrics;
  EXPECT_EQ(tableName("", metrics), std::string(18, ' '));
  // A long name keeps one space before the next column.
  EXPECT_EQ(tableName(std::string(40, 'x'), metrics), std::string(17, 'x') + " ");
  EXPECT_EQ(tableName(std::string(18, 'x'), metrics), std::string(17, 'x') + " ");
  EXPECT_EQ(tableName("Motoré", metrics), "Motoré            ");
}

TEST(NumericalGrid, CellsAreTheTablesFieldTextsForBothTorqueUnits) {
  CompareSet big = TableSet("A name longer than the table's sixteen");
  big.maxTorque = 1.2345f;  // four digits in grams per centimetre
  for (int i = 1; i <= 6; ++i) big.torque[i] = 1.1f;
  const std::vector<CompareSet> sets{TableSet(), big};
  struct Case {
    TorqueUnit unit;
    std::vector<std::string> stock, bigger;
  } cases[] = {
      {TorqueUnit::Grams,
       {"Stock", "070.0", "15,000", "0.3", "25,000", ".5", "400.0 gr/cm", "60.0%", "15,000", "12,000", "0.24",
        "330.0", "054.00", "44.0%", ".0"},
       {"A name longer than the table's sixteen", "070.0", "15,000", "0.3", "25,000", ".5", "1234.5 gr/cm",
        "60.0%", "15,000", "12,000", "0.24", "1100.", "054.00", "44.0%", ".0"}},
      {TorqueUnit::Nmm,
       {"Stock", "070.0", "15,000", "0.3", "25,000", ".5", "39.20  Nmm", "60.0%", "15,000", "12,000", "0.24",
        "32.34", "054.00", "44.0%", ".0"},
       {"A name longer than the table's sixteen", "070.0", "15,000", "0.3", "25,000", ".5", "120.98  Nmm",
        "60.0%", "15,000", "12,000", "0.24", "107.80", "054.00", "44.0%", ".0"}},
  };
  for (const Case& c : cases) {
    const NumericalGrid g = BuildNumericalGrid(sets, 26, c.unit);
    EXPECT_EQ(g.ampPointCaption, "At 26 Amps");
    ASSERT_EQ(g.heads.size(), static_cast<std::size_t>(kGridColumns));
    EXPECT_EQ(g.heads[kColName], "Data Set Name");
    EXPECT_EQ(g.heads[kColMaxTorque], "MaxTorque");
    EXPECT_EQ(g.heads[kColEndAmps], "End Amps");
    ASSERT_EQ(g.cells.size(), 2u);
    EXPECT_EQ(g.cells[0], c.stock);
    EXPECT_EQ(g.cells[1], c.bigger);
  }
  // A set with no current curve has nothing at the amp point.
  CompareSet none = TableSet("None");
  none.amps.fill(0);
  const NumericalGrid g = BuildNumericalGrid({none}, 26, TorqueUnit::Grams);
  for (int c = kColRpmAtAmps; c <= kColEfficiencyAtAmps; ++c)
    EXPECT_EQ(g.cells[0][static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(g.cells[0][kColEndAmps], ".0");
}

}  // namespace
}  // namespace rotalyx
