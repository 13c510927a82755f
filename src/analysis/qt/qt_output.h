#pragma once
// The output seam on Qt: QPrintDialog and QPrinter, the PDF writer, and the
// system clipboard. Without an installed printer, Print asks for a PDF file
// through the dialogs seam.

#include "analysis/output.h"

class QWidget;

namespace rotalyx {

class Dialogs;

class QtOutput : public Output {
 public:
  QtOutput(Dialogs& dialogs, QWidget* parent = nullptr) : dialogs_(dialogs), parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  OutputOutcome print(const PageDocument& doc, const std::string& suggestedPdfName) override;
  OutputOutcome writePdf(const PageDocument& doc, const std::string& path) override;
  OutputOutcome postText(const std::string& text) override;

 private:
  Dialogs& dialogs_;
  QWidget* parent_;
};

}  // namespace rotalyx
