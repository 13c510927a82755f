#pragma once
// The file converter's fixed texts, used exactly as they stand.

#include <string_view>

namespace rotalyx::converter_text {

inline constexpr std::string_view kWindowTitle = "Quorvel SoftWare\u2122 Dyno Motor Test File Converter";

// Refiler --help.
inline constexpr std::string_view kHelp =
    "usage: Refiler [options]\n"
    "The file converter of The Rotalyx Machine II: adds the test files of the older DOS dyno\n"
    "program (*.dyn) and transfer files (*.dyx) to the data sets file allData.abc.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "Qt's own options (such as -platform offscreen) are passed on to Qt.\n"
    "\n"
    "Refiler lives in the tools folder of the program folder. It uses the data sets file\n"
    "of the program folder when that folder is writable, otherwise the one in the user's\n"
    "data folder (~/.local/share/Quorvel SoftWare/The Rotalyx Machine II), as the main\n"
    "program does.\n";

// Written into noticeText of every data set the converter appends; nothing
// reads it back.
inline constexpr std::string_view kNoticeText =
    "Converted by the Quorvel SoftWare Dyno Motor Test File Converter for The Rotalyx Machine II.";

// Controls.
inline constexpr std::string_view kDriveLabel = "Drive:";
inline constexpr std::string_view kFolderLabel = "Folder:";
inline constexpr std::string_view kFilesFoundLabel = "Dyno Files Found";
inline constexpr std::string_view kTracksLabel = "Tracks On File Now:";
inline constexpr std::string_view kRecordsLabel = "Motor Tests Are On File Now.";
inline constexpr std::string_view kIntroText =
    "Use this program to search for DOS version test files you have saved.  Your test files will be added to "
    "the Rotalyx Machine II Data File as they are converted.  If the Rotalyx Machine II Data File does not "
    "exist a new one will be created.";
inline constexpr std::string_view kCreateNewFile = "Create A New Data File";
inline constexpr std::string_view kAddToExistingFile = "Add To Your Existing File";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kMenuFile = "File";
inline constexpr std::string_view kMenuSelectedFiles = "Selected Files Only";
inline constexpr std::string_view kMenuHelp = "Help";
// Where the data sets file is, shown under the counts.
inline constexpr std::string_view kDataFileLabel = "Data sets file: ";
// The home folder in the drive list, beside the mounted volumes.
inline constexpr std::string_view kHomeFolder = "Home folder";

// The message after a pass.
inline constexpr std::string_view kMessageTitle = "Quorvel SoftWare - File Converter Message";
inline constexpr std::string_view kPreviouslyAdded =
    "One or more of the DOS Data files were found to have been added to your Rotalyx 2 Data File previously. "
    " "
    "Those files were not added again.";
inline constexpr std::string_view kNoneAdded = "NO DOS Data files were added to your Rotalyx 2 File.";
inline constexpr std::string_view kSelectedAdded =
    "The selected motor file has been added to your Rotalyx Machine II Data Sets File.";
// Also the start of the long description of every converted DOS file.
inline constexpr std::string_view kConvertedOn = "This DOS Dyno Program motor test file was converted on ";
inline constexpr std::string_view kAt = " @ ";
// Before the list of files that need a look, after the message proper.
inline constexpr std::string_view kProblemsHeading = "Please note:";

// Why a file was not added (or not marked), as the report and the command
// line name them.
inline constexpr std::string_view kNotSelected = "not selected";
inline constexpr std::string_view kAlreadyConverted = "converted before: it carries the converted mark";
inline constexpr std::string_view kOtherExtension = "not a .dyn or .dyx file";
inline constexpr std::string_view kNotAFile = "not a file";
inline constexpr std::string_view kCannotRead = "cannot be read: ";
inline constexpr std::string_view kCannotWrite = "cannot be written: ";
inline constexpr std::string_view kDosSizePrefix = "not a DOS test file: it holds ";
inline constexpr std::string_view kDosSizeSuffix = " bytes, a DOS test file exactly 425";
inline constexpr std::string_view kTransferSizePrefix = "not a transfer file: it holds ";
inline constexpr std::string_view kTransferSizeSuffix = " bytes, a data set needs 2048";
inline constexpr std::string_view kReadOnly =
    "cannot be written, so it could not take the converted mark, and was not added (make it writable, or add "
    "it with Selected Files Only)";
inline constexpr std::string_view kNotAdded = "could not be added: ";
inline constexpr std::string_view kWouldNotLoad = "not added, its data set would not load: ";
inline constexpr std::string_view kNotMarked = "added but not marked, so the next pass will add it again: ";

// Start-up and the folder list.
inline constexpr std::string_view kCannotReadDataFile = "The data sets file could not be read:\n";
inline constexpr std::string_view kCannotListFolder = "The folder could not be listed:\n";

// Help (mnuHelp).
inline constexpr std::string_view kHelpTitle = "Quorvel SoftWare - File Converter Help";
inline constexpr std::string_view kHelpText =
    "Click the Menu item 'File' and then the 'Selected Files Only' to add or remove a check mark.\r\r"
    "With a check mark showing you may add any highlighted file you select from the \"Dyno Files Found\" "
    "list to your Data Sets file.  You can find this file in your  Rotalyx Machine II Folder with the name "
    "\"allData.abc\".  Files that have been added before may be added again using this setting.\r\r"
    "Without the check mark showing the File Converter program will try to add any DOS motor test file "
    "who's name is displayed in the  \"Dyno Files Found\" list that have not been added already.  Files "
    "that have been added once are marked to prevent duplicates only.  You may use the 'checked' setting "
    "above to add DOS motor test files again as you wish.";

}  // namespace rotalyx::converter_text
