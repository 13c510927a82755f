#pragma once
// What the program's windows share for the whole run, in one plain object
// owned by the program's start-up and handed to every window: the test arrays
// and the texts of the current data set, the data sets file's path, the
// routing values, and the services every window reaches (settings, dialogs,
// the data set source and the track file). A window that must not disturb
// the current data set (the analysis window's own copy, the gearing frame,
// each compared set) keeps arrays of its own.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/data_location.h"
#include "base/dialogs.h"
#include "base/routing.h"
#include "calc/test_arrays.h"
#include "settings/settings.h"
#include "store/data_set_load.h"
#include "store/data_set_source.h"

namespace rotalyx {

class Output;     // analysis/output.h
class TrackFile;  // gearing/gearing_sources.h
class WindowOpener;

struct ProgramState {
  ProgramState(SettingsStore& settingsStore, Dialogs& dialogsIn, DataSetSource& dataSetsIn,
               TrackFile& trackFileIn, std::filesystem::path programFolderIn, std::string dataSetsPathIn)
      : programFolder(std::move(programFolderIn)),
        data{programFolder, true},
        dataSetsPath(std::move(dataSetsPathIn)),
        settings(settingsStore),
        dialogs(dialogsIn),
        dataSets(dataSetsIn),
        trackFile(trackFileIn) {}
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // The one test currently loaded (a run just made, or a recalled data set).
  TestArrays testArrays;
  CurrentDataSetTexts texts;
  // The record the current data set was recalled from; 0 for a live run.
  int32_t currentRecordNumber = 0;
  std::filesystem::path programFolder;
  // Where the data sets file, the track file and the transfer folder live:
  // the program folder, or the user's data folder when an installed program
  // may not write to its own (base/data_location.h).
  DataLocation data;
  std::string dataSetsPath;
  Routing routing;

  Settings settings;
  Dialogs& dialogs;
  DataSetSource& dataSets;
  TrackFile& trackFile;
  // Printing, PDF files and the clipboard; set by the program's start-up.
  Output* output = nullptr;
  // Set by the shell once its window opener exists; windows open others through it.
  WindowOpener* opener = nullptr;
};

}  // namespace rotalyx
