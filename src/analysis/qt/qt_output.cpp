#include "analysis/qt/qt_output.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "analysis/qt/page_renderer.h"
#include "analysis/qt/printing.h"
#include "base/dialogs.h"
#include "base/qt/qt_text.h"

namespace rotalyx {
namespace {

OutputOutcome failed(const QString& why) { return {OutputResult::Failed, why.toStdString(), {}}; }

OutputOutcome outcomeOf(const PrintRun& run, const QString& refused) {
  switch (run.result) {
    case PrintRun::Result::Printed:
      return {OutputResult::Done, {}, run.outputFile};
    case PrintRun::Result::Refused:
      return failed(refused);
    case PrintRun::Result::Cancelled:
      break;
  }
  return {OutputResult::Cancelled, {}, {}};
}

}  // namespace

std::string QtOutput::pdfStartFolder() const {
  for (const QString& folder :
       {q(lastPdfFolder_), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QDir::homePath()})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder.toStdString();
  return QDir::homePath().toStdString();
}

std::optional<std::string> QtOutput::askPdfPath(const std::string& suggestedPdfName) {
  FileDialogRequest request;
  request.title = "Print to PDF file";
  request.folder = pdfStartFolder();
  request.fileName = suggestedPdfName.empty() ? std::string("Printout.pdf") : suggestedPdfName;
  request.filters = {"PDF files (*.pdf)"};
  const auto path = dialogs_.saveFile(request);
  if (!path || path->empty()) return std::nullopt;
  std::string file = *path;
  if (QFileInfo(q(file)).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) file += ".pdf";
  lastPdfFolder_ = QFileInfo(q(file)).absolutePath().toStdString();
  return file;
}

OutputOutcome QtOutput::print(const PageDocument& doc, const std::string& suggestedPdfName) {
  std::string why;
  const PrintingFunctions* printing = printingModule(&why);
  if (!printing) return failed(q(why));
  if (!printing->hasPrinter()) {
    // No printer on this system: a PDF file is what a Linux desktop offers.
    const auto file = askPdfPath(suggestedPdfName);
    if (!file) return {OutputResult::Cancelled, {}, {}};
    return writePdf(doc, *file);
  }
  return outcomeOf(printing->printPages(doc, parent_),
                   QStringLiteral("The printer did not accept the pages."));
}

OutputOutcome QtOutput::printImage(const WindowImage& window, const std::string& suggestedPdfName) {
  QImage image;
  if (!image.loadFromData(window.png.data(), static_cast<int>(window.png.size()), "PNG"))
    return failed(QStringLiteral("The window's picture could not be made."));
  std::string why;
  const PrintingFunctions* printing = printingModule(&why);
  if (!printing) return failed(q(why));
  if (!printing->hasPrinter()) {
    const auto file = askPdfPath(suggestedPdfName);
    if (!file) return {OutputResult::Cancelled, {}, {}};
    return writeReplacing(*file, [&](const QString& temp) -> std::optional<QString> {
      QPdfWriter pdf(temp);
      pdf.setPageSize(QPageSize(QPageSize::Letter));
      pdf.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
      pdf.setResolution(300);
      if (!PaintPicture(pdf, image, window.dpi)) return QStringLiteral("The PDF could not be written.");
      return std::nullopt;
    });
  }
  return outcomeOf(printing->printPicture(image, window.dpi, parent_),
                   QStringLiteral("The printer did not accept the page."));
}

OutputOutcome QtOutput::writePdf(const PageDocument& doc, const std::string& path) {
  return writeReplacing(path, [&](const QString& temp) -> std::optional<QString> {
    QString error;
    if (!WritePdf(doc, temp, &error)) return error;
    if (QFileInfo(temp).size() == 0) return QStringLiteral("The PDF came out empty.");
    return std::nullopt;
  });
}

OutputOutcome QtOutput::writeReplacing(const std::string& path,
                                       const std::function<std::optional<QString>(const QString&)>& write) {
  // Never over a data sets file or a track settings file, whatever its name here.
  if (const auto refusal = ProtectedOutputRefusal(path, protected_)) return failed(q(*refusal));
  // Written beside the target under a temporary name and renamed over it, so
  // a failed write leaves an existing file as it was.
  const QFileInfo target(q(path));
  QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!temp.open())
    return failed(QStringLiteral("Cannot write in %1: %2").arg(target.absolutePath(), temp.errorString()));
  temp.close();
  if (const std::optional<QString> error = write(temp.fileName())) return failed(*error);
  // The temporary file is the user's alone; the PDF gets the rights of the
  // file it replaces, or those of any new document.
  const QFileDevice::Permissions rights = target.exists()
                                              ? QFile::permissions(target.absoluteFilePath())
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
  QFile::setPermissions(temp.fileName(), rights);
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

WindowImage windowImageOf(const QImage& image, int dpi) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  WindowImage w;
  w.png.assign(png.begin(), png.end());
  w.width = image.width();
  w.height = image.height();
  w.dpi = dpi;
  return w;
}

}  // namespace rotalyx
