#include "analysis/qt/page_preview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "analysis/qt/page_renderer.h"

namespace rotalyx {

class PageCanvas : public QWidget {
 public:
  explicit PageCanvas(PagePreview* preview) : QWidget(preview), preview_(preview) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF paper(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
    RenderPage(painter, preview_->document(), preview_->page() - 1, paper);
    painter.setPen(Qt::black);
    painter.drawRect(paper);
  }

 public:
  static constexpr int kMargin = 12;

 private:
  PagePreview* preview_;
};

PagePreview::PagePreview(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this)) {
  setObjectName("vsPrinter1");
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  setWidget(canvas_);
  setWidgetResizable(false);
  setFocusPolicy(Qt::StrongFocus);
  updateCanvasSize();
}

void PagePreview::setDocument(PageDocument doc) {
  doc_ = std::move(doc);
  page_ = 1;
  updateCanvasSize();
  canvas_->update();
  emit pageChanged(page_);
}

void PagePreview::setZoom(int percent) {
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  if (percent == zoom_) return;
  zoom_ = percent;
  updateCanvasSize();
  emit zoomChanged(zoom_);
}

void PagePreview::setPage(int page) {
  page = std::clamp(page, 1, std::max(1, pageCount()));
  if (page == page_) return;
  page_ = page;
  canvas_->update();
  emit pageChanged(page_);
}

void PagePreview::updateCanvasSize() {
  // Twips to pixels for this screen at the zoom.
  const double pixelsPerTwip = zoom_ / 100.0 * logicalDpiX() / kTwipsPerInch;
  const int w = static_cast<int>(std::lround(doc_.width * pixelsPerTwip)) + 2 * PageCanvas::kMargin;
  const int h = static_cast<int>(std::lround(doc_.height * pixelsPerTwip)) + 2 * PageCanvas::kMargin;
  canvas_->resize(w, h);
  canvas_->update();
}

void PagePreview::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) setZoom(zoom_ + 10 * steps);
    event->accept();
    return;
  }
  QScrollArea::wheelEvent(event);
}

void PagePreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      setZoom(zoom_ + 10);
      return;
    case Qt::Key_Minus:
      setZoom(zoom_ - 10);
      return;
    case Qt::Key_PageDown:
      nextPage();
      return;
    case Qt::Key_PageUp:
      previousPage();
      return;
    default:
      QScrollArea::keyPressEvent(event);
  }
}

}  // namespace rotalyx
