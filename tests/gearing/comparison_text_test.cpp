#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "gearing/compare_tracks.h"
#include "store/data_sets_file.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

class TrackCompareText : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path();
    path = (folder / "allData.abc").string();
    AppendDataSet(path, testing::motorRecord("Oval One", "Stock motor A, long description"));
    AppendDataSet(path, testing::motorRecord("Oval One", "Mod B", {36000, 120, 6, 1.0}));
    track = testing::ovalOneTrack();
    track.trackVoltage = 5.89f;
    track.motorAmpDraw = 3000;
    track.associatedMotor = "Stock motor A, lo";
  }
  testing::TempFolder temp;

  std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
  }
  std::string text() {
    FileDataSetSource source(path);
    arrays.dataVoltage = 6.1;
    return trackComparisonText(track, "Oval One", {1, 2}, source, arrays, results);
  }

  fs::path folder;
  std::string path;
  TrackStats track;
  TestArrays arrays;
  CurveResults results;
};

TEST_F(TrackCompareText, HeaderRowsAndTheAssociatedMark) {
  std::string t = text();
  // 150 ft x 40 laps in 240 s: 25 ft/s, 17.05 MPH.
  EXPECT_EQ(
      t.rfind(
          "* * *   Oval One ~ FPS = 25.00 OR 17.05 MPH.\n\nET\tRpm\tTorque\tWatts\tEffcy\t\tWPI Factor\n\n",
          0),
      0u);
  auto l = lines(t);
  ASSERT_EQ(l.size(), 4u + 3 * 2);
  EXPECT_EQ(l[4], "Stock moto");  // the first 10 characters
  EXPECT_EQ(l[7], "Mod B");       // a shorter description whole
  // ET, Rpm, Torque, Watts, Effcy, (empty), WPI: the motor of the track carries the mark.
  auto columns = [](const std::string& row) {
    std::vector<std::string> c;
    std::stringstream ss(row);
    for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
    return c;
  };
  auto a = columns(l[5]);
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[4].back(), '%');
  EXPECT_EQ(a[5], "");
  EXPECT_NE(a[6].find("   \xC2\xA7 "), std::string::npos);
  EXPECT_EQ(columns(l[8])[6].find("\xC2\xA7"), std::string::npos);
  EXPECT_EQ(l[6], "");
  // The faster motor turns faster at the same current.
  auto b = columns(l[8]);
  auto rpm = [](const std::string& s) {
    std::string d;
    for (char ch : s)
      if (ch != ',') d += ch;
    return std::stod(d);
  };
  EXPECT_GT(rpm(b[1]), rpm(a[1]));
  EXPECT_GT(rpm(a[1]), 1000);
  EXPECT_DOUBLE_EQ(arrays.dataVoltage, 5.0);
}

TEST_F(TrackCompareText, ZeroAmpDrawIsTakenAs26AndABlankMotorMarksEveryRow) {
  track.motorAmpDraw = 2600;
  std::string at26 = text();
  track.motorAmpDraw = 0;
  track.associatedMotor = "";
  std::string at0 = text();
  auto l26 = lines(at26), l0 = lines(at0);
  ASSERT_EQ(l26.size(), l0.size());
  for (std::size_t i : {5u, 8u}) {
    EXPECT_EQ(l0[i].substr(0, l0[i].rfind('\t')), l26[i].substr(0, l26[i].rfind('\t')));
    EXPECT_NE(l0[i].find("\xC2\xA7"), std::string::npos) << i;
  }
}

}  // namespace
}  // namespace rotalyx
