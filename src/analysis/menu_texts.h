#pragma once
// The analysis window's and its save frame's own fixed texts: captions,
// labels and messages, exactly as the window shows them. The pages' texts
// are in page_texts.h.

#include "base/product_texts.h"

namespace rotalyx::menu_texts {

inline constexpr char kMenuCaption[] = "The Rotalyx Machine II - Data Analysis Menu";
inline constexpr char kSaveCaption[] = "The Rotalyx Machine II - Save Test Data Window";
inline constexpr char kGearingCaption[] = "The Rotalyx Machine II - Oval Gearing Calculations Window";

// Buttons and choices of the drawn views.
inline constexpr char kVoltage5[] = "View Data at 5 Volts";
// The View menu's zoom of the drawn views.
inline constexpr char kZoomShown[] = "Zoom: ";  // followed by the percentage
inline constexpr char kZoomIn[] = "Zoom In";
inline constexpr char kZoomOut[] = "Zoom Out";
inline constexpr char kActualSize[] = "Actual Size";
inline constexpr char kVoltageOperating[] = "View Data At Operating Voltage";
inline constexpr const char* kDataDisplay[3] = {"Normal View", "Raw Data Only", "Both Data Sets"};
inline constexpr char kPageChange[] = "Change Page";
inline constexpr char kClose[] = "Close";

inline constexpr const auto& kNoTrackTitle = product::kMaker;
inline constexpr char kNoTrackText[] =
    "Select a set of Track Stats by viewing the Oval Gearing Window first!";

// Printing and the clipboard (our own wording: the window reports what failed).
inline constexpr const auto& kOutputFailedTitle = product::kWoopsTitle;
inline constexpr char kPrintFailed[] = "The pages could not be printed.";
inline constexpr char kClipboardFailed[] = "The time based data could not be posted to the clipboard.";
inline constexpr char kNoOutput[] = "There is no printer or PDF output in this program.";

// Suggested PDF file names when there is no printer.
inline constexpr const char* kPdfNames[4] = {"Power Graph.pdf", "Amps and RPM Graph.pdf",
                                             "Time Based Data.pdf", "Motor Constants.pdf"};
inline constexpr char kGearingPdfName[] = "Oval Gearing.pdf";

// Save frame.
inline constexpr char kSaveFrame[] = " Save Data to Disk";
inline constexpr char kTrackNamesLabel[] = "Select an existing Track Name or type in a new one.";
inline constexpr char kRefNumberLabel[] = "Data Set Reference Number:";
inline constexpr char kShortLabel[] =
    "In the box below, type key information about this motor that will remind you of it when searching "
    "your saved tests in the future.";
inline constexpr char kLongLabel[] =
    "In the box below, type detailed information about this motor test. You may use up to 1000 characters "
    "including numbers and letters.";
inline constexpr char kSaveButton[] = "Save This Data";
inline constexpr char kCancelButton[] = "Cancel";

inline constexpr int kTrackNameLimit = 32;
inline constexpr int kShortLimit = 120;
inline constexpr int kLongLimit = 1050;
inline constexpr char kTrackTooLongTitle[] = " 32 Characters, maximum.";
inline constexpr char kTrackTooLongText[] = "Your Track Name is too long.\nPlease limit to 32 characters.";
inline constexpr char kShortTooLongTitle[] = " 120 Characters, maximum.";
inline constexpr char kShortTooLongText[] =
    "Your information is greater than the record can hold.\nEnter more details in the bottom box, please.";
inline constexpr char kLongTooLongTitle[] = " 1050 Characters - Maximum.";
inline constexpr char kLongTooLongText[] = "You have reached the limit that the record can hold.";

// The track name refusal ("New Track Name", "All Tracks") is the store's, shared with the data set list.

inline constexpr char kDefaultShortStart[] = "This data was saved on ";
inline constexpr char kDefaultShortAt[] = " at ";
inline constexpr char kDefaultLong[] = "No information was entered for this test.";

inline constexpr const auto& kSaveFailedTitle = product::kWoopsTitle;
inline constexpr char kSaveFailed[] = "The data set was not saved.";
inline constexpr char kTrackListFailed[] = "The track names could not be read.";

}  // namespace rotalyx::menu_texts
