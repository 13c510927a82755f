#include "analysis/qt/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace rotalyx {

const PrintingFunctions* printingModule(std::string* why) {
  struct Loaded {
    const PrintingFunctions* functions = nullptr;
    std::string why;
  };
  static const Loaded loaded = [] {
    Loaded l;
    // In the program's modules/ folder (the installed program folder's, or
    // the build's bin/modules).
    QLibrary module(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules/rotalyx_printing")));
    if (!module.load()) {
      l.why = "Printing is not available: " + module.errorString().toStdString();
      return l;
    }
    using Entry = const PrintingFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve(kPrintingEntry));
    const PrintingFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->version != kPrintingVersion) {
      l.why = "Printing is not available: " + module.fileName().toStdString() +
              " is not this program's printing module.";
      return l;
    }
    // Kept loaded for the rest of the run.
    l.functions = functions;
    return l;
  }();
  if (!loaded.functions && why) *why = loaded.why;
  return loaded.functions;
}

}  // namespace rotalyx
