#include "app/font_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/fake_fonts.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {
namespace fs = std::filesystem;

using testing::FakeFonts;

class FontCheck : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  void SetUp() override { dir = folder.path(); }
  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "font";
  }
  fs::path dir;
};

TEST_F(FontCheck, InstalledFontsNeedNothing) {
  FakeFonts f;
  f.families = {"Comic Sans MS", "Verdana"};
  const auto r = checkFonts(f, dir);
  EXPECT_FALSE(r.exitProgram);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_TRUE(f.installed.empty());
}

// The family the windows ask for: the font, else the substitute the check
// accepts, else the font's own name (the renderer's fallback decides).
TEST(DisplayFamily, TheFontItsSubstituteOrItsOwnName) {
  FakeFonts f;
  f.families = {"Verdana", "Comic Neue"};
  EXPECT_EQ(displayFamily(f, "Verdana"), "Verdana");
  EXPECT_EQ(displayFamily(f, "Comic Sans MS"), "Comic Neue");
  f.families = {"DejaVu Sans"};
  EXPECT_EQ(displayFamily(f, "Verdana"), "DejaVu Sans");
  EXPECT_EQ(displayFamily(f, "Comic Sans MS"), "Comic Sans MS");
  EXPECT_EQ(displayFamily(f, "Arial"), "Arial");  // no substitute known
}

TEST_F(FontCheck, OnlyTheMissingFontIsCopiedFromAToolsFolderOfAnyCase) {
  ROTALYX_POSIX_ONLY("file names that differ only in case need a case-sensitive file system");
  touch(dir / "TOOLS" / "Comic.TTF");
  touch(dir / "TOOLS" / "comicbd.ttf");
  touch(dir / "TOOLS" / "Verdana.ttf");
  FakeFonts f;
  f.families = {"Verdana"};
  const auto r = checkFonts(f, dir);
  EXPECT_FALSE(r.exitProgram);
  EXPECT_EQ(f.installed, (std::vector<std::string>{"Comic.TTF", "comicbd.ttf"}));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text,
            "Please shut down the Rotalyx2 program and restart your computer for the additional Fonts to be "
            "useable.");
  EXPECT_EQ(r.messages[0].title, "Quorvel SoftWare");
  EXPECT_EQ(r.messages[0].icon, MessageIcon::Information);
}

TEST_F(FontCheck, MetricSubstitutesCountAsInstalled) {
  FakeFonts f;
  f.families = {"Comic Neue", "DejaVu Sans"};
  const auto r = checkFonts(f, dir);
  EXPECT_FALSE(r.exitProgram);
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(FontCheck, NothingToStandInStopsTheProgramWithTheFontsMessage) {
  struct Case {
    std::set<std::string> families;
    std::string text, title;
  } cases[] = {
      {{"Verdana"}, "Please install the Comic Sans Fonts.", "Quorvel SoftWare"},
      {{"Comic Neue"}, "Please install the Verdana Fonts.", "Quorvel SoftWare ~ Thank you."},
  };
  for (const auto& c : cases) {
    FakeFonts f;
    f.families = c.families;
    const auto r = checkFonts(f, dir);
    EXPECT_TRUE(r.exitProgram);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, c.text);
    EXPECT_EQ(r.messages[0].title, c.title);
    EXPECT_EQ(r.messages[0].icon, MessageIcon::Critical);
  }
}

TEST_F(FontCheck, AFailedCopyFallsBackToTheSubstitute) {
  touch(dir / "tools" / "verdana.ttf");
  FakeFonts f;
  f.families = {"Comic Sans MS"};
  f.installWorks = false;
  EXPECT_TRUE(checkFonts(f, dir).exitProgram);
  f.families.insert("DejaVu Sans");
  const auto r = checkFonts(f, dir);
  EXPECT_FALSE(r.exitProgram);
  EXPECT_TRUE(r.messages.empty());
}

}  // namespace
}  // namespace rotalyx
