#pragma once
// The Files tab's fixed texts: captions, messages and their titles, used
// exactly as they stand.

#include <string_view>

#include "base/product_texts.h"
#include "store/store_messages.h"

namespace rotalyx::files_text {

inline constexpr std::string_view kAllTracks = store_text::kAllTracks;

// Frames and buttons.
inline constexpr std::string_view kSelectRecallFrame = " Stored Data Sets ";
inline constexpr std::string_view kFileRecall = "&Recall A Data Set";
inline constexpr std::string_view kCompareFrame = " Compare Data Sets ";
inline constexpr std::string_view kCompareSavedFiles = "&Compare Data Sets";
inline constexpr std::string_view kRecallCaption = " Recall A Data Set ";
inline constexpr std::string_view kCompareCaption = " Compare Data Sets ";
inline constexpr std::string_view kEditCaption = " Edit A Record ";
inline constexpr std::string_view kUsherFrame = " First Graph ";
// The usher buttons ("&&" shows one "&").
inline constexpr std::string_view kUsherCaptions[2] = {"Goto: Power Graph", "Amps && RPM Graph"};
inline constexpr std::string_view kTrackNamesList = "Show Track:";
inline constexpr std::string_view kTrackNames = "Track Name:";
inline constexpr std::string_view kShortDescriptionLabel = "Short Description:";
inline constexpr std::string_view kLongDescriptionLabel = "Long Description:";
inline constexpr std::string_view kGetDataSet = "&Open";
inline constexpr std::string_view kEditFile = "&Edit";
inline constexpr std::string_view kDeleteFile = "De&lete";
inline constexpr std::string_view kShowDetails = "&Details";
inline constexpr std::string_view kHideDetails = "&Hide";
inline constexpr std::string_view kSingleTestSave = "E&xport";
inline constexpr std::string_view kBack = "&Back";
inline constexpr std::string_view kSaveEditedRecord = "&Save";
inline constexpr std::string_view kMakeNewRecord = "Save As &New";
inline constexpr std::string_view kCancelEditRecord = "&Cancel";
inline constexpr std::string_view kGetMultiDataSets = "C&ompare";

// Messages.
inline constexpr std::string_view kMakerTitle = product::kMaker;
inline constexpr std::string_view kNoSelectionTitle = store_text::kNoSelectionTitle;
inline constexpr std::string_view kNoSelectionText = store_text::kNoSelectionText;
inline constexpr std::string_view kEmptyFileText = "There are no test data in the file yet.";

inline constexpr std::string_view kShortTooLongTitle = " 120 Characters, maximum.";
inline constexpr std::string_view kShortTooLongText =
    "Your information is greater than the record can hold.\nEnter more details in the bottom box, please.";
inline constexpr std::string_view kTrackTooLongTitle = " 32 Characters, maximum.";
inline constexpr std::string_view kTrackTooLongText =
    "Your Track Name is too long.\nPlease limit to 32 characters.";
inline constexpr std::string_view kLongTooLongTitle = " 1058 Characters, maximum.";
inline constexpr std::string_view kLongTooLongText =
    "Your notes are greater than the record can hold.\nPlease limit to 1058 characters.";

inline constexpr std::string_view kTrackNameTitle = store_text::kTrackNameTitle;
inline constexpr std::string_view kTrackNameText = store_text::kTrackNameText;
inline constexpr std::string_view kSavedOnStart = "This data was saved on ";
inline constexpr std::string_view kSavedOnAt = " at ";
inline constexpr std::string_view kNoInformation = "No information was entered for this edited record.";

inline constexpr std::string_view kDeleteTitle = "Quorvel SoftWare - ARE YOU SURE?";
inline constexpr std::string_view kDeleteText = "ARE YOU SURE you want to delete this file?";

inline constexpr std::string_view kNothingToSelectTitle = "Riz Are Vedod!";
inline constexpr std::string_view kNothingToSelectText = "There is no data to select.";
inline constexpr std::string_view kAtLeastOneTitle = "Quorvel SoftWare - Excuse me!";
inline constexpr std::string_view kAtLeastOneText = "At least one data set must be checked.";
// "Please select a maximum of " + n + " Data Sets at one time." + CR CR +
// "Only the upper " + n + " of your selections from the list will be shown."
inline constexpr std::string_view kTooManyStart = "Please select a maximum of ";
inline constexpr std::string_view kTooManyMiddle = " Data Sets at one time.\n\nOnly the upper ";
inline constexpr std::string_view kTooManyEnd = " of your selections from the list will be shown.";

inline constexpr std::string_view kFileErrorTitle = product::kWoopsTitle;
// A recalled data set that is damaged or has figures no motor makes.
inline constexpr std::string_view kNoResultTitle = product::kWoopsTitle;

}  // namespace rotalyx::files_text
