#pragma once
// The Files tab's world for tests: a real data sets file in a temporary
// program folder, settings in memory, scripted dialogs, a recording window
// opener and a fixed date and time.

#include <memory>
#include <string>
#include <vector>

#include "files/date_time.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "state/window_opener.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/sample_motors.h"
#include "support/temp_folder.h"

namespace rotalyx::testing {

class RecordingOpener : public WindowOpener {
 public:
  void openMotorDataMenu() override { ++motorDataMenuOpened; }
  bool motorDataMenuOpen() const override { return motorDataMenuOpened > 0; }
  bool comparisonAvailable() const override { return comparison; }
  void openComparison(const std::vector<int32_t>& records) override { comparisons.push_back(records); }
  void closeAll() override {}

  int motorDataMenuOpened = 0;
  bool comparison = true;
  std::vector<std::vector<int32_t>> comparisons;
};

struct FilesWorld {
  TempFolder folder;
  std::string path = DataSetsPathFor(folder.path().string());
  MemorySettingsStore store;
  FakeDialogs dialogs;
  FileDataSetSource dataSets{path};
  DiskTrackFile trackFile{folder.path() / kTrackFileName};
  ProgramState state{store, dialogs, dataSets, trackFile, folder.path(), path};
  RecordingOpener opener;
  FixedDateTimeTexts now{"12/24/2026", "9:41 AM"};

  FilesWorld() { state.opener = &opener; }

  // Appends a data set with these texts (the track name's bytes as given, so
  // a NUL from an old file can be written) and a motor's curves, which
  // compute to figures a motor makes.
  int32_t add(const std::string& track, const std::string& shortText, const std::string& longText = "notes",
              float reference = 1) {
    DataSetRecord r = motorRecord("", "");
    std::copy(track.begin(), track.end(), r.trackName.begin());
    std::fill(r.trackName.begin() + static_cast<long>(track.size()), r.trackName.end(), ' ');
    r.setShortDescription(shortText);
    r.setLongDescription(longText);
    r.referenceNumber = reference;
    return AppendDataSet(path, r);
  }
  // Appends record r with this short description as it is otherwise.
  int32_t addRecord(DataSetRecord r, const std::string& shortText) {
    r.setTrackName("Oval");
    r.setShortDescription(shortText);
    return AppendDataSet(path, r);
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const MessageRequest& m : dialogs.messages()) out.push_back(m.text);
    return out;
  }
};

}  // namespace rotalyx::testing
