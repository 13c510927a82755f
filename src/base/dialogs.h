#pragma once
// Every message box, input box and file/folder dialog of the program goes
// through this seam. Windows use the Qt implementation; tests use a scripted
// fake that records each call and returns queued answers.

#include <optional>
#include <string>
#include <vector>

namespace rotalyx {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
  MessageIcon icon = MessageIcon::None;
  std::string title;
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;  // 1-based, as the buttons are listed
};

struct FileDialogRequest {
  std::string title;
  std::string folder;                // initial folder
  std::string fileName;              // proposed file name
  std::vector<std::string> filters;  // "Transfer files (*.dyx)"
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer message(const MessageRequest& request) = 0;
  // Input box: std::nullopt when cancelled.
  virtual std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                           const std::string& defaultText) = 0;
  // Save-file dialog: the chosen path, std::nullopt when cancelled.
  virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) = 0;

  // Shorthand for the common single-button message.
  void inform(MessageIcon icon, const std::string& title, const std::string& text) {
    message(MessageRequest{icon, title, text, MessageButtons::Ok, 1});
  }
};

// A message's text with its line breaks as a window shows them: CR LF and a
// lone CR (which some of the program's messages use) become LF, once each.
std::string messageLines(const std::string& text);

// A message a model operation wants shown, for operations that return their
// messages instead of calling Dialogs themselves (the command line prints them).
struct Message {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Information;
};

}  // namespace rotalyx
