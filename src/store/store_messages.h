#pragma once
// The data store's own fixed texts, used exactly as they stand.

#include <string_view>

#include "base/product_texts.h"

namespace rotalyx::store_text {

// Written into noticeText of every data set the main program saves; nothing
// reads it back.
inline constexpr std::string_view kMainNoticeText =
    "The Rotalyx Machine II motor test data set - Quorvel SoftWare. This record is read by The Rotalyx "
    "Machine II and its file converter.";

inline constexpr std::string_view kAllTracks = "All Tracks";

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

// Outputs refused because they would write over the program's own files.
// The track file's name is kept here as well: the store knows no track
// settings otherwise.
inline constexpr std::string_view kTrackFileName = "trackStats.411";
inline constexpr std::string_view kProtectedPrefix = "Nothing was written to ";
inline constexpr std::string_view kProtectedDataSets = "data sets file";
inline constexpr std::string_view kProtectedTrackFile = "track settings file";
inline constexpr std::string_view kProtectedAdvice = "Choose another file name.";

}  // namespace rotalyx::store_text
