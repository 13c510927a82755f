#pragma once
// The data store's own fixed texts, used exactly as they stand.

#include <string>
#include <string_view>

#include "base/product_texts.h"

namespace rotalyx::store_text {

// Written into noticeText of every data set the main program saves; nothing
// reads it back.
inline constexpr std::string_view kMainNoticeText =
    "The Rotalyx Machine II motor test data set - Quorvel SoftWare. This record is read by The Rotalyx "
    "Machine II and its file converter.";

inline constexpr std::string_view kAllTracks = "All Tracks";
// The save window's prompt for typing a new track. Neither it nor "All
// Tracks" is a track's name: the list's edit and the save window refuse both
// with this one message.
inline constexpr std::string_view kNewTrackName = "New Track Name";
inline constexpr std::string_view kTrackNameTitle = "Quorvel SoftWare - Must have a useable Track Name";
inline constexpr std::string_view kTrackNameText = "Please select a Track Name or enter a new one.";

// Transfer files.
inline constexpr std::string_view kTransferFolderName = "File_Transfer";
inline constexpr std::string_view kDefaultTransferFileName = "Data Transfer File";
inline constexpr std::string_view kTransferExtension = ".dyx";

// The export command.
inline constexpr std::string_view kExportDialogTitle = "Save A Single Data Set";
inline constexpr std::string_view kExportFilter = "Rotalyx II Dyno Files (*.dyx)";
inline constexpr std::string_view kNoSelectionTitle = "Quorvel SoftWare - Excuse me!";
inline constexpr std::string_view kNoSelectionText =
    "Highlight one of the descriptions by clicking it with your mouse.";
inline constexpr std::string_view kFileErrorTitle = product::kWoopsTitle;
// Asked when the ".dyx" added to a typed name names a file that exists.
inline std::string replaceQuestion(const std::string& fileName) {
  return fileName + " already exists.\nDo you want to replace it?";
}
inline std::string createQuestion(const std::string& fileName) {
  return fileName + " does not exist.\nDo you want to create it?";
}

// Outputs refused because they would write over the program's own files.
// The track file's name is kept here as well: the store knows no track
// settings otherwise.
inline constexpr std::string_view kTrackFileName = "trackStats.411";
inline constexpr std::string_view kProtectedPrefix = "Nothing was written to ";
inline constexpr std::string_view kProtectedDataSets = "data sets file";
inline constexpr std::string_view kProtectedTrackFile = "track settings file";
inline constexpr std::string_view kProtectedAdvice = "Choose another file name.";

}  // namespace rotalyx::store_text
