#include "gearing/oval_gearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "base/numeric.h"
#include "gearing/gearing_calc.h"
#include "gearing/gearing_messages.h"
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

TEST_F(OvalGearingTest, AMotorNoMotorMadeIsRefusedWhenPickedAndNeitherGearedSetNorApplied) {
  // Each under the track's motor's own description, so the track's entries
  // open for it as they would for a re-saved copy of that motor.
  const auto impossible = testing::impossibleRecords();
  for (testing::ImpossibleRecord c : impossible) {
    c.record.setShortDescription("Stock motor A");
    c.record.setTrackName("Oval One");
    AppendDataSet(dataPath, c.record);  // records 4 to 7
  }
  setUpTrack();
  auto& m = model();
  ASSERT_NE(m.form().suggestedPinion, "Calc'ed");
  const std::string trackPath = trackFilePath(folder).string();
  const std::vector<uint8_t> trackBytes = testing::readAll(trackPath);
  auto indexOf = [&](int32_t record) {
    const auto& r = m.form().recordNumbers;
    return static_cast<int>(std::find(r.begin(), r.end(), record) - r.begin());
  };
  for (std::size_t k = 0; k < impossible.size(); ++k) {
    SCOPED_TRACE(impossible[k].what);
    const int32_t record = 4 + static_cast<int32_t>(k);
    dialogs.calls.clear();
    m.selectMotor(indexOf(record));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageRequest refusal = dialogs.messages()[0];
    EXPECT_EQ(refusal.title, "Quorvel SoftWare");
    EXPECT_EQ(refusal.icon, MessageIcon::Critical);
    EXPECT_NE(refusal.text.find("Record " + std::to_string(record) + " of " + dataPath), std::string::npos)
        << refusal.text;
    EXPECT_NE(refusal.text.find(impossible[k].reason), std::string::npos) << refusal.text;
    // Nothing of this motor or of the one shown before is shown as a result.
    for (const std::string* box : {&m.form().possibleRpm, &m.form().testedRpm, &m.form().suggestedPinion,
                                   &m.form().actualMph, &m.form().neededGearRatio})
      EXPECT_EQ(*box, "Calc'ed");
    ASSERT_TRUE(m.associatedMotorShown());
    ASSERT_TRUE(m.editTrackEntry(TrackEntry::Pinion, "12"));
    for (auto action : {&OvalGearingModel::apply, &OvalGearingModel::setAssociatedMotor}) {
      dialogs.calls.clear();
      (m.*action)();
      ASSERT_EQ(dialogs.messages().size(), 1u);
      EXPECT_EQ(dialogs.messages()[0].text, refusal.text);
    }
    EXPECT_EQ(testing::readAll(trackPath), trackBytes) << "nothing written for a refused motor";
  }
  dialogs.calls.clear();
  m.selectMotor(indexOf(1));  // the sound motor computes again
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_NE(m.form().suggestedPinion, "Calc'ed");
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

// A typed name is taken with Enter or by leaving the box: another track is
// selected at once, a new one made with the defaults and shown; the track in
// use or an empty box selects nothing and keeps unsaved edits.
TEST_F(OvalGearingTest, ATypedTrackNameIsTakenAtOnce) {
  const std::string forty = "A track name of exactly forty chars.....";
  struct Case {
    std::string typed;
    std::string shown;  // the track in use afterwards
    bool created;       // a record was added
    bool reloaded;      // the unsaved edit of laps is gone
  } cases[] = {
      {"  Brand new oval ", "Brand new oval", true, true},
      {forty, forty.substr(0, 32), true, true},
      {"Oval One", "Oval One", false, false},
      {"  Oval One   ", "Oval One", false, false},
      {"   ", "Oval One", false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("'" + k.typed + "'");
    setUpTrack();
    auto& m = model();
    const GearingForm& f = m.form();
    ASSERT_TRUE(m.editTrackEntry(TrackEntry::Laps, "41"));
    const std::size_t before = readAllTracks(trackFilePath(folder)).size();
    m.typeTrackName(k.typed);
    m.commitTrackName(k.typed);
    EXPECT_EQ(f.currentTrackName, k.shown);
    EXPECT_EQ(f.trackNameText, k.shown);
    EXPECT_EQ(readAllTracks(trackFilePath(folder)).size(), before + (k.created ? 1 : 0));
    EXPECT_EQ(f.laps, k.reloaded ? "0" : "41");
    if (k.created) {
      // The defaults are in the boxes, the entries wait for a motor.
      const TrackView d = showTrack(defaultTrackStats(k.shown));
      EXPECT_EQ(f.pinion, d.pinion);
      EXPECT_EQ(f.spur, d.spur);
      EXPECT_EQ(f.trackLength, d.trackLength);
      EXPECT_EQ(f.runTime, d.runTime);
      EXPECT_EQ(f.pinion, "10");
      EXPECT_EQ(f.spur, "100");
      EXPECT_EQ(storedTrack(k.shown), defaultTrackStats(k.shown));
      EXPECT_TRUE(f.isLocked(TrackEntry::TrackLength));
      EXPECT_EQ(f.lockNote, gearing_text::kLockNoAssociation);
    }
    EXPECT_TRUE(dialogs.messages().empty());
  }
}

// The first Set (or Save) on a track as it was created is not refused; once
// something was entered, the entries are checked as always.
TEST_F(OvalGearingTest, TheFirstSetOnANewTracksDefaultsIsNotRefused) {
  struct Case {
    const char* what;
    bool typeLengthFirst;  // after a first Set, type a length and Save
    bool saveInsteadOfSet;
    bool typedNotTaken;    // the name is saved without Enter
    const char* openedOn;  // the analysis window's track: none leaves the boxes empty
  } cases[] = {
      {"Set", false, false, false, "Oval One"},
      {"Save", false, true, false, "Oval One"},
      {"Save of a name not taken yet", false, true, true, "Oval One"},
      {"Save of a name not taken yet, no track before", false, true, true, ""},
      {"a length typed, the rest left", true, false, false, "Oval One"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto& m = model();
    m.open(k.openedOn, "Stock motor A", 1);
    dialogs.calls.clear();
    const std::string name = std::string("New oval ") + std::to_string(&k - cases);
    m.typeTrackName(name);
    if (!k.typedNotTaken) m.commitTrackName(name);
    if (k.saveInsteadOfSet)
      m.saveTrackSettings();
    else
      m.setAssociatedMotor();
    const GearingForm& f = m.form();
    EXPECT_EQ(f.currentTrackName, name);
    EXPECT_TRUE(dialogs.messages().empty());
    for (Rgb c : f.entryColours) EXPECT_EQ(c, kWindowText);
    EXPECT_EQ(f.pinion, "10");  // the defaults are in the boxes
    EXPECT_EQ(f.trackLength, "0");
    TrackStats expected = defaultTrackStats(name);
    if (!k.saveInsteadOfSet) {
      expected.associatedMotor = storedTrack(name).associatedMotor;
      EXPECT_EQ(trimSpaces(expected.associatedMotor), "Stock motor A");
      EXPECT_FALSE(f.isLocked(TrackEntry::Laps));  // Set opened the entries
      EXPECT_EQ(f.lockNote, gearing_text::kEntriesOpen);
    }
    TrackStats stored = storedTrack(name);
    stored.tireSpin = expected.tireSpin;  // the captions the frame shows, not checked here
    stored.wattsPerInch = expected.wattsPerInch;
    stored.batteryCode = expected.batteryCode;
    EXPECT_EQ(stored, expected);
    if (!k.typeLengthFirst) continue;
    ASSERT_TRUE(m.editTrackEntry(TrackEntry::TrackLength, "150"));
    m.saveTrackSettings();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Quorvel SoftWare - Woops!");
    EXPECT_EQ(f.entryColours[static_cast<int>(TrackEntry::TrackLength)], kWindowText);
    EXPECT_EQ(f.entryColours[static_cast<int>(TrackEntry::Laps)], kWarningRed);
    EXPECT_EQ(storedTrack(name).trackLength, 150);
  }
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

// Alternate Gears says why it shows nothing, in the style of its "none found" message.
TEST_F(OvalGearingTest, AlternateGearsSaysWhyItShowsNothing) {
  struct Case {
    const char* what;
    const char* laps;   // nullptr: the frame only opened, nothing computed
    const char* ratio;  // typed afterwards, not recomputed
    const char* message;
  } cases[] = {
      {"not calculated yet", nullptr, nullptr, gearing_text::kNoGearRatioYet},
      {"transmission ratio 0", "40", "0", gearing_text::kNoTransmissionRatio},
      // A quarter of the laps needs a ratio near 36, beyond every spur/pinion pair.
      {"no pair near the ratio", "10", nullptr, "No other gear combinations were found"},
      {"a table", "40", nullptr, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto& m = model();
    if (k.laps) {
      setUpTrack();
      ASSERT_TRUE(m.editTrackEntry(TrackEntry::Laps, k.laps));
      m.changeTires();
      if (k.ratio) {
        ASSERT_TRUE(m.editTrackEntry(TrackEntry::TransRatio, k.ratio));
      }
    } else {
      m.open("Oval One", "Stock motor A", 1);
      ASSERT_EQ(m.form().actualGearRatio, "Calc'ed");
    }
    dialogs.calls.clear();
    auto table = m.alternateGears();
    if (!k.message) {
      ASSERT_TRUE(table);
      EXPECT_FALSE(table->empty());
      EXPECT_TRUE(dialogs.messages().empty());
      continue;
    }
    EXPECT_FALSE(table);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, k.message);
    EXPECT_EQ(dialogs.messages()[0].title, "The Rotalyx Machine II");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
  }
}

// The motor list cuts a long description to its width; a cut that ends just
// after a space used to be associated with the space, and the reload (which
// trims) then never matched again: the entries stayed locked for good.
TEST_F(OvalGearingTest, ACutDescriptionEndingInASpaceStaysTheTracksMotor) {
  struct Case {
    const char* description;
    double listWidth;  // 100 twips a character, less 100 twips
    const char* listed;
  } cases[] = {
      {"Stock motor A", 700, "Stock"},       // cut "Stock "
      {"Two  spaces here", 600, "Two"},      // cut "Two  "
      {"Stock motor A", 1000, "Stock mot"},  // no space at the cut
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.listed);
    testing::TempFolder other;
    dataPath = other.file("allData.abc");
    folder = other.path();
    AppendDataSet(dataPath, testing::motorRecord("Oval One", k.description));
    for (int pass = 0; pass < 2; ++pass) {  // Set, then a fresh frame that reloads it
      model_.reset();
      auto& m = model();
      m.textWidth = [](std::string_view t) { return 100.0 * static_cast<double>(t.size()); };
      m.shortDescListWidth = k.listWidth;
      m.open("Oval One", k.description, 1);
      const GearingForm& f = m.form();
      EXPECT_EQ(f.shortDescs, std::vector<std::string>{k.listed});
      if (pass == 0) {
        EXPECT_TRUE(f.isLocked(TrackEntry::Laps));
        m.setAssociatedMotor();
        EXPECT_EQ(f.associatedMotor, k.listed);
      }
      EXPECT_EQ(storedTrack("Oval One").lookupName(), "Oval One");
      EXPECT_EQ(trimSpaces(storedTrack("Oval One").associatedMotor), k.listed);
      EXPECT_EQ(f.associatedMotor, k.listed) << "pass " << pass;
      EXPECT_FALSE(f.isLocked(TrackEntry::Laps)) << "pass " << pass;
      EXPECT_TRUE(f.batteryEnabled);
      EXPECT_FALSE(f.associatedMotorUnlisted);
    }
  }
}

// A stored association that matches no listed motor is shown as such, and
// Set makes the motor shown the track's motor.
TEST_F(OvalGearingTest, AnAssociationMatchingNoListedMotorIsNamedAsSuch) {
  TrackStats t = testing::ovalOneTrack();
  t.associatedMotor = "A motor since deleted";
  TrackStatsBytes b = encodeTrackStats(t);
  std::ofstream(trackFilePath(folder), std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  auto& m = model();
  m.open("Oval One", "Stock motor A", 1);
  const GearingForm& f = m.form();
  EXPECT_TRUE(f.associatedMotorUnlisted);
  EXPECT_EQ(f.associatedMotor, "A motor since deleted");
  EXPECT_EQ(f.lockNote, std::string(gearing_text::kLockOtherMotorBefore) + "A motor since deleted" +
                            gearing_text::kLockUnlistedAfter);
  EXPECT_TRUE(f.isLocked(TrackEntry::Spur));
  m.setAssociatedMotor();
  EXPECT_FALSE(f.associatedMotorUnlisted);
  EXPECT_FALSE(f.isLocked(TrackEntry::Spur));
  EXPECT_EQ(f.lockNote, gearing_text::kEntriesOpen);
  m.selectMotor(1);  // Mod motor B: the track's motor is listed, so named without the note
  EXPECT_FALSE(f.associatedMotorUnlisted);
  EXPECT_EQ(f.lockNote, std::string(gearing_text::kLockOtherMotorBefore) + "Stock motor A" +
                            gearing_text::kLockOtherMotorAfter);
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace rotalyx
