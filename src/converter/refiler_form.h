#pragma once
// What the converter window shows and does, without Qt: the captions, the
// "Selected Files Only" check, the track list, the counts and the file list
// of the chosen folder. The window only mirrors it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "converter/conversion.h"

namespace rotalyx {

class RefilerForm {
 public:
  // Start-up: the data sets file beside the converter's folder (see
  // ConverterDataFolder) is read, never created. A file that cannot be read
  // gives the message to show; the window still opens.
  explicit RefilerForm(const std::filesystem::path& converterFolder);
  std::optional<Message> startupProblem() const { return startupProblem_; }

  const std::string& dataSetsPath() const { return dataSetsPath_; }
  std::string dataFileCaption() const;  // "Data sets file: <path>"

  std::string command1Caption() const;  // "Create A New Data File" / "Add To Your Existing File"
  bool selectedFilesOnly() const { return selectedFilesOnly_; }
  void toggleSelectedFilesOnly() { selectedFilesOnly_ = !selectedFilesOnly_; }

  const std::vector<std::string>& tracks() const { return tracks_; }  // List1
  int32_t recordsOnFile() const { return recordsOnFile_; }            // lblFilesInMaster

  // The folder change: lists its ".dyn" and ".dyx" files in name order. A
  // folder that cannot be listed gives an empty list and the message.
  std::optional<Message> setFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<std::string>& files() const { return files_; }    // File1
  int filesFound() const { return static_cast<int>(files_.size()); }  // lblFilesFound

  // Command1: the pass over the file list, top to bottom; selected holds
  // the indexes of the highlighted entries.
  ConversionResult convert(const std::set<int>& selected, const std::string& date, const std::string& time);

  static Message helpMessage();

 private:
  std::string dataSetsPath_;
  std::optional<Message> startupProblem_;
  bool selectedFilesOnly_ = false;
  std::vector<std::string> tracks_;
  int32_t recordsOnFile_ = 0;
  std::filesystem::path folder_;
  std::vector<std::string> files_;
};

}  // namespace rotalyx
