#pragma once
// The dyno link's own texts: the port set-up, the test run and its outcomes.
// Shown exactly as they stand (line breaks as "\n").

#include <string>
#include <string_view>

#include "base/product_texts.h"

namespace rotalyx::dyno {

// Port set-up.
inline constexpr std::string_view kNoUsablePortTitle = product::kMaker;
inline constexpr std::string_view kNoUsablePortText =
    "No usable Serial Port was found on this computer.\n"
    "\n"
    "If you have a FAX program running or other program\n"
    "that monitor a Comm Port, please shut it down, then\n"
    "try to select a Comm Port again.";
inline constexpr std::string_view kNonusablePortTitle = "Nonusable Serial Port";
inline std::string nonusablePortText(int port) {
  return "Serial port #" + std::to_string(port) + " is not usable.";
}
inline std::string portSelectedCaption(int port) {
  return "Serial Port #" + std::to_string(port) + " has been selected by the program.";
}
// The frame's caption when the search found no port.
inline constexpr std::string_view kNoPortFoundCaption =
    "No port found: choose the dyno's port or type its device, then press Set.";
inline std::string commOptionCaption(int port) { return "Comm " + std::to_string(port); }

// A port the user has no right to open.
inline std::string noPermissionFirstLine(int port, const std::string& device) {
  return "Serial port #" + std::to_string(port) + " (" + device +
         ") cannot be opened: you do not have the right to use it.";
}
inline std::string noPermissionGroupText(const std::string& group, const std::string& user) {
  return "Only members of the group \"" + group + "\" may open it. To add yourself" +
         (user.empty() ? "" : " (" + user + ")") + " to it, run\n\n    sudo usermod -aG " + group + " " +
         (user.empty() ? "$USER" : user) + "\n\nthen log out and log in again, and press Set once more.";
}
inline constexpr std::string_view kNoPermissionAdminText =
    "Only the system administrator may open it. Ask for the device to be given to the group "
    "\"dialout\" and for yourself to be added to that group.";
inline constexpr std::string_view kPseudoTerminal = "pseudo-terminal";

// Test run.
inline constexpr std::string_view kTestRunningCaption =
    "    Count                        RPM                      Amps      ";
inline constexpr std::string_view kMotorTestDescription = "MOTOR TEST";

inline constexpr std::string_view kInvalidPortTitle = "Invalid Serial Port Selection";
inline constexpr std::string_view kInvalidPortText =
    "Invalid or No Serial Port Selected.\n"
    "Please allow the program to make the proper selection for you.";

inline constexpr std::string_view kEyesDirtyTitle = "The Rotalyx Machine II says; ";
inline constexpr std::string_view kEyesDirtyText =
    "Error reading data from dyno.\n"
    "This Error may be caused by the 'eyes' being dirty.\n"
    "Please clean the 'eyes' with a Q-Tip or clean, dry cloth.";

inline constexpr std::string_view kNoDataTitle = "No Data From Dyno";
inline constexpr std::string_view kNoDataText =
    "No Data is being received from the dyno.\n"
    "Check that it is plugged in and turned on.";

// A run the dyno sent whole but whose figures cannot be a motor's (no power
// at all): shown, and nothing is kept or calculated from it.
inline constexpr std::string_view kNoResultTitle = "Quorvel SoftWare - Motor Testing";
inline std::string noResultText(const std::string& why) {
  return "This run has no result: " + why +
         ".\nNothing was calculated from it. Check the motor, its supply and the dyno, and run the test "
         "again.";
}

inline constexpr std::string_view kCommErrorTitle = "Communications Error";
inline std::string commErrorText(int number, const std::string& description) {
  return "An error has occurred while communicating with the dyno.\n"
         "It should be shutting down now.\n"
         "\n"
         "Error #" +
         std::to_string(number) + " has occured.\n" + description;
}

// More than 75 pairs overrun the sample rows: the run-time error the program
// has always reported for it.
inline constexpr int kSubscriptErrorNumber = 9;
inline constexpr std::string_view kSubscriptErrorText = "Subscript out of range";

// The dyno stopped sending in the middle of a run: reported as the device
// error it is.
inline constexpr int kSilenceErrorNumber = 57;
inline constexpr std::string_view kSilenceErrorText =
    "Device I/O error: the dyno stopped sending in the middle of the run";

}  // namespace rotalyx::dyno
