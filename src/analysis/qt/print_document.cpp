#include "analysis/qt/print_document.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "analysis/qt/page_renderer.h"

namespace rotalyx {

bool PrintDocument(const PageDocument& doc, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageLayout(LetterLayout(doc));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !printer.newPage()) {
      painter.end();
      return false;
    }
    RenderPage(painter, doc, i, FitOnPaper(doc, paper.width(), paper.height()));
  }
  return painter.end();
}

}  // namespace rotalyx
