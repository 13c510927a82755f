#pragma once
// The export command of the recall list: propose a name, make sure the
// transfer folder is there, ask for the file, write the selected record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/dialogs.h"

namespace rotalyx {

struct ExportOutcome {
  bool written = false;
  std::string path;  // the file written
};

// selectedLine: the text of the selected list line (empty when none);
// selectedRecord: its record number, nullopt when no line is selected. As
// the list has always done, the dialog comes first and the no-selection
// message after it. A name not ending in ".dyx" gets it; when that names
// an existing file the dialog did not confirm, the user is asked first (No
// the default). A file error is shown (critical icon) rather than ending the
// command silently.
ExportOutcome RunExportCommand(Dialogs& dialogs, const std::string& programFolder,
                               const std::string& dataSetsPath, std::string_view selectedLine,
                               std::optional<int32_t> selectedRecord);

}  // namespace rotalyx
