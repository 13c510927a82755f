#pragma once
// The output seam on Qt: the print dialog and the printer (through the
// printing module, see printing.h), the PDF writer, and the system
// clipboard. Without an installed printer, Print asks for a PDF file through
// the dialogs seam.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/output.h"
#include "store/protected_output.h"

class QImage;
class QString;
class QWidget;

namespace rotalyx {

class Dialogs;

// A window's picture as the output seam takes it: PNG bytes, size, and the
// dots per inch it was grabbed at.
WindowImage windowImageOf(const QImage& image, int dpi);

class QtOutput : public Output {
 public:
  QtOutput(Dialogs& dialogs, QWidget* parent = nullptr) : dialogs_(dialogs), parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  // The program's own data files, which no output may be written over.
  void setProtectedFiles(std::vector<ProtectedFile> files) { protected_ = std::move(files); }

  OutputOutcome print(const PageDocument& doc, const std::string& suggestedPdfName) override;
  OutputOutcome printImage(const WindowImage& image, const std::string& suggestedPdfName) override;
  OutputOutcome writePdf(const PageDocument& doc, const std::string& path) override;
  OutputOutcome postText(const std::string& text) override;

 private:
  // Without a printer: the PDF file the user chooses, or nothing when cancelled.
  std::optional<std::string> askPdfPath(const std::string& suggestedPdfName);
  // Where the PDF dialog opens: the folder of the last PDF chosen, else the
  // user's documents folder, else the home folder (never the folder the
  // program happened to be started in).
  std::string pdfStartFolder() const;
  // A file written at `path` whole or not at all: refused over the program's
  // data files, `write` fills a temporary file beside it (its error, or
  // nullopt), which is then renamed over `path`.
  OutputOutcome writeReplacing(const std::string& path,
                               const std::function<std::optional<QString>(const QString&)>& write);
  Dialogs& dialogs_;
  QWidget* parent_;
  std::vector<ProtectedFile> protected_;
  std::string lastPdfFolder_;
};

}  // namespace rotalyx
