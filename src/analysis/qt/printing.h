#pragma once
// Printing on the system's printers. Qt's print support, and the system's
// printing libraries it brings, live in a module of their own
// (rotalyx_printing, in the program's modules/ folder), loaded the first
// time a printer is needed, so that a program which never prints never loads
// them.

#include <string>

#include "analysis/page_document.h"

class QImage;
class QWidget;

namespace rotalyx {

// How a print ended.
struct PrintRun {
  enum class Result { Printed, Cancelled, Refused };
  Result result = Result::Cancelled;
  std::string outputFile;  // the file of a print to file
};

// What the module offers; its entry point rotalyx_printing_functions() returns it.
struct PrintingFunctions {
  int version;  // kPrintingVersion of the module's build
  // True when the system lists a printer.
  bool (*hasPrinter)();
  // The print dialog over `parent`, then every page (Refused: the printer did not take them).
  PrintRun (*printPages)(const PageDocument& doc, QWidget* parent);
  // The print dialog, then the picture at its screen size or fitted to the page.
  PrintRun (*printPicture)(const QImage& image, double dpi, QWidget* parent);
};

inline constexpr int kPrintingVersion = 1;
inline constexpr const char* kPrintingEntry = "rotalyx_printing_functions";

// The module, loaded on first use from the program's modules/ folder; nullptr with
// the reason in `why` when it cannot be loaded.
const PrintingFunctions* printingModule(std::string* why);

}  // namespace rotalyx
