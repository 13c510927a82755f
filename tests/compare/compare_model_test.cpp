#include "compare/compare_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/chains.h"
#include "compare/compare_messages.h"
#include "compare_fixtures.h"
#include "store/data_sets_file.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::MotorSet;
namespace ct = compare_text;

class CompareFromFile : public ::testing::Test {
 protected:
  CompareFromFile() {
    path = (folder.path() / "allData.abc").string();
    AppendDataSet(path, testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(path, testing::motorRecord("Oval One", "Hot wind B", {38000, 140, 6, 1.0}));
    AppendDataSet(path, testing::motorRecord("Flat Two", "Mild C", {26000, 80, 4, 1.2}));
  }
  testing::TempFolder folder;
  std::string path;
  FixedTextMetrics metrics;
};

TEST_F(CompareFromFile, EachSetHasArraysOfItsOwn) {
  FileDataSetSource source(path);
  CompareModel model(metrics, CompareOptions{6.0, TorqueUnit::Grams, 26, true, false, {}});
  const OpenOutcome out = model.open(source, {3, 1, 2});
  EXPECT_TRUE(out.messages.empty());
  ASSERT_EQ(model.sets().size(), 3u);
  EXPECT_EQ(model.sets()[0].name, "Mild C");
  EXPECT_EQ(model.sets()[0].recordNumber, 3);
  EXPECT_EQ(model.sets()[2].trackName, "Oval One");
  // Each set equals the same record computed alone at the window's voltage.
  for (const CompareSet& s : model.sets()) {
    TestArrays alone;
    CurrentDataSetTexts texts;
    ASSERT_TRUE(source.loadDataSet(s.recordNumber, alone, texts));
    alone.dataVoltage = 6.0;
    RunCompareChain(alone);
    EXPECT_EQ(s.maxPower, alone.maxPower);
    EXPECT_EQ(s.timeAtMaxPower, alone.timeAtMaxPower);
    for (int i = 0; i < kComparePoints; ++i) {
      ASSERT_EQ(s.rpm[i], alone.rpmCurve[i]) << i;
      ASSERT_EQ(s.amps[i], alone.ampsCurve[i]) << i;
    }
  }
  EXPECT_DOUBLE_EQ(model.overallMaxPower(),
                   std::max({model.sets()[0].maxPower, model.sets()[1].maxPower, model.sets()[2].maxPower}));
  EXPECT_TRUE(model.drawn());
  EXPECT_TRUE(testing::FindText(model.document().pages[0], "Voltage: 6.00"));
}

TEST_F(CompareFromFile, MissingRecordsAreNamedAndTheRestCompared) {
  FileDataSetSource source(path);
  CompareModel model(metrics, CompareOptions{});
  // Record 9 was deleted after the pick; record 1 is asked for twice.
  OpenOutcome out = model.open(source, {1, 9, 1});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].title, ct::kMissingTitle);
  EXPECT_EQ(out.messages[0].text, std::string(ct::kMissingOne) + "9." + ct::kMissingRest);
  EXPECT_FALSE(out.closeWindow);
  ASSERT_EQ(model.sets().size(), 2u);
  EXPECT_EQ(model.sets()[0].maxPower, model.sets()[1].maxPower);
  EXPECT_EQ(model.legendRows().size(), 2u);

  out = model.open(source, {7, 8});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, std::string(ct::kMissingMany) + "7, 8." + ct::kMissingNoneLeft);
  EXPECT_TRUE(out.closeWindow);
  EXPECT_FALSE(model.drawn());
}

TEST_F(CompareFromFile, SetsNoMotorMadeAreLeftOutAndNamedInOneMessage) {
  const auto impossible = testing::impossibleRecords();
  std::vector<int32_t> bad;
  for (const testing::ImpossibleRecord& c : impossible) bad.push_back(AppendDataSet(path, c.record));
  FileDataSetSource source(path);
  CompareModel model(metrics, CompareOptions{});

  // The impossible ones among sound ones, with one gone from the file: one
  // message names every set left out with its reason; the sound ones draw.
  std::vector<int32_t> asked{1};
  asked.insert(asked.end(), bad.begin(), bad.end());
  asked.insert(asked.end(), {3, 99});
  OpenOutcome out = model.open(source, asked);
  ASSERT_EQ(out.messages.size(), 1u);
  const Message& m = out.messages[0];
  EXPECT_EQ(m.title, ct::kMissingTitle);
  EXPECT_EQ(m.icon, MessageIcon::Exclamation);
  EXPECT_EQ(m.text.rfind(std::string(ct::kMissingOne) + "99.\n" + ct::kRefusedMany, 0), 0u) << m.text;
  for (std::size_t k = 0; k < impossible.size(); ++k) {
    const std::string line = "\nRecord " + std::to_string(bad[k]) + " of " + path;
    const std::size_t at = m.text.find(line);
    ASSERT_NE(at, std::string::npos) << impossible[k].what << ": " << m.text;
    EXPECT_NE(m.text.find(impossible[k].reason, at), std::string::npos) << impossible[k].what;
  }
  EXPECT_EQ(m.text.substr(m.text.size() - std::string(ct::kMissingRest).size()), ct::kMissingRest);
  EXPECT_FALSE(out.closeWindow);
  ASSERT_EQ(model.sets().size(), 2u);
  EXPECT_EQ(model.sets()[0].recordNumber, 1);
  EXPECT_EQ(model.sets()[1].recordNumber, 3);
  EXPECT_TRUE(model.drawn());
  EXPECT_EQ(model.legendRows().size(), 2u);

  // Only impossible ones: nothing is left, the window closes, nothing is drawn.
  out = model.open(source, {bad[0], bad[3]});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text.rfind(ct::kRefusedMany, 0), 0u) << out.messages[0].text;
  EXPECT_EQ(
      out.messages[0].text.substr(out.messages[0].text.size() - std::string(ct::kMissingNoneLeft).size()),
      ct::kMissingNoneLeft);
  EXPECT_TRUE(out.closeWindow);
  EXPECT_FALSE(model.drawn());
  EXPECT_TRUE(model.sets().empty());

  out = model.open(source, {bad[1], 2});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(
      out.messages[0].text.rfind(std::string(ct::kRefusedOne) + "\nRecord " + std::to_string(bad[1]), 0), 0u)
      << out.messages[0].text;
}

TEST(CompareModelTest, RefusalAboveThreeHundredWatts) {
  FixedTextMetrics metrics;
  CompareModel model(metrics, CompareOptions{});
  // Two sets of which one is too strong: nothing is drawn for either.
  OpenOutcome out = model.openSets({MotorSet("A", 22000, 60), MotorSet("B", 40000, 300)});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, ct::kTooMuchPowerText);
  EXPECT_EQ(out.messages[0].icon, MessageIcon::Critical);
  EXPECT_FALSE(model.drawn());
  EXPECT_TRUE(model.document().pages.at(0).items.empty());
  EXPECT_FALSE(out.closeWindow);
  // The power graph menu refuses the same way; the RPM graph draws.
  const auto again = model.showPowerGraph();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, ct::kTooMuchPowerText);
  EXPECT_TRUE(model.document().pages.at(0).items.empty());
  model.showAmpsRpmGraph();
  EXPECT_TRUE(model.drawn());
  EXPECT_FALSE(model.document().pages.at(0).items.empty());
  EXPECT_TRUE(model.showPowerGraph());
  EXPECT_EQ(model.currentGraph(), CompareGraph::AmpsRpm);
  // 299.999 W is drawn.
  EXPECT_TRUE(model.openSets({MotorSet("C", 40000, 299.999f)}).messages.empty());
  EXPECT_TRUE(model.drawn());
}

TEST(CompareModelTest, OtherButtonTogglesTheTableBuiltOnce) {
  FixedTextMetrics metrics;
  CompareModel model(metrics, CompareOptions{});
  model.openSets(testing::ThreeSets());
  EXPECT_FALSE(model.tableShown());
  EXPECT_EQ(model.press(100, 100, false), PressKind::TableToggled);
  EXPECT_TRUE(model.tableShown());
  const std::string first = model.tableText();
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5);
  EXPECT_NE(first.find("  Rewound B"), std::string::npos);
  model.press(100, 100, false);
  EXPECT_FALSE(model.tableShown());
  model.press(100, 100, false);
  EXPECT_TRUE(model.tableShown());
  EXPECT_EQ(model.tableText(), first);
}

TEST(CompareModelTest, PictureResizeKeepsSticksInTheGraph) {
  FixedTextMetrics metrics;
  CompareModel model(metrics, CompareOptions{});
  model.openSets(testing::ThreeSets());
  const GraphFrame f = model.scales().frame;
  model.press((f.originX + f.rightX) / 2, f.topY + 500, true);
  model.setPictureSize(24000, 14000);
  const GraphFrame g = model.scales().frame;
  ASSERT_EQ(model.sticks().size(), 1u);
  EXPECT_NEAR(model.sticks()[0], (g.originX + g.rightX) / 2, 1e-6);
  EXPECT_EQ(model.document().width, 24000);
  EXPECT_EQ(testing::Lines(model.document(), ct::kStickGrey).size(), 1u);
}

TEST(TrackMenu, CompleteTracksOfTheComparedSetsOnly) {
  TrackStats complete = testing::ovalOneTrack();
  TrackStats noLaps = testing::ovalOneTrack();
  noLaps.trackName = "Flat Two";
  noLaps.laps = 0;
  TrackStats other = testing::ovalOneTrack();
  other.trackName = "Nobody's Track";
  TrackStats padded = testing::ovalOneTrack();
  padded.trackName = "Short Oval                      ";
  const std::vector<CompareSet> sets{
      MotorSet("A", 22000, 60, 1, "Oval One"), MotorSet("B", 22000, 60, 2, "Flat Two"),
      MotorSet("C", 22000, 60, 3, "Oval One"), MotorSet("D", 22000, 60, 4, "Unknown"),
      MotorSet("E", 22000, 60, 5, ""),         MotorSet("F", 22000, 60, 6, "Short Oval")};
  const auto items = buildTrackMenu(sets, {complete, noLaps, other, padded});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].caption, ct::kFiveVoltStandard);
  EXPECT_FALSE(items[0].track);
  EXPECT_EQ(items[1].caption, "Oval One");
  EXPECT_EQ(items[1].track->laps, 40);
  EXPECT_EQ(items[2].caption, "Short Oval");
  // A track past the records a lookup reaches is not found.
  std::vector<TrackStats> many(kTrackLookupLimit, other);
  many.push_back(complete);
  EXPECT_EQ(buildTrackMenu(sets, many).size(), 1u);
}

TEST_F(CompareFromFile, TrackViewTextLeavesTheCallersVoltageAlone) {
  FileDataSetSource source(path);
  CompareModel model(metrics, CompareOptions{6.5, TorqueUnit::Grams, 26, true, false, {}});
  model.open(source, {1, 2});
  TrackStats t = testing::ovalOneTrack();
  t.trackVoltage = 6.2f;
  model.buildTracks({t});
  ASSERT_EQ(model.trackItems().size(), 2u);
  const std::string text = trackViewText(model.trackItems()[1], model.sets(), source);
  EXPECT_EQ(text.rfind("* * *   Oval One ~ FPS = 25.00 OR 17.05 MPH.\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("Stock moto\n"), std::string::npos);
  EXPECT_NE(text.find("Hot wind B\n"), std::string::npos);
  EXPECT_EQ(model.options().voltage, 6.5);
  EXPECT_TRUE(trackViewText(model.trackItems()[0], model.sets(), source).empty());
}

}  // namespace
}  // namespace rotalyx
