#pragma once
// The main window's own texts: start-up, tabs, fonts, printer, the opening
// screen and the first-run window. Shown exactly as they stand.

#include <string_view>

#include "base/product_texts.h"

namespace rotalyx::shell {

inline constexpr std::string_view kMakerTitle = product::kMaker;
inline constexpr std::string_view kAlreadyRunning = "The Rotalyx Machine II is already running.";

inline constexpr std::string_view kTabNotDoingAnything = "This Tab isn't doing anything yet.";

inline constexpr std::string_view kMainCaption = "The Rotalyx Machine II - Main Menu";

// Tab captions by index.
inline constexpr std::string_view kTabCaptions[5] = {"Test Motors", "Files", "Quorvel", "SoftWare", "Set up"};

inline constexpr std::string_view kPrinterTitle = "Quorvel SoftWare - Printer Installation Required!";
inline constexpr std::string_view kPrinterText =
    "Please Exit the Program.\n"
    "\n"
    "Then install a printer for the Program to use to lay out Data Results Sheets for you.\n"
    "Click Start, then Settings/Printers and then 'Add' the printer of your choice.\n"
    "If you don't have a printer to connect now then add the Epson Stylus 400\n"
    "for the Program to use even if you never use the print features in the Program.";

inline constexpr std::string_view kFontsRestart =
    "Please shut down the Rotalyx2 program and restart your computer for the additional Fonts to be useable.";
inline constexpr std::string_view kInstallComicSans = "Please install the Comic Sans Fonts.";
inline constexpr std::string_view kInstallVerdana = "Please install the Verdana Fonts.";
inline constexpr std::string_view kVerdanaTitle = "Quorvel SoftWare ~ Thank you.";

inline constexpr std::string_view kNewInstallText =
    "The Rotalyx Machine II program requires that the serial cable from\n"
    "the Corvane Dynamometer be connected to your computer\n"
    "only for actual motor testing.\n"
    "\n"
    "In the next window the program will select the correct serial port to\n"
    "be used to connect the serial cable from the dyno.\n"
    "\n"
    "Click the 'Set' button on the next window\n"
    "to complete your installation.";
inline constexpr std::string_view kContinue = "&Continue";

inline constexpr std::string_view kUnexpectedErrorTitle = "Windows Protection Error #";
inline constexpr std::string_view kUnexpectedErrorText =
    "An unexpected error has occurred while testing the Comm Port.\n"
    "The Rotalyx Machine II will shut down while the error is corrected.\n"
    "\n"
    "Please report this number: ";
inline constexpr std::string_view kUnexpectedErrorRequest =
    " to Quorvel SoftWare, so that it can be put right.";

// Menus of the main window.
// TheRotalyxMachineII --help.
inline constexpr std::string_view kMainHelp =
    "usage: TheRotalyxMachineII [options]\n"
    "The Rotalyx Machine II: tests small electric racing motors on an inertia dynamometer.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --quit-when-idle  for start-up benchmarks: skip the start screen's wait and quit\n"
    "                 once the main window is shown and the program is idle\n"
    "Qt's own options (such as -platform offscreen) are passed on to Qt.\n"
    "\n"
    "The data sets file allData.abc, the track file trackStats.411 and the transfer\n"
    "folder File_Transfer live in the program folder when it is writable (a build\n"
    "tree, a portable copy), otherwise in the user's data folder\n"
    "(~/.local/share/Quorvel SoftWare/The Rotalyx Machine II); the About box of the\n"
    "results window names the one in use. Settings are kept in\n"
    "~/.config/Quorvel SoftWare/The Rotalyx Machine II.conf.\n";

inline constexpr std::string_view kMenuFile = "File";
inline constexpr std::string_view kMenuRefiler = "File Converter";
inline constexpr std::string_view kMenuExit = "E&xit";
inline constexpr std::string_view kMenuOptions = "Options";
inline constexpr std::string_view kMenuGoto = "Go to the Menu or select a Results Window";
inline constexpr std::string_view kGotoItems[5] = {"The Menu", "Power Graph", "Amp Graph", "Time Based Data",
                                                   "Oval Gearing"};
inline constexpr std::string_view kMenuPostExcel = "Post Time Based Data to Clipboard";
inline constexpr std::string_view kMenuTorque = "View Torque As";
inline constexpr std::string_view kTorqueItems[2] = {"Grams per Centimeter", "Newton Millimeters"};
inline constexpr std::string_view kMenuUserName = "User Name for the Printed Pages";

// The user's name printed after "For: " on every page.
inline constexpr std::string_view kUserNameTitle = product::kMakerProgramTitle;
inline constexpr std::string_view kUserNamePrompt =
    "Enter the name to be printed after \"For: \" on every page of your results.";

// Starting the converter.
inline constexpr std::string_view kRefilerMissingText =
    "The File Converter could not be found.\n"
    "It should be the program tools/Refiler in the program folder:\n";
inline constexpr std::string_view kRefilerNotStarted = "The File Converter could not be started:\n";

// Tab 0 controls.
inline constexpr std::string_view kPitchFrame = "Gear Pitch";
inline constexpr std::string_view kPitchCaptions[2] = {"64 pitch gears.", "48 pitch gears."};
inline constexpr std::string_view kFlywheelFrame = "Flywheel Type";
inline constexpr std::string_view kFlywheelCaptions[2] = {"ALUMINUM", "STEEL"};
inline constexpr std::string_view kRunMotor = "Run Motor Test";
inline constexpr std::string_view kCancelMotorTest = "Cancel Test";
inline constexpr std::string_view kLabel1 =
    "Put the motor on the dyno, then click to start the 7 second test.";
inline constexpr std::string_view kNoPortChosenText =
    "No serial port has been chosen for the dyno yet.\n"
    "\n"
    "On the Set up tab, choose the port the dyno is plugged into (or type its device beside a port) "
    "and press Set, then run the test again.";
inline constexpr std::string_view kTestRunningCaption =
    "    Count                        RPM                      Amps      ";

}  // namespace rotalyx::shell
