#pragma once
// A scripted Dialogs for tests: records every call and answers from queues
// (Ok / cancelled when a queue is empty).

#include <deque>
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
    if (answers.empty()) return defaultAnswer(request.buttons);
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
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::optional<std::string>> paths;

 private:
  static Answer defaultAnswer(MessageButtons b) {
    switch (b) {
      case MessageButtons::YesNo:
      case MessageButtons::YesNoCancel:
        return Answer::Yes;
      case MessageButtons::RetryCancel:
        return Answer::Retry;
      case MessageButtons::AbortRetryIgnore:
        return Answer::Abort;
      default:
        return Answer::Ok;
    }
  }
  static std::optional<std::string> pop(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace rotalyx::testing
