#include "analysis/qt/page_renderer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "analysis/qt/page_fonts.h"
#include "analysis/qt/qt_text_metrics.h"
#include "base/product_texts.h"

namespace rotalyx {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QPen PenFor(const LineItem& line) {
  QPen pen(ToQColor(line.colour));
  if (line.width > 0) {
    pen.setWidthF(line.width);
    pen.setCapStyle(Qt::SquareCap);
  } else {
    pen.setWidth(0);  // cosmetic: the thinnest line of the device
    pen.setCapStyle(Qt::FlatCap);
  }
  if (line.style == LineStyle::Dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

}  // namespace

QPageLayout LetterLayout(const PageDocument& doc) {
  return QPageLayout(QPageSize(QPageSize::Letter),
                     doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Inch);
}

QRectF FitOnPaper(const PageDocument& doc, double paperWidth, double paperHeight) {
  if (!(doc.width > 0) || !(doc.height > 0)) return QRectF(0, 0, paperWidth, paperHeight);
  const double scale = std::min(paperWidth / doc.width, paperHeight / doc.height);
  const double w = doc.width * scale, h = doc.height * scale;
  return QRectF((paperWidth - w) / 2, (paperHeight - h) / 2, w, h);
}

void PaintPage(QPainter& painter, const PageDocument& doc, int pageIndex) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(doc.pages.size())) return;
  QtTextMetrics metrics;  // per call: its cache lives no longer than the painting
  painter.save();
  painter.setClipRect(QRectF(0, 0, doc.width, doc.height), Qt::IntersectClip);
  const FontSpec* lastFont = nullptr;
  for (const auto& item : doc.pages[pageIndex].items) {
    if (const auto* line = std::get_if<LineItem>(&item)) {
      painter.setPen(PenFor(*line));
      painter.drawLine(QPointF(line->x1, line->y1), QPointF(line->x2, line->y2));
    } else if (const auto* text = std::get_if<TextItem>(&item)) {
      if (!lastFont || !(*lastFont == text->font)) {
        painter.setFont(PageQFont(text->font));
        lastFont = &text->font;
      }
      painter.setPen(ToQColor(text->colour));
      painter.drawText(QPointF(text->x, text->y + metrics.ascent(text->font)),
                       QString::fromStdString(text->text));
    }
  }
  painter.restore();
}

void RenderPage(QPainter& painter, const PageDocument& doc, int pageIndex, const QRectF& target) {
  painter.save();
  painter.fillRect(target, ToQColor(doc.background));
  painter.translate(target.topLeft());
  painter.scale(target.width() / doc.width, target.height() / doc.height);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintPage(painter, doc, pageIndex);
  painter.restore();
}

QImage RenderPageImage(const PageDocument& doc, int pageIndex, int dpi) {
  const int w = static_cast<int>(std::lround(doc.width / kTwipsPerInch * dpi));
  const int h = static_cast<int>(std::lround(doc.height / kTwipsPerInch * dpi));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ToQColor(doc.background));
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  RenderPage(painter, doc, pageIndex, QRectF(0, 0, w, h));
  painter.end();
  return image;
}

bool WritePdf(const PageDocument& doc, const QString& path, QString* error) {
  QPdfWriter writer(path);
  writer.setPageLayout(LetterLayout(doc));
  writer.setResolution(static_cast<int>(kTwipsPerInch));  // one device pixel per twip
  writer.setCreator(QString::fromUtf8(product::kProgram));
  writer.setTitle(QString::fromUtf8(product::kDynoTestResultsTitle));
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
  for (int i = 0; i < pages; ++i) {
    if (i > 0) writer.newPage();
    RenderPage(painter, doc, i, FitOnPaper(doc, writer.width(), writer.height()));
  }
  painter.end();
  if (!QFileInfo(path).isFile()) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool WritePng(const PageDocument& doc, const QString& prefix, int dpi, QStringList* written, QString* error) {
  const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
  for (int i = 0; i < pages; ++i) {
    const QString path = prefix + "-" + QString::number(i + 1) + ".png";
    if (!RenderPageImage(doc, i, dpi).save(path, "PNG")) {
      if (error) *error = "cannot write " + path;
      return false;
    }
    if (written) written->append(path);
  }
  return true;
}

bool PaintPicture(QPagedPaintDevice& device, const QImage& image, double dpi) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page = painter.viewport();
  const double scale = device.logicalDpiX() / (dpi > 0 ? dpi : 96.0);
  QSizeF size(image.width() * scale, image.height() * scale);
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRectF(QPointF(0, 0), size), image);
  return painter.end();
}

}  // namespace rotalyx
