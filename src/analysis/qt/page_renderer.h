#pragma once
// One renderer for every output of a PageDocument: the on-screen preview, a
// printer, a PDF and PNG images all paint a page through PaintPage.

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "analysis/page_document.h"

class QPainter;
class QPagedPaintDevice;

namespace rotalyx {

// Paints page `pageIndex` (0-based) with the painter's coordinates in twips.
void PaintPage(QPainter& painter, const PageDocument& doc, int pageIndex);

// Paints the page scaled into `target` (device coordinates), on the
// document's background (white paper unless it says otherwise).
void RenderPage(QPainter& painter, const PageDocument& doc, int pageIndex, const QRectF& target);

// The largest rectangle of the document's shape inside the paper, centred
// (a Letter page fills Letter paper exactly).
QRectF FitOnPaper(const PageDocument& doc, double paperWidth, double paperHeight);

// The page as an image at `dpi` dots per inch.
QImage RenderPageImage(const PageDocument& doc, int pageIndex, int dpi = 150);

// US Letter paper with no margins, turned to landscape for a document wider
// than high: the layout of a PDF and of a printed copy.
QPageLayout LetterLayout(const PageDocument& doc);

// All pages into one PDF (US Letter, no margins, turned to landscape for a
// document wider than high; a page of another shape keeps its aspect,
// centred on the paper). False with a reason in
// `error` when the file cannot be written.
bool WritePdf(const PageDocument& doc, const QString& path, QString* error = nullptr);

// One PNG per page: prefix + "-1.png", prefix + "-2.png" ...; the files
// written go to `written`.
bool WritePng(const PageDocument& doc, const QString& prefix, int dpi = 150, QStringList* written = nullptr,
              QString* error = nullptr);

// A window's picture on a page device: at its screen size (`dpi` is the
// dots per inch it was grabbed at), or smaller to fit the page, top left.
bool PaintPicture(QPagedPaintDevice& device, const QImage& image, double dpi);

}  // namespace rotalyx
