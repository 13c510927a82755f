#include "gearing/oval_gearing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "base/numeric.h"
#include "gearing/gearing_calc.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;

// The real track file, with hooks a test can set: each load and save (to
// look at the file on disk meanwhile) and the start of a change.
class WatchedTrackFile : public DiskTrackFile {
 public:
  using DiskTrackFile::DiskTrackFile;
  std::function<void()> onCall, onBegin;
  LoadedTrack loadTrack(std::string_view name) override {
    if (onCall) onCall();
    return DiskTrackFile::loadTrack(name);
  }
  TrackSaveResult saveTrackSettings(std::string_view name, const TrackEntries& entries) override {
    if (onCall) onCall();
    return DiskTrackFile::saveTrackSettings(name, entries);
  }
  void beginChanges() override {
    DiskTrackFile::beginChanges();
    if (onBegin) onBegin();
  }
};

// A program folder in a temporary directory with a data sets file of three
// motors and the real track file beside it.
class OvalGearingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path();
    dataPath = (folder / "allData.abc").string();
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Stock motor A"));
    AppendDataSet(dataPath, testing::motorRecord("Oval One", "Mod motor B", {36000, 120, 6, 1.0}));
    AppendDataSet(dataPath, testing::motorRecord("Oval Two", "Stock motor C", {28000, 90, 5, 1.2}));
  }
  testing::TempFolder temp;

  OvalGearingModel& model() {
    if (!model_) {
      sources = std::make_unique<FileDataSetSource>(dataPath);
      tracks = std::make_unique<WatchedTrackFile>(trackFilePath(folder));
      model_ =
          std::make_unique<OvalGearingModel>(GearingServices{*sources, *tracks, settings, dialogs, arrays});
    }
    return *model_;
  }

  fs::path folder;
  std::string dataPath;
  MemorySettingsStore store;
  Settings settings{store};
  testing::FakeDialogs dialogs;
  TestArrays arrays;
  std::unique_ptr<FileDataSetSource> sources;
  std::unique_ptr<WatchedTrackFile> tracks;
  std::unique_ptr<OvalGearingModel> model_;

  // Opens the frame on "Oval One" with motor A, makes A the track's motor,
  // types the race data, saves it and takes A's amp draw at the tested RPM:
  // what a user does before the first Apply.
  void setUpTrack(const char* pinion = "11", int cells = 1, int type = 1) {
    auto& m = model();
    m.open("Oval One", "Stock motor A", 1);
    m.setAssociatedMotor();
    const char* values[] = {"150", "40", "240", pinion, "100", "1.00", "2.487", "2.487"};
    for (int i = 0; i < kTrackEntryCount; ++i)
      ASSERT_TRUE(m.editTrackEntry(static_cast<TrackEntry>(i), values[i]));
    ASSERT_TRUE(m.selectCells(cells));
    ASSERT_TRUE(m.selectBatteryType(type));
    m.saveTrackSettings();
    m.setAssociatedMotor();
    dialogs.calls.clear();
  }
  TrackStats storedTrack(const std::string& name) {
    for (const auto& t : readAllTracks(trackFilePath(folder)))
      if (t.lookupName() == name) return t;
    ADD_FAILURE() << "no track " << name;
    return {};
  }
  // The suggested pinion the frame computes for motor A at voltage v.
  double suggestedPinionAt(double v) {
    TestArrays a;
    CurrentDataSetTexts t;
    EXPECT_TRUE(computeDataSetAt(*sources, 1, v, a, t));
    GearingForm f = model().form();
    CurveResults r;
    GearingContext ctx{f, a, r, nullptr};
    computeGearing(ctx);
    return readNumber(f.suggestedPinion);
  }
};

TEST_F(OvalGearingTest, OpeningFillsTheListsNewestFirstAndCreatesAMissingTrack) {
  store.SaveValue(setting_names::kCurrentLeftRear, 2501);
  auto& m = model();
  m.open("Oval Two", "Stock motor C", 3);
  const GearingForm& f = m.form();
  EXPECT_EQ(f.trackNames, (std::vector<std::string>{"Oval Two", "Oval One"}));
  EXPECT_EQ(f.shortDescs, (std::vector<std::string>{"Stock motor C", "Mod motor B", "Stock motor A"}));
  EXPECT_EQ(f.recordNumbers, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(f.selectedMotor, 0);
  EXPECT_EQ(f.currentTrackName, "Oval Two");
  // The track did not exist: created with the defaults and shown.
  EXPECT_EQ(f.pinion, "10");
  EXPECT_EQ(f.spur, "100");
  EXPECT_EQ(f.trackLength, "0");
  EXPECT_EQ(storedTrack("Oval Two").spur, 100);
  EXPECT_EQ(f.leftTireCar, "2.501");    // from the settings
  EXPECT_EQ(f.rightTireCar, "");        // not stored: unchanged
  EXPECT_EQ(f.possibleRpm, "Calc'ed");  // track length 0: nothing computed
  EXPECT_TRUE(dialogs.messages().empty());

  // A typed name of 40 characters is cut to 32 and created.
  m.selectTrack("  A track name of exactly forty chars..  ");
  EXPECT_EQ(f.currentTrackName, "A track name of exactly forty ch");
  EXPECT_EQ(storedTrack("A track name of exactly forty ch").pinion, 10);
}

TEST_F(OvalGearingTest, ADamagedDataSetIsNamedInAMessageAndNotCalculated) {
  DataSetRecord bad = testing::motorRecord("Oval One", "Bad motor");
  bad.rpmCoefficients[4] = std::numeric_limits<float>::quiet_NaN();
  AppendDataSet(dataPath, bad);  // record 4
  auto& m = model();
  m.open("Oval One", "Bad motor", 4);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Critical);
  EXPECT_NE(
      dialogs.messages()[0].text.find("Record 4 of " + dataPath + " is damaged: its RPM coefficient 4 (nan)"),
      std::string::npos)
      << dialogs.messages()[0].text;
  EXPECT_EQ(m.form().possibleRpm, "Calc'ed");
}

TEST_F(OvalGearingTest, ADamagedTrackRecordIsNamedAndNotShown) {
  TrackStats t = testing::ovalOneTrack();
  t.transRatio = std::numeric_limits<float>::infinity();
  TrackStatsBytes b = encodeTrackStats(t);
  std::ofstream(trackFilePath(folder), std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  auto& m = model();
  m.open("Oval One", "Stock motor A", 1);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            "record 1 of \"trackStats.411\" is damaged: its transmission ratio (inf) is not a finite number. "
            "Nothing is calculated from it.");
  EXPECT_NE(m.form().transmissionRatio, "Inf");
  EXPECT_EQ(m.form().possibleRpm, "Calc'ed");
}

TEST_F(OvalGearingTest, DescriptionsAreShortenedToTheListWidth) {
  auto& m = model();
  m.textWidth = [](std::string_view t) {
    return 100.0 * static_cast<double>(t.size());
  };                            // 100 twips a character
  m.shortDescListWidth = 1000;  // 900 twips usable: 9 characters
  m.open("Oval One", "Stock motor A", 0);
  EXPECT_EQ(m.form().shortDescs, (std::vector<std::string>{"Stock mot", "Mod motor", "Stock mot"}));
  // Without a record number the first listed match of the shortened text is taken:
  // motors A and C both list as "Stock mot".
  EXPECT_EQ(m.form().selectedRecordNumber(), 3);
  m.setAssociatedMotor();
  EXPECT_EQ(trimSpaces(storedTrack("Oval One").associatedMotor), "Stock mot");
}

// A typed name saved at once used to lose the typed entries without a word:
// the save finds no record, and the reload creates the defaults.
TEST_F(OvalGearingTest, ANewNameSavedAtOnceKeepsTheTypedEntriesAndSaysSo) {
  setUpTrack();
  auto& m = model();
  const std::string typedLength = m.form().trackLength, typedPinion = m.form().pinion;
  ASSERT_NE(typedLength, "0");
  m.typeTrackName("  Brand new oval ");
  m.saveTrackSettings();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The track \"Brand new oval\" was new, so it was created with default settings.\n\n"
            "Your entries are still in the boxes: press Save Track Settings again to keep them.");
  const GearingForm& f = m.form();
  EXPECT_EQ(f.currentTrackName, "Brand new oval");
  EXPECT_EQ(f.trackLength, typedLength);  // still what the user typed
  EXPECT_EQ(f.pinion, typedPinion);
  TrackStats t = storedTrack("Brand new oval");
  EXPECT_EQ(t.spur, 100);  // created with the defaults
  EXPECT_EQ(t.trackLength, 0);
  EXPECT_EQ(storedTrack("Oval One").trackLength, 150);  // the old track is as it was saved
  m.saveTrackSettings();                                // the second save keeps them
  EXPECT_EQ(storedTrack("Brand new oval").trackLength, 150);
  EXPECT_EQ(dialogs.messages().size(), 1u);
  m.typeTrackName("   ");
  m.saveTrackSettings();  // an empty name does nothing
  EXPECT_EQ(f.currentTrackName, "Brand new oval");
}

TEST_F(OvalGearingTest, AnOutOfRangeEntryTurnsRedAndKeepsTheStoredValue) {
  setUpTrack();
  auto& m = model();
  const GearingForm& f = m.form();
  for (Rgb c : f.entryColours) EXPECT_EQ(c, kWindowText);
  ASSERT_TRUE(m.editTrackEntry(TrackEntry::Spur, "11"));  // not above the pinion
  m.saveTrackSettings();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, "Quorvel SoftWare - Woops!");
  EXPECT_EQ(f.entryColours[static_cast<int>(TrackEntry::Spur)], kWarningRed);
  EXPECT_EQ(f.entryColours[static_cast<int>(TrackEntry::Pinion)], kWindowText);
  EXPECT_EQ(f.spur, "100");  // the reload shows the stored spur
  EXPECT_EQ(storedTrack("Oval One").spur, 100);
  m.saveTrackSettings();  // valid again: back to the window text colour
  EXPECT_EQ(f.entryColours[static_cast<int>(TrackEntry::Spur)], kWindowText);
}

TEST_F(OvalGearingTest, EntriesLockUnlessTheTracksMotorIsShown) {
  setUpTrack();
  auto& m = model();
  const GearingForm& f = m.form();
  // Motor A (list position 2) is the track's motor: unlocked.
  EXPECT_EQ(f.shortDescText, "Stock motor A");
  EXPECT_TRUE(f.batteryEnabled);
  EXPECT_FALSE(f.isLocked(TrackEntry::Laps));
  EXPECT_FALSE(f.applyEnabled);
  EXPECT_TRUE(m.editTrackEntry(TrackEntry::Laps, "41"));
  EXPECT_TRUE(f.applyEnabled);
  EXPECT_EQ(f.defaultButton, DefaultButton::Apply);
  m.editCarTire(true, "2.6");
  EXPECT_EQ(f.defaultButton, DefaultButton::ChangeTires);
  m.clickTrackEntry(TrackEntry::Spur);
  EXPECT_EQ(f.defaultButton, DefaultButton::SaveTrackSettings);
  EXPECT_FALSE(f.isLocked(TrackEntry::Spur));
  m.changeTires();
  EXPECT_FALSE(f.applyEnabled);
  EXPECT_EQ(f.leftTireCar, "2.600");

  // Motor B: every entry read-only, battery buttons off, results still computed.
  m.selectMotor(1);
  EXPECT_EQ(f.shortDescText, "Mod motor B");
  EXPECT_FALSE(f.batteryEnabled);
  for (int i = 0; i < kTrackEntryCount; ++i) EXPECT_TRUE(f.isLocked(static_cast<TrackEntry>(i)));
  EXPECT_FALSE(m.editTrackEntry(TrackEntry::Laps, "45"));
  EXPECT_EQ(f.laps, "41");
  EXPECT_FALSE(m.selectCells(0));
  m.clickTrackEntry(TrackEntry::Spur);
  EXPECT_TRUE(f.isLocked(TrackEntry::Spur));
  EXPECT_EQ(f.defaultButton, DefaultButton::SaveTrackSettings);  // unchanged by the click
  EXPECT_NE(f.possibleRpm, "Calc'ed");
  EXPECT_EQ(f.motorWattsPerInchCaption.rfind("Watts / Inch = ", 0), 0u);

  // A new track has no motor yet: locked even for motor A.
  m.selectMotor(2);
  m.selectTrack("Fresh oval");
  EXPECT_TRUE(f.isLocked(TrackEntry::TrackLength));
  EXPECT_FALSE(f.applyEnabled);
}

TEST_F(OvalGearingTest, TheClickedPositionDecidesWhichOfTwoEqualDescriptionsLoads) {
  AppendDataSet(dataPath, testing::motorRecord("Oval One", "Stock motor A", {40000, 150, 8, 0.9}));
  setUpTrack();
  auto& m = model();
  const GearingForm& f = m.form();
  ASSERT_EQ(f.shortDescs.size(), 4u);
  EXPECT_EQ(f.shortDescs[0], "Stock motor A");  // record 4, newest
  EXPECT_EQ(f.shortDescs[3], "Stock motor A");  // record 1
  EXPECT_EQ(f.selectedMotor, 3);
  std::string slow = f.possibleRpm;
  m.selectMotor(0);
  EXPECT_EQ(f.selectedRecordNumber(), 4);
  EXPECT_GT(readNumber(f.possibleRpm), readNumber(slow));  // the faster motor
}

TEST_F(OvalGearingTest, ApplyCalibratesTheVoltageAndWritesTheTrackRecord) {
  setUpTrack();
  auto& m = model();
  const GearingForm& f = m.form();
  double amps = readNumber(f.motorAmpDraw);
  ASSERT_GT(amps, 10);
  std::vector<double> heard;
  m.onDataVoltageChanged = [&](double volts) { heard.push_back(volts); };
  m.apply();
  EXPECT_TRUE(dialogs.messages().empty());
  double v = m.dataVoltage();
  EXPECT_EQ(heard, std::vector<double>{v});  // the analysis window hears of the end voltage only
  // A 30000 rpm motor geared 11/100 on this track needs a little under 6 V.
  EXPECT_GT(v, 5.0);
  EXPECT_LT(v, 6.3);
  EXPECT_EQ(f.trackVoltage, formatMask(v, "#.00"));
  // The search stops at the highest voltage (in 0.01 V) whose suggestion reaches the pinion.
  EXPECT_GE(suggestedPinionAt(v), 11);
  EXPECT_LT(suggestedPinionAt(roundPlaces(v + 0.01, 2)), 11);
  EXPECT_EQ(std::get<int32_t>(store.GetValue(setting_names::kDataVoltageSetting)),
            static_cast<int32_t>(roundHalfEven(v * 100)));

  // 6.3 V pack above the found voltage: positive spin; the entered length is back.
  EXPECT_EQ(f.trackLength, "150");
  EXPECT_EQ(f.enteredTrackLength, "0");
  ASSERT_EQ(f.tireSpinCaption.rfind("Tire Spin: ", 0), 0u);
  double spin = readNumber(f.tireSpinCaption.substr(11));
  EXPECT_GT(spin, 0);
  EXPECT_LT(spin, 15);

  TrackStats t = storedTrack("Oval One");
  EXPECT_FLOAT_EQ(t.trackVoltage, static_cast<float>(roundPlaces(v, 2)));
  EXPECT_EQ(trimSpaces(t.associatedMotor), "Stock motor A");
  EXPECT_GT(t.motorAmpDraw, 1000);
  EXPECT_FLOAT_EQ(t.tireSpin, static_cast<float>(spin));
  EXPECT_EQ(t.trackLength, 150);
  EXPECT_EQ(t.pinion, 11);
  EXPECT_EQ(t.batteryCode, 10);
  EXPECT_GT(t.wattsPerInch, 0);
}

TEST_F(OvalGearingTest, TireSpinSignWithASixPointNineVoltPack) {
  struct Case {
    const char* pinion;
    bool negative;
  } cases[] = {{"11", false}, {"9", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.pinion);
    setUpTrack(k.pinion, 1, 0);  // 6 cells Ni-Cads, 6.9 V
    model().apply();
    EXPECT_TRUE(dialogs.messages().empty());
    const GearingForm& f = model().form();
    EXPECT_EQ(f.packVoltage, "6.9");
    double v = model().dataVoltage();
    EXPECT_EQ(v > 6.9, k.negative) << v;
    EXPECT_EQ(f.tireSpinCaption.rfind(k.negative ? "Tire Spin: -" : "Tire Spin: ", 0), 0u)
        << f.tireSpinCaption;
    if (!k.negative) {
      EXPECT_NE(f.tireSpinCaption.rfind("Tire Spin: -", 0), 0u);
      // With the voltage found the track was lengthened by 2 - V / 6.9 per pass.
      EXPECT_GT(readNumber(f.tireSpinCaption.substr(11)), 0);
    } else {
      // L_e = L * (2 - 6.9 / V): the spin shown is 1 - L / L_e.
      double le = 150 * (2 - 6.9 / v);
      EXPECT_EQ(f.tireSpinCaption, "Tire Spin: -" + formatMask(1 - 150 / le, "#0.00%"));
    }
  }
}

TEST_F(OvalGearingTest, ApplyWritesTheTrackOnceWholeAtTheEnd) {
  setUpTrack();
  const std::string path = trackFilePath(folder).string();
  const std::vector<uint8_t> before = testing::readAll(path);
  int calls = 0;
  tracks->onCall = [&] {
    ++calls;
    EXPECT_EQ(testing::readAll(path), before) << "nothing is written before Apply has checked everything";
  };
  model().apply();
  tracks->onCall = nullptr;
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_GE(calls, 2) << "the motor's save, the reload and the final save";
  EXPECT_NE(testing::readAll(path), before);
  TrackStats t = storedTrack("Oval One");
  EXPECT_FLOAT_EQ(t.trackVoltage, static_cast<float>(roundPlaces(model().dataVoltage(), 2)));
  EXPECT_GT(t.tireSpin, 0.0f) << "voltage, motor and tire spin in the one write";
}

TEST_F(OvalGearingTest, AnApplyBesideAnotherProgramsChangeKeepsItOrWritesNothing) {
  setUpTrack();
  const fs::path path = trackFilePath(folder);
  // Another program adds a track while Apply works: both changes stand.
  tracks->onBegin = [&] { loadTrack(path, "Oval Nine"); };
  model().apply();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(storedTrack("Oval Nine").trackLength, 0);
  EXPECT_FLOAT_EQ(storedTrack("Oval One").trackVoltage,
                  static_cast<float>(roundPlaces(model().dataVoltage(), 2)));

  // Another program rewrites the file so the track moved: Apply writes
  // nothing and puts the window and the data voltage back.
  setUpTrack("12");
  const GearingForm shown = model().form();
  const double voltage = model().dataVoltage();
  const auto setting = store.GetValue(setting_names::kDataVoltageSetting);
  std::vector<uint8_t> theirs;
  tracks->onBegin = [&] {
    std::vector<uint8_t> bytes = testing::readAll(path.string());
    std::vector<uint8_t> first(bytes.begin(), bytes.begin() + kTrackStatsSize);
    bytes.erase(bytes.begin(), bytes.begin() + kTrackStatsSize);
    bytes.insert(bytes.end(), first.begin(), first.end());  // "Oval One" is now the last record
    testing::writeAll(path.string(), bytes);
    theirs = bytes;
  };
  model().apply();
  tracks->onBegin = nullptr;
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].text.find("changed by another program"), std::string::npos)
      << dialogs.messages()[0].text;
  EXPECT_EQ(testing::readAll(path.string()), theirs) << "the other program's change stands";
  EXPECT_EQ(model().form().trackVoltage, shown.trackVoltage);
  EXPECT_EQ(model().form().associatedMotor, shown.associatedMotor);
  EXPECT_EQ(model().form().tireSpinCaption, shown.tireSpinCaption);
  EXPECT_DOUBLE_EQ(model().dataVoltage(), voltage);
  EXPECT_EQ(store.GetValue(setting_names::kDataVoltageSetting), setting) << "the data voltage is not saved";
}

TEST_F(OvalGearingTest, ApplyMessagesAndWhatTheyLeave) {
  // No amp draw yet.
  {
    auto& m = model();
    m.open("Oval One", "Stock motor A", 1);
    m.setAssociatedMotor();
    dialogs.calls.clear();
    m.apply();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Quorvel SoftWare");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        "You must first assign a motor to this track \nwith the 'Set' button near the top of this window.");
  }
  struct Case {
    const char* pinion;
    const char* text;
  } cases[] = {
      {"5", "The settings are out of range.\r\rCan't compute!"},           // too short even at 7.25 V
      {"60", "The settings are out of voltage range.\r\rCan't compute!"},  // not reached down to 3 V
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.pinion);
    setUpTrack(k.pinion);
    double before = model().dataVoltage();
    TrackStats stored = storedTrack("Oval One");
    model().apply();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, k.text);
    EXPECT_EQ(dialogs.messages()[0].title, "Quorvel SoftWare");
    // The voltage the frame had is put back; nothing was saved.
    EXPECT_DOUBLE_EQ(model().dataVoltage(), before);
    EXPECT_EQ(storedTrack("Oval One"), stored);
  }
}

TEST_F(OvalGearingTest, AlternateGearsNeedsAComputedRatio) {
  auto& m = model();
  m.open("Oval One", "Stock motor A", 1);
  EXPECT_FALSE(m.alternateGears());  // still "Calc'ed"
  EXPECT_TRUE(dialogs.messages().empty());
  setUpTrack();
  auto table = m.alternateGears();
  ASSERT_TRUE(table);
  EXPECT_FALSE(table->empty());
  // A quarter of the laps needs a ratio near 36, beyond every spur/pinion pair.
  ASSERT_TRUE(m.editTrackEntry(TrackEntry::Laps, "10"));
  m.changeTires();
  EXPECT_GT(readNumber(m.form().actualGearRatio), 13);
  EXPECT_FALSE(m.alternateGears());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "No other gear combinations were found");
  EXPECT_EQ(dialogs.messages()[0].title, "The Rotalyx Machine II");
  EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
}

}  // namespace
}  // namespace rotalyx
