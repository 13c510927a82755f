#include "analysis/qt/printing.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <string>

namespace rotalyx {
namespace {

// The module in the test program's modules/ folder loads, is this build's, and answers as
// Qt's print support does.
TEST(PrintingModule, LoadsFromTheProgramsModulesFolderAndListsThePrinters) {
  std::string why;
  const PrintingFunctions* printing = printingModule(&why);
  ASSERT_NE(printing, nullptr) << why;
  EXPECT_EQ(printing->version, kPrintingVersion);
  EXPECT_EQ(printing->hasPrinter(), !QPrinterInfo::availablePrinters().isEmpty());
  // Loaded once: the same functions again.
  EXPECT_EQ(printingModule(nullptr), printing);
}

}  // namespace
}  // namespace rotalyx
