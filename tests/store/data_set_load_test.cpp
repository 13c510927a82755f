// LoadDataSet, building a record from a run, and the list readers.
#include "store/data_set_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "store/data_set_edit.h"
#include "store/data_set_lists.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using testing::readAll;
using testing::TempFolder;

DataSetRecord sampleRecord(int16_t flywheel) {
  DataSetRecord r;
  r.flywheelType = flywheel;
  for (int k = 1; k <= 7; ++k) r.rpmCoefficients[k] = 100.0f * static_cast<float>(k);
  r.referenceNumber = 77;
  r.setTrackName("  Oval 1 ");
  r.setShortDescription("  Short one  ");
  r.setNoticeText("notice");
  r.setLongDescription("  Long one\r\nsecond line  ");
  for (int i = 1; i <= 76; ++i) r.ampsCurve[i] = 20.0f - 0.1f * static_cast<float>(i);
  return r;
}

TEST(LoadDataSet, FillsTheArraysAndTextsFromTheRecord) {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  AppendDataSet(path, sampleRecord(1));
  AppendDataSet(path, sampleRecord(7));

  TestArrays arrays;
  arrays.liveRun = true;
  arrays.ampsCurve[0] = 3.0f;  // index 0 is not stored and stays
  CurrentDataSetTexts texts;
  ASSERT_TRUE(LoadDataSet(path, 1, arrays, texts));
  EXPECT_FALSE(arrays.liveRun);
  EXPECT_EQ(arrays.flywheelFactor, kSteelFlywheel);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(arrays.rpmCoefficients[k], 100.0f * static_cast<float>(k));
  for (int i = 1; i <= 76; ++i) EXPECT_EQ(arrays.ampsCurve[i], 20.0f - 0.1f * static_cast<float>(i));
  EXPECT_EQ(arrays.ampsCurve[0], 3.0f);
  EXPECT_EQ(texts.currentTrackName, "Oval 1");
  EXPECT_EQ(texts.currentShortDescription, "Short one");
  EXPECT_EQ(texts.currentLongDescription, "Long one\r\nsecond line");

  ASSERT_TRUE(LoadDataSet(path, 2, arrays, texts));
  EXPECT_EQ(arrays.flywheelFactor, kAluminumFlywheel);
}

TEST(LoadDataSet, TrackNameIsTrimmedThenCutAtTheFirstNul) {
  DataSetRecord r;
  const char raw[] = "  Ring \0junk";
  std::copy(raw, raw + sizeof raw - 1, r.trackName.begin());
  std::fill(r.trackName.begin() + (sizeof raw - 1), r.trackName.end(), ' ');
  TestArrays arrays;
  CurrentDataSetTexts texts;
  LoadDataSet(r, arrays, texts);
  EXPECT_EQ(texts.currentTrackName, "Ring ");  // no second trim, as loads have always done
  EXPECT_EQ(CleanTrackName(r.trackNameText()), "Ring");
}

TEST(LoadDataSet, NumbersThatAreNotFiniteLoadAsZero) {
  DataSetRecord r = sampleRecord(0);
  r.rpmCoefficients[2] = std::numeric_limits<float>::quiet_NaN();
  r.rpmCoefficients[3] = -std::numeric_limits<float>::infinity();
  r.ampsCurve[10] = std::numeric_limits<float>::infinity();
  TestArrays arrays;
  CurrentDataSetTexts texts;
  LoadDataSet(r, arrays, texts);
  EXPECT_EQ(arrays.rpmCoefficients[1], 100.0f);
  EXPECT_EQ(arrays.rpmCoefficients[2], 0.0f);
  EXPECT_EQ(arrays.rpmCoefficients[3], 0.0f);
  EXPECT_EQ(arrays.ampsCurve[10], 0.0f);
  EXPECT_EQ(arrays.ampsCurve[11], r.ampsCurve[11]);
}

TEST(LoadCheckedDataSet, ADamagedRecordIsRefusedByNumberAndChangesNothing) {
  TempFolder folder;
  const std::string path = folder.file("allData.abc");
  AppendDataSet(path, sampleRecord(0));
  DataSetRecord bad = sampleRecord(1);
  bad.ampsCurve[76] = std::numeric_limits<float>::quiet_NaN();
  AppendDataSet(path, bad);
  TestArrays arrays;
  arrays.rpmCoefficients[1] = 42;
  CurrentDataSetTexts texts;
  texts.currentShortDescription = "before";
  try {
    LoadCheckedDataSet(path, 2, arrays, texts);
    FAIL() << "a damaged record loaded";
  } catch (const DamagedDataSetError& e) {
    EXPECT_EQ(e.record(), 2);
    EXPECT_NE(
        std::string(e.what()).find("Record 2 of " + path + " is damaged: its amps curve point 76 (nan)"),
        std::string::npos)
        << e.what();
  }
  EXPECT_EQ(arrays.rpmCoefficients[1], 42.0f);
  EXPECT_EQ(texts.currentShortDescription, "before");
  EXPECT_TRUE(LoadCheckedDataSet(path, 1, arrays, texts));
  EXPECT_EQ(arrays.rpmCoefficients[1], 100.0f);
  EXPECT_FALSE(FirstNonFiniteNumber(sampleRecord(0)));
}

TEST(LoadDataSet, AnEmptyFileLeavesArraysAndTextsAsTheyWere) {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  TestArrays arrays;
  arrays.liveRun = true;
  arrays.rpmCoefficients[1] = 5;
  arrays.flywheelFactor = kSteelFlywheel;
  CurrentDataSetTexts texts{"t", "s", "l"};
  EXPECT_FALSE(LoadDataSet(path, 1, arrays, texts));
  EXPECT_FALSE(arrays.liveRun);
  EXPECT_EQ(arrays.rpmCoefficients[1], 5);
  EXPECT_EQ(arrays.flywheelFactor, kSteelFlywheel);
  EXPECT_EQ(texts.currentShortDescription, "s");
}

TEST(SaveRunDataSet, BuildsTheRecordFromTheRunAndNumbersIt) {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  DataSetRecord old = sampleRecord(0);
  old.referenceNumber = 41;
  AppendDataSet(path, old);

  TestArrays run;
  for (int k = 1; k <= 6; ++k) run.rpmCoefficients[k] = 3.5f * static_cast<float>(k);
  for (int i = 1; i <= 76; ++i) {
    run.ampsCurveRef[i] = 10.0f + static_cast<float>(i);
    run.ampsCurve[i] = 99.0f;  // the scaled curve is not what is kept
  }
  CurrentDataSetTexts texts{"  Short Track  ", "My test", "Notes"};
  SavedDataSet saved = SaveRunDataSet(path, run, texts, /*aluminumFlywheel=*/false);
  EXPECT_EQ(saved.recordNumber, 2);
  EXPECT_EQ(saved.referenceNumber, 42.0f);

  DataSetRecord r = ReadDataSet(path, 2);
  EXPECT_EQ(r.flywheelType, 1);
  EXPECT_EQ(r.referenceNumber, 42.0f);
  EXPECT_EQ(r.rpmCoefficients[6], 21.0f);
  EXPECT_EQ(r.rpmCoefficients[7], 0.0f);
  EXPECT_EQ(r.trackNameText(), "Short Track" + std::string(21, ' '));
  EXPECT_EQ(r.shortDescriptionText(), "My test" + std::string(113, ' '));
  EXPECT_EQ(trimSpaces(r.noticeTextText()), store_text::kMainNoticeText);
  EXPECT_EQ(r.ampsCurve[1], 11.0f);
  EXPECT_EQ(r.ampsCurve[76], 86.0f);
  EXPECT_EQ(BuildRunRecord(run, texts, true, 1).flywheelType, 0);
}

class DataSetListsTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  void add(const std::string& track, const std::string& text) {
    DataSetRecord r;
    std::copy(track.begin(), track.end(), r.trackName.begin());
    std::fill(r.trackName.begin() + static_cast<long>(track.size()), r.trackName.end(), ' ');
    r.setShortDescription(text);
    AppendDataSet(path, r);
  }
};

TEST_F(DataSetListsTest, ListsNewestFirstAndFiltersOnTheCleanedStoredName) {
  add("Oval", "one");
  add("Ring", "two");
  add("", "three");
  add(std::string("Oval\0old", 8), "four");  // from an old DOS file
  add("Oval  ", "five");

  EXPECT_EQ(DataSetTrackNames(path), (std::vector<std::string>{"Oval", "Ring"}));

  auto all = FilterDataSetLines(path, store_text::kAllTracks);
  ASSERT_EQ(all.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)].recordNumber, 5 - i);
  EXPECT_EQ(all[0].shortDescription, "five" + std::string(116, ' '));

  auto oval = FilterDataSetLines(path, "Oval");
  ASSERT_EQ(oval.size(), 3u);  // the old file's name, cut at its NUL, is "Oval" too
  EXPECT_EQ(oval[0].recordNumber, 5);
  EXPECT_EQ(oval[1].recordNumber, 4);
  EXPECT_EQ(oval[2].recordNumber, 1);
  EXPECT_TRUE(FilterDataSetLines(path, "Nowhere").empty());

  // The one-pass read the list opens with: the same names, the same lines
  // in file order.
  DataSetListContents contents = ReadDataSetListContents(path, "Oval");
  EXPECT_EQ(contents.trackNames, (std::vector<std::string>{"Oval", "Ring"}));
  ASSERT_EQ(contents.lines.size(), 3u);
  EXPECT_EQ(contents.lines[0].recordNumber, 1);
  EXPECT_EQ(contents.lines[1].recordNumber, 4);
  EXPECT_EQ(contents.lines[2].recordNumber, 5);
  EXPECT_EQ(contents.lines[1].shortDescription, "four");  // without its padding
  EXPECT_EQ(ReadDataSetListContents(path, store_text::kAllTracks).lines.size(), 5u);
}

TEST_F(DataSetListsTest, LinesOfDifferentLengthsKeepTheirOwnText) {
  add("Oval", "Caf\xc3\xa9 motor");  // two UTF-8 bytes for one stored byte
  add("Oval", "plain");
  add("Oval", "\xc2\xbd turn");
  auto lines = FilterDataSetLines(path, store_text::kAllTracks);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].shortDescription, "\xc2\xbd turn" + std::string(114, ' '));
  EXPECT_EQ(lines[1].shortDescription, "plain" + std::string(115, ' '));
  EXPECT_EQ(lines[2].shortDescription, "Caf\xc3\xa9 motor" + std::string(110, ' '));
  EXPECT_EQ(lines[2].recordNumber, 1);
}

TEST_F(DataSetListsTest, AnEmptyFileListsNothing) {
  EXPECT_TRUE(DataSetTrackNames(path).empty());
  EXPECT_TRUE(FilterDataSetLines(path, store_text::kAllTracks).empty());
  DataSetListContents contents = ReadDataSetListContents(path, store_text::kAllTracks);
  EXPECT_TRUE(contents.trackNames.empty());
  EXPECT_TRUE(contents.lines.empty());
}

}  // namespace
}  // namespace rotalyx

namespace rotalyx {
namespace {

TEST(DataSetEdit, ReplacesTheTextsInPlaceOrAppendsAnEditedCopy) {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  for (int i = 1; i <= 3; ++i) {
    DataSetRecord r = sampleRecord(static_cast<int16_t>(i));
    r.referenceNumber = static_cast<float>(10 * i);
    AppendDataSet(path, r);
  }
  DataSetRecord before = ReadDataSet(path, 3);

  EXPECT_EQ(
      AppendEditedCopy(path, ReadRecordForEdit(path, 3), EditedTexts{"  New Track ", "copy", "copied notes"}),
      4);
  DataSetRecord copy = ReadDataSet(path, 4);
  EXPECT_EQ(ReadDataSet(path, 3), before);
  EXPECT_EQ(copy.referenceNumber, 30.0f);
  EXPECT_EQ(CleanTrackName(copy.trackNameText()), "New Track");
  EXPECT_EQ(copy.trackNameText().substr(0, 10), "New Track ");  // stored trimmed, then padded
  EXPECT_EQ(trimSpaces(copy.shortDescriptionText()), "copy");
  EXPECT_EQ(copy.ampsCurve, before.ampsCurve);
  EXPECT_EQ(copy.noticeText, before.noticeText);

  SaveEditedDataSet(path, ReadRecordForEdit(path, 2), EditedTexts{"Ring", "edited", "edited notes"});
  DataSetRecord second = ReadDataSet(path, 2);
  EXPECT_EQ(trimSpaces(second.longDescriptionText()), "edited notes");
  EXPECT_EQ(second.flywheelType, 2);
  EXPECT_EQ(second.referenceNumber, 20.0f);
  EXPECT_EQ(DataSetCount(path), 4);
  EXPECT_THROW(ReadRecordForEdit(path, 5), StoreError);
}

TEST(DataSetEdit, RefusesWhenTheRecordReadIsNoLongerThere) {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  for (int i = 1; i <= 3; ++i) {
    DataSetRecord r = sampleRecord(static_cast<int16_t>(i));
    r.referenceNumber = static_cast<float>(10 * i);
    r.setTrackName("Track " + std::to_string(i));
    AppendDataSet(path, r);
  }
  const RecordAsRead second = ReadRecordForEdit(path, 2);
  const RecordAsRead third = ReadRecordForEdit(path, 3);
  DeleteDataSet(path, 1);  // another program's delete: record 2 is now the third data set
  const std::vector<uint8_t> before = readAll(path);
  EXPECT_THROW(SaveEditedDataSet(path, second, EditedTexts{"Other", "s", "l"}), StoreError);
  EXPECT_THROW(AppendEditedCopy(path, second, EditedTexts{"Other", "s", "l"}), StoreError);
  EXPECT_THROW(SaveEditedDataSet(path, third, EditedTexts{"Other", "s", "l"}), StoreError);  // past the end
  EXPECT_EQ(readAll(path), before) << "a refused edit writes nothing";

  // An edit of the same record by someone else since: refused too.
  const RecordAsRead first = ReadRecordForEdit(path, 1);
  SaveEditedDataSet(path, first, EditedTexts{"Mine", "s", "l"});
  EXPECT_THROW(SaveEditedDataSet(path, first, EditedTexts{"Yours", "s", "l"}), StoreError);
  EXPECT_EQ(CleanTrackName(ReadDataSet(path, 1).trackNameText()), "Mine");
}

}  // namespace
}  // namespace rotalyx
