#include "base/start_options.h"

#include "base/product_texts.h"
#include "base/version.h"

namespace rotalyx {

StartChoice startChoice(const std::vector<std::string_view>& args) {
  for (std::string_view a : args) {
    if (a == "--") break;
    if (a == "--help" || a == "-h") return StartChoice::Help;
    if (a == "--version" || a == "-v") return StartChoice::Version;
  }
  return StartChoice::Run;
}

StartChoice startChoice(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return startChoice(args);
}

std::string versionText(std::string_view program, std::string_view version) {
  return std::string(program) + " " + std::string(version) + " (" + product::kMaker + ")";
}

std::optional<int> answerStartOptions(int argc, const char* const* argv, std::string_view program,
                                      std::string_view help, std::ostream& out) {
  switch (startChoice(argc, argv)) {
    case StartChoice::Help:
      out << help;
      return 0;
    case StartChoice::Version:
      out << versionText(program, kProgramVersionText) << "\n";
      return 0;
    case StartChoice::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace rotalyx
