// The printing module: Qt's print support behind the functions of
// analysis/qt/printing.h, loaded by the programs the first time they print.

#include <QDialog>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "analysis/qt/page_renderer.h"
#include "analysis/qt/print_document.h"
#include "analysis/qt/printing.h"

namespace rotalyx {
namespace {

bool hasPrinter() { return !QPrinterInfo::availablePrinters().isEmpty(); }

template <typename Paint>
PrintRun printWithDialog(QWidget* parent, const Paint& paint) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return {PrintRun::Result::Cancelled, {}};
  if (!paint(printer)) return {PrintRun::Result::Refused, {}};
  return {PrintRun::Result::Printed, printer.outputFileName().toStdString()};
}

PrintRun printPages(const PageDocument& doc, QWidget* parent) {
  return printWithDialog(parent, [&](QPrinter& printer) { return PrintDocument(doc, printer); });
}

PrintRun printPicture(const QImage& image, double dpi, QWidget* parent) {
  return printWithDialog(parent, [&](QPrinter& printer) { return PaintPicture(printer, image, dpi); });
}

}  // namespace
}  // namespace rotalyx

extern "C" Q_DECL_EXPORT const rotalyx::PrintingFunctions* rotalyx_printing_functions() {
  static const rotalyx::PrintingFunctions functions{rotalyx::kPrintingVersion, &rotalyx::hasPrinter,
                                                    &rotalyx::printPages, &rotalyx::printPicture};
  return &functions;
}
