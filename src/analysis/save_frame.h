#pragma once
// The save frame of the analysis window without the window: the track list,
// the reference number, the typing limits, the default texts and the append
// of the run as a new data set. The rules are shared with the command line's
// save (CheckSaveTexts, SaveTextsWithDefaults).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "calc/test_arrays.h"
#include "store/data_set_load.h"

namespace rotalyx {

// The system's short date and time, apart (the default short description
// puts " at " between them; the page header " - ").
struct DateTimeText {
  std::string date;
  std::string time;
};

// Now as "MM/DD/YYYY" and "h:mm:ss AM" (for tools without the system's own
// formats; the window uses the system's short formats).
DateTimeText CurrentDateAndTime();

// A text cut to `limit` characters (code points), and whether it was cut.
bool CutToCharacters(std::string& text, int limit);

// Why a track name cannot be saved ("New Track Name", "All Tracks" or a
// blank name), as the message to show; nothing when it can.
std::optional<Message> TrackNameRefusal(const std::string& trackText);
// Texts over the frame's limits (track name 32 characters; short 120 and
// long 1050 stored bytes, a line break counting the two of its CR LF, as in
// the Files tab's editor) as the message the frame shows while typing;
// nothing when all fit.
std::optional<Message> TextLimitRefusal(const std::string& track, const std::string& shortText,
                                        const std::string& longText);
// The texts a save stores: the track name trimmed, an empty short description
// "This data was saved on <date> at <time>", an empty long one "No information
// was entered for this test.".
CurrentDataSetTexts SaveTextsWithDefaults(const std::string& track, const std::string& shortText,
                                          const std::string& longText, const DateTimeText& now);
// Flywheel stored with a run: from the run's own flywheel factor.
inline bool RunUsedAluminumFlywheel(const TestArrays& arrays) { return arrays.flywheelFactor < 600; }

struct SaveFrameResult {
  bool saved = false;
  int32_t recordNumber = 0;
  float referenceNumber = 0;
};

class SaveFrameModel {
 public:
  SaveFrameModel(Dialogs& dialogs, std::string dataSetsPath)
      : dialogs_(dialogs), path_(std::move(dataSetsPath)) {}

  // Opening: the track list from the data sets file (FillSaveTrackNames), the
  // track text (the current track name, or "New Track Name"), the two
  // descriptions and the next reference number with its leading space.
  void open(const CurrentDataSetTexts& texts);

  // Typing (every change). Each cuts what is over its limit, with its
  // message; the short description's Enter moves on to the long one.
  void typeTrackName(const std::string& text);
  void typeShortDescription(const std::string& text);
  void typeLongDescription(const std::string& text);

  // cmdSave: refuses an unusable track name (nothing written, the frame stays
  // open); fills empty descriptions with their defaults; appends the run. A
  // failed append shows the store's error and keeps the frame open with the
  // typed texts.
  SaveFrameResult save(const TestArrays& arrays, const DateTimeText& now);

  const std::vector<std::string>& trackNames() const { return trackNames_; }
  const std::string& trackText() const { return track_; }
  const std::string& referenceText() const { return reference_; }
  const std::string& shortText() const { return short_; }
  const std::string& longText() const { return long_; }
  // The texts the last save stored.
  const CurrentDataSetTexts& savedTexts() const { return saved_; }
  // Set when Enter in the short description asks for the long one.
  bool takeFocusToLong() {
    bool f = focusLong_;
    focusLong_ = false;
    return f;
  }

 private:
  Dialogs& dialogs_;
  std::string path_;
  std::vector<std::string> trackNames_;
  std::string track_, reference_, short_, long_;
  CurrentDataSetTexts saved_;
  bool focusLong_ = false;
};

}  // namespace rotalyx
