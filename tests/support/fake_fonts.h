#pragma once
// A font platform for tests: the installed families are a set the test
// fills, and every font file the program installs is recorded by name.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/font_check.h"

namespace rotalyx::testing {

class FakeFonts : public FontPlatform {
 public:
  bool hasFamily(const std::string& family) const override { return families.count(family) != 0; }
  bool installFontFile(const std::filesystem::path& file) override {
    installed.push_back(file.filename().string());
    return installWorks;
  }
  std::set<std::string> families;
  std::vector<std::string> installed;  // file names, in order
  bool installWorks = true;
};

}  // namespace rotalyx::testing
