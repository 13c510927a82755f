// A data set saved from the save frame is edited on the Files tab: its note's
// line breaks are stored as CR LF from both places and counted the same way,
// and both places refuse the same track names.
#include <gtest/gtest.h>

#include <string>

#include "analysis/save_frame.h"
#include "base/numeric.h"
#include "files/edit_texts.h"
#include "files/files_fixture.h"
#include "files/files_tab_model.h"
#include "store/data_set_load.h"

namespace rotalyx {
namespace {

// A run the save frame can keep: coefficients and a current curve.
TestArrays AnyRun() {
  TestArrays a;
  a.liveRun = true;
  a.flywheelFactor = kAluminumFlywheel;
  a.rpmCoefficients[2] = 9000.0f;
  for (int i = 1; i <= 76; ++i) a.ampsCurveRef[i] = 40.0f - 0.4f * static_cast<float>(i);
  return a;
}

// `lines` lines of `width` characters, joined by "\n" as a text box gives them.
std::string Note(int lines, int width) {
  std::string note;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) note += '\n';
    note += std::string(static_cast<std::size_t>(width), static_cast<char>('a' + i));
  }
  return note;
}

TEST(SavedNoteEdit, ANoteWithLineBreaksSavedFromTheFrameIsEditedTwice) {
  const struct {
    const char* name;
    std::string typed;
    std::size_t storedBytes;  // what the record's field holds (CR LF = 2)
    bool cutWhileTyping;
  } cases[] = {
      {"short note", "first line\nsecond line", 23, false},
      {"at the frame's limit", Note(10, 103) + "zz", 1050, false},  // 1032 letters + 9 breaks of two
      // 1050 characters with nine breaks would take 1059 bytes: the frame
      // cuts to the 1050 it allows, so the editor's 1058 always hold it.
      {"1050 characters, nine breaks", Note(10, 103) + std::string(11, 'z'), 1050, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FilesWorld w;
    SaveFrameModel frame(w.dialogs, w.path);
    frame.open({"", "MOTOR TEST", ""});
    frame.typeTrackName("Oval");
    frame.typeLongDescription(c.typed);
    EXPECT_EQ(!w.dialogs.messages().empty(), c.cutWhileTyping);
    ASSERT_TRUE(frame.save(AnyRun(), {"12/24/2026", "9:41 AM"}).saved);

    const DataSetRecord saved = ReadDataSet(w.path, 1);
    const std::string stored = trimSpaces(saved.longDescriptionText());
    EXPECT_EQ(stored.size(), c.storedBytes);
    EXPECT_EQ(stored, toStoredLineBreaks(frame.longText()));
    EXPECT_EQ(stored.find("\n\n"), std::string::npos);
    std::size_t bare = 0;  // LF without its CR
    for (std::size_t i = 0; i < stored.size(); ++i)
      if (stored[i] == '\n' && (i == 0 || stored[i - 1] != '\r')) ++bare;
    EXPECT_EQ(bare, 0u);

    // Edited on the Files tab: only the track name changes, saved in place,
    // then again as a new copy; the note comes back whole each time.
    w.dialogs.calls.clear();
    FilesTabModel files(w.state, w.now);
    for (const char* track : {"Ring", "Carpet"}) {
      files.openRecall();
      files.selectRow(0);
      files.startEdit();
      EXPECT_EQ(files.longText(), frame.longText());
      files.typeTrackName(track);
      if (std::string(track) == "Ring")
        files.saveEdit();
      else
        files.makeNewRecord();
      EXPECT_TRUE(w.dialogs.messages().empty()) << track << ": " << w.dialogs.messages()[0].text;
      EXPECT_EQ(files.screen(), FilesScreen::Recall) << track;
    }
    ASSERT_EQ(DataSetCount(w.path), 2);
    for (int32_t n : {1, 2}) {
      EXPECT_EQ(trimSpaces(ReadDataSet(w.path, n).longDescriptionText()), stored) << n;
      EXPECT_EQ(CleanTrackName(ReadDataSet(w.path, n).trackNameText()), n == 1 ? "Ring" : "Carpet");
    }
  }
}

// One rule for track names in both places (and so in rotalyx-data save and
// edit, which use them): reserved and blank names are refused, with the same
// message; anything else is kept, trimmed.
TEST(SavedNoteEdit, BlankAndReservedTrackNamesAreRefusedInBothPlaces) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"", true},
               {"   ", true},
               {"All Tracks", true},
               {" All Tracks ", true},
               {"New Track Name", true},
               {"Oval", false},
               {"  Short Track ", false},
               {"all tracks", false}};
  const FixedDateTimeTexts now{"12/24/2026", "9:41 AM"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    const std::optional<Message> frame = TrackNameRefusal(c.name);
    const EditCheck edit = ValidateEditedRecord({c.name, "short", "long"}, now);
    EXPECT_EQ(frame.has_value(), c.refused);
    EXPECT_EQ(edit.refusal.has_value(), c.refused);
    if (frame && edit.refusal) {
      EXPECT_EQ(frame->text, edit.refusal->text);
      EXPECT_EQ(frame->title, edit.refusal->title);
      EXPECT_EQ(frame->text, "Please select a Track Name or enter a new one.");
    }
  }

  // On the Files tab a blank name keeps the editor open and writes nothing.
  testing::FilesWorld w;
  w.add("Oval", "one");
  const std::vector<uint8_t> before = testing::readAll(w.path);
  FilesTabModel files(w.state, w.now);
  files.openRecall();
  files.startEdit();
  files.typeTrackName("  ");
  files.saveEdit();
  EXPECT_EQ(files.screen(), FilesScreen::Edit);
  EXPECT_EQ(testing::readAll(w.path), before);
}

}  // namespace
}  // namespace rotalyx
