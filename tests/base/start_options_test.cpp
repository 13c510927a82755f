#include "base/start_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/version.h"

namespace rotalyx {
namespace {

struct ChoiceCase {
  std::vector<std::string_view> args;
  StartChoice expected;
};

TEST(StartOptions, FirstHelpOrVersionDecides) {
  const ChoiceCase cases[] = {
      {{}, StartChoice::Run},
      {{"-platform", "offscreen"}, StartChoice::Run},
      {{"--help"}, StartChoice::Help},
      {{"-h"}, StartChoice::Help},
      {{"--version"}, StartChoice::Version},
      {{"-v"}, StartChoice::Version},
      {{"-platform", "xcb", "--version", "--help"}, StartChoice::Version},
      {{"--help", "--version"}, StartChoice::Help},
      // After "--" nothing is an option; a prefix is not the option.
      {{"--", "--help"}, StartChoice::Run},
      {{"--helpful", "--versions"}, StartChoice::Run},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (auto a : c.args) shown += std::string(a) + " ";
    EXPECT_EQ(startChoice(c.args), c.expected) << shown;
  }
}

TEST(StartOptions, ArgvSkipsTheProgramName) {
  const char* argv[] = {"--help", "--version"};
  EXPECT_EQ(startChoice(2, argv), StartChoice::Version);
  EXPECT_EQ(startChoice(1, argv), StartChoice::Run);
}

TEST(StartOptions, HelpAndVersionAreAnsweredARunIsNot) {
  const char* help[] = {"Refiler", "--help"};
  const char* version[] = {"Refiler", "-platform", "offscreen", "-v"};
  const char* run[] = {"Refiler", "-platform", "offscreen"};
  std::ostringstream out;
  EXPECT_EQ(answerStartOptions(2, help, "Refiler", "usage: Refiler\n", out), 0);
  EXPECT_EQ(out.str(), "usage: Refiler\n");
  out.str("");
  EXPECT_EQ(answerStartOptions(4, version, "Refiler", "usage: Refiler\n", out), 0);
  EXPECT_EQ(out.str(), "Refiler " + std::string(kProgramVersionText) + " (Quorvel SoftWare)\n");
  out.str("");
  EXPECT_EQ(answerStartOptions(3, run, "Refiler", "usage: Refiler\n", out), std::nullopt);
  EXPECT_EQ(out.str(), "");
}

TEST(StartOptions, VersionTextNamesProgramVersionAndMaker) {
  EXPECT_EQ(versionText("Refiler", "2.0.0"), "Refiler 2.0.0 (Quorvel SoftWare)");
}

}  // namespace
}  // namespace rotalyx
