#include "analysis/qt/qt_output.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "analysis/qt/page_renderer.h"
#include "base/dialogs.h"

namespace rotalyx {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

OutputOutcome failed(const QString& why) { return {OutputResult::Failed, why.toStdString(), {}}; }

}  // namespace

OutputOutcome QtOutput::print(const PageDocument& doc, const std::string& suggestedPdfName) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer on this system: a PDF file is what a Linux desktop offers.
    FileDialogRequest request;
    request.title = "Print to PDF file";
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    request.fileName = suggestedPdfName.empty() ? std::string("Printout.pdf") : suggestedPdfName;
    request.filters = {"PDF files (*.pdf)"};
    const auto path = dialogs_.saveFile(request);
    if (!path || path->empty()) return {OutputResult::Cancelled, {}, {}};
    std::string file = *path;
    if (QFileInfo(q(file)).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) file += ".pdf";
    return writePdf(doc, file);
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent_);
  if (dialog.exec() != QDialog::Accepted) return {OutputResult::Cancelled, {}, {}};
  if (!PrintDocument(doc, printer)) return failed(QStringLiteral("The printer did not accept the pages."));
  return {OutputResult::Done, {}, printer.outputFileName().toStdString()};
}

OutputOutcome QtOutput::writePdf(const PageDocument& doc, const std::string& path) {
  // Written beside the target under a temporary name and renamed over it, so
  // a failed write leaves an existing file as it was.
  const QFileInfo target(q(path));
  QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!temp.open())
    return failed(QStringLiteral("Cannot write in %1: %2").arg(target.absolutePath(), temp.errorString()));
  temp.close();
  QString error;
  if (!WritePdf(doc, temp.fileName(), &error)) return failed(error);
  if (QFileInfo(temp.fileName()).size() == 0) return failed(QStringLiteral("The PDF came out empty."));
  std::error_code ec;
  std::filesystem::rename(temp.fileName().toStdString(), target.absoluteFilePath().toStdString(), ec);
  if (ec)
    return failed(QStringLiteral("Cannot write %1: %2").arg(target.absoluteFilePath(), q(ec.message())));
  temp.setAutoRemove(false);
  return {OutputResult::Done, {}, target.absoluteFilePath().toStdString()};
}

OutputOutcome QtOutput::postText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return failed(QStringLiteral("There is no clipboard."));
  clipboard->clear();
  clipboard->setText(q(text));
  return {};
}

}  // namespace rotalyx
