#include "cli/qt/page_files.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string_view>

#include "analysis/qt/page_renderer.h"
#include "base/product_texts.h"
#include "cli/command.h"
#include "cli/output_args.h"
#include "store/data_sets_file.h"
#include "store/output_file.h"

namespace rotalyx::cli {

namespace {

// The whole PDF in memory, painted as the analysis window's "to PDF" paints
// it (one device pixel per twip, US Letter, no margins), so that it can be
// written whole or not at all. False when the painter fails.
bool PdfBytes(const PageDocument& doc, QByteArray& bytes) {
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Inch));
  writer.setResolution(static_cast<int>(kTwipsPerInch));
  writer.setCreator(QString::fromUtf8(product::kProgram));
  writer.setTitle(QString::fromUtf8(product::kDynoTestResultsTitle));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !writer.newPage()) return false;
    RenderPage(painter, doc, i, QRectF(0, 0, writer.width(), writer.height()));
  }
  return painter.end() && !bytes.isEmpty();
}

std::string PngBytes(const PageDocument& doc, int page, int dpi) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !RenderPageImage(doc, page, dpi).save(&buffer, "PNG"))
    throw UsageError{"cannot draw page " + std::to_string(page + 1) + " as PNG"};
  return bytes.toStdString();
}

int PageCount(const PageDocument& doc) { return std::max<int>(1, static_cast<int>(doc.pages.size())); }

}  // namespace

std::string PngPath(const std::string& prefix, int index) {
  return prefix + "-" + std::to_string(index + 1) + ".png";
}

std::string WritePagesPdf(const PageDocument& doc, const std::string& path) {
  QByteArray bytes;
  if (!PdfBytes(doc, bytes)) throw UsageError{"cannot draw the pages as PDF for " + path};
  writeOutputFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return path;
}

std::vector<std::string> WritePagesPng(const PageDocument& doc, const std::string& prefix, int dpi,
                                       const std::vector<ProtectedFile>& inputs) {
  std::vector<std::string> paths;
  for (int i = 0; i < PageCount(doc); ++i) {
    paths.push_back(PngPath(prefix, i));
    requireOutputPath(paths.back(), inputs);
  }
  WholeFiles files;
  for (int i = 0; i < PageCount(doc); ++i)
    files.add(paths[static_cast<std::size_t>(i)], PngBytes(doc, i, dpi));
  try {
    files.commit();
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  return paths;
}

}  // namespace rotalyx::cli
