#pragma once
// Dialogs for the benchmarks: every message answered OK and counted (a
// benchmark that met one did not time what it meant to), every input box and
// file dialog cancelled.

#include <optional>
#include <string>

#include "base/dialogs.h"

namespace rotalyx::testing {

class QuietDialogs : public Dialogs {
 public:
  Answer message(const MessageRequest&) override {
    ++messages;
    return Answer::Ok;
  }
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  int messages = 0;
};

}  // namespace rotalyx::testing
