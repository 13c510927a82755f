// rotalyx-data pages and clipboard, run as the real program on a data sets
// file built in a temporary folder from a motor spinning up the flywheel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/clipboard_text.h"
#include "calc/chains.h"
#include "cli_process.h"
#include "motor_data.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

namespace fs = std::filesystem;
using cli_test::SaveMotor;

using Result = cli_test::ProgramRun;
using cli_test::ReadWholeFile;

class PagesCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = folder.path();
    path = (dir / "allData.abc").string();
    SaveMotor(path, 27000, 90, "Stock 27T, run 3");
    SaveMotor(path, 42000, 140, "Modified 9T");
  }
  rotalyx::testing::TempFolder folder;

  // The pages need no display.
  Result Run(const std::vector<std::string>& args) {
    return cli_test::RunProgram(ROTALYX_DATA_EXE, args, dir, true);
  }

  // The pages command needs Qt; a build without it has only clipboard.
  bool HasPagesCommand() { return Run({"help"}).out.find("\n  pages ") != std::string::npos; }

  fs::path dir;
  std::string path;
};

int PdfPages(const std::string& bytes) {
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

TEST_F(PagesCliTest, EveryViewToPdfAndPng) {
  if (!HasPagesCommand()) GTEST_SKIP() << "built without Qt";
  struct Case {
    const char* view;
    int pages;
  };
  for (const Case c : {Case{"performance", 1}, Case{"time", 1}, Case{"sheets", 2}}) {
    SCOPED_TRACE(c.view);
    const std::string pdf = (dir / (std::string(c.view) + ".pdf")).string();
    Result r = Run({"pages", path, "1", "--view", c.view, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, pdf + "\n");
    const std::string bytes = ReadWholeFile(pdf);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfPages(bytes), c.pages);

    const std::string prefix = (dir / c.view).string();
    r = Run({"pages", path, "1", "--view", c.view, "--torque", "Nmm", "--voltage", "6.00", "--png", prefix});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int p = 1; p <= c.pages; ++p) {
      const std::string png = prefix + "-" + std::to_string(p) + ".png";
      EXPECT_NE(r.out.find(png), std::string::npos);
      const std::string image = ReadWholeFile(png);
      ASSERT_GT(image.size(), 1000u);
      EXPECT_EQ(image.substr(1, 3), "PNG");
    }
    EXPECT_FALSE(fs::exists(prefix + "-" + std::to_string(c.pages + 1) + ".png"));
  }
}

TEST_F(PagesCliTest, MotorConstantsAndTheModelPowerCurve) {
  if (!HasPagesCommand()) GTEST_SKIP() << "built without Qt";
  const std::string pdf = (dir / "motor.pdf").string();
  Result r = Run({"pages", path, "1", "--view", "motor", "--pdf", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadWholeFile(pdf);
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfPages(bytes), 1);

  // The dashed curve over the graph (what it draws is the analysis tests'
  // part: the page's clock makes two pictures differ anyway).
  const std::string on = (dir / "on").string();
  r = Run({"pages", path, "1", "--view", "performance", "--model-curve", "on", "--png", on});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(on + "-1.png").substr(1, 3), "PNG");
  r = Run({"pages", path, "1", "--view", "performance", "--model-curve", "off", "--pdf", pdf});
  EXPECT_EQ(r.status, 0) << r.err;

  r = Run({"pages", path, "1", "--view", "performance", "--model-curve", "dashed", "--png", on});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--model-curve must be on or off"), std::string::npos) << r.err;
}

// The text of a PDF, by poppler's pdftotext; empty when that is not installed.
std::string PdfText(const std::string& pdf, const fs::path& scratch) {
  const char* tool = "/usr/bin/pdftotext";
  if (!fs::exists(tool)) return {};
  return cli_test::RunProgram(tool, {"-layout", pdf, "-"}, scratch).out;
}

TEST_F(PagesCliTest, TheMotorIsFittedAtTheSupplyAsked) {
  if (!HasPagesCommand()) GTEST_SKIP() << "built without Qt";
  if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "needs pdftotext (poppler-utils, scripts/setup)";
  const std::string pdf = (dir / "supply.pdf").string();
  struct Case {
    std::vector<std::string> options;
    const char* line;
  };
  for (const Case& c :
       {Case{{}, "Supply: 5.00 V, the dyno's reference"},
        Case{{"--supply", "4.80"}, "Supply: measured, 4.80 V"}, Case{{"--fit-supply"}, "Supply: fitted, "}}) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> args{"pages", path, "1", "--view", "motor", "--pdf", pdf};
    args.insert(args.end(), c.options.begin(), c.options.end());
    fs::remove(pdf);
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = PdfText(pdf, dir);
    EXPECT_NE(text.find("Speed constant (Kv): "), std::string::npos) << text;
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
  }

  // Refused as rotalyx-data motor refuses them, before anything is written.
  fs::remove(pdf);
  struct Refusal {
    std::vector<std::string> options;
    const char* says;
  };
  for (const Refusal& c : {Refusal{{"--supply", "4.80", "--fit-supply"}, "not both"},
                           Refusal{{"--supply", "2.99"}, "from 3.00 to 7.25, not \"2.99\""},
                           Refusal{{"--supply", "7.26"}, "from 3.00 to 7.25, not \"7.26\""},
                           Refusal{{"--supply", "4.8V"}, "from 3.00 to 7.25, not \"4.8V\""},
                           Refusal{{"--supply"}, "--supply"}}) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args{"pages", path, "1", "--view", "motor", "--pdf", pdf};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(pdf));
  }
}

TEST_F(PagesCliTest, TooMuchPowerIsRefused) {
  if (!HasPagesCommand()) GTEST_SKIP() << "built without Qt";
  const std::string pdf = (dir / "fast.pdf").string();
  Result r = Run({"pages", path, "2", "--view", "performance", "--voltage", "7.25", "--pdf", pdf});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("Please select a lower Data Display Voltage."), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(pdf));
  // The other views show it.
  r = Run({"pages", path, "2", "--view", "time", "--voltage", "7.25", "--pdf", pdf});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(PagesCliTest, BadArgumentsAreExplained) {
  const std::string out = (dir / "x.pdf").string();
  std::vector<std::vector<std::string>> cases = {
      {"clipboard", path, "1", "--voltage", "9"},
      {"clipboard", path, "1", "--torque", "kg"},
      {"clipboard", path, "0"},
  };
  if (HasPagesCommand()) {
    cases.insert(cases.end(),
                 {
                     {"pages", path, "1", "--view", "bars", "--pdf", out},
                     {"pages", path, "1", "--pdf", out},
                     {"pages", path, "1", "--view", "time"},
                     {"pages", path, "1", "--view", "time", "--pdf", out, "--png", out},
                     {"pages", path, "3", "--view", "time", "--pdf", out},
                     {"pages", (dir / "missing.abc").string(), "1", "--view", "time", "--pdf", out},
                 });
  }
  for (const auto& args : cases) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args.back();
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(PagesCliTest, ClipboardTextOfTheRecallChain) {
  for (TorqueUnit unit : {TorqueUnit::Grams, TorqueUnit::Nmm}) {
    TestArrays a;
    a.dataVoltage = 6.5;
    CurrentDataSetTexts texts;
    ASSERT_TRUE(LoadDataSet(path, 1, a, texts));
    RunRecallChain(a);
    Result r = Run(
        {"clipboard", path, "1", "--voltage", "6.5", "--torque", unit == TorqueUnit::Nmm ? "Nmm" : "grams"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ClipboardText(a, "Stock 27T, run 3", unit));
    EXPECT_EQ(r.out.rfind("ID: Stock 27T, run 3\r\nTest results for 6.5 volts.\r\n\r\nM Power @ RPM\t", 0),
              0u);
    std::size_t lines = 0;
    for (char c : r.out) lines += c == '\n';
    EXPECT_EQ(lines, 7u + static_cast<std::size_t>(a.sampleCount));
  }
}

}  // namespace
}  // namespace rotalyx
