#pragma once
// A scripted Dialogs for tests: records every call and answers from queues.
// A message with only an OK button needs no answer. A question (any other
// buttons) asked with no answer queued fails the test: a test must say what
// the user answers, so a forgotten answer cannot delete or overwrite by
// default. Input boxes and file dialogs with nothing queued are cancelled.

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace rotalyx::testing {

class FakeDialogs : public Dialogs {
 public:
  struct Call {
    std::string kind;  // "message", "input", "saveFile", "openFile", "chooseFolder"
    MessageRequest message;
    std::string title;
    std::string prompt;
    std::string defaultText;
  };

  Answer message(const MessageRequest& request) override {
    calls.push_back({"message", request, request.title, request.text, ""});
    if (onMessage) onMessage(request);
    if (answers.empty()) {
      if (request.buttons == MessageButtons::Ok) return Answer::Ok;
      ADD_FAILURE() << "a question was asked with no answer queued: \"" << request.title
                    << "\": " << request.text;
      return defaultAnswer(request);
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                   const std::string& defaultText) override {
    calls.push_back({"input", {}, title, prompt, defaultText});
    return pop(inputs);
  }
  std::optional<std::string> saveFile(const FileDialogRequest& request) override {
    calls.push_back({"saveFile", {}, request.title, request.folder, request.fileName});
    return pop(paths);
  }
  std::optional<std::string> openFile(const FileDialogRequest& request) override {
    calls.push_back({"openFile", {}, request.title, request.folder, request.fileName});
    return pop(paths);
  }
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override {
    calls.push_back({"chooseFolder", {}, title, folder, ""});
    return pop(paths);
  }

  // Only the message boxes, in order.
  std::vector<MessageRequest> messages() const {
    std::vector<MessageRequest> out;
    for (const auto& c : calls)
      if (c.kind == "message") out.push_back(c.message);
    return out;
  }

  std::vector<Call> calls;
  // Called as each message box is shown, to look at the windows behind it.
  std::function<void(const MessageRequest&)> onMessage;
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::optional<std::string>> paths;

 private:
  // The answer of the request's default button.
  static Answer defaultAnswer(const MessageRequest& r) {
    static const std::vector<Answer> okCancel{Answer::Ok, Answer::Cancel}, yesNo{Answer::Yes, Answer::No},
        yesNoCancel{Answer::Yes, Answer::No, Answer::Cancel}, retryCancel{Answer::Retry, Answer::Cancel},
        abortRetryIgnore{Answer::Abort, Answer::Retry, Answer::Ignore};
    const std::vector<Answer>* buttons = nullptr;
    switch (r.buttons) {
      case MessageButtons::Ok:
        return Answer::Ok;
      case MessageButtons::OkCancel:
        buttons = &okCancel;
        break;
      case MessageButtons::YesNo:
        buttons = &yesNo;
        break;
      case MessageButtons::YesNoCancel:
        buttons = &yesNoCancel;
        break;
      case MessageButtons::RetryCancel:
        buttons = &retryCancel;
        break;
      case MessageButtons::AbortRetryIgnore:
        buttons = &abortRetryIgnore;
        break;
    }
    const auto i = static_cast<std::size_t>(r.defaultButton - 1);
    return i < buttons->size() ? (*buttons)[i] : buttons->front();
  }
  static std::optional<std::string> pop(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace rotalyx::testing
