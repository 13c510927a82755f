#pragma once
// The on-screen preview of a PageDocument: one page at a time on white
// paper, with a zoom in percent (100 = the page's real size on this screen)
// and a page change. Ctrl+wheel and +/- zoom; Page Up/Down change the page.

#include <QScrollArea>

#include "analysis/page_document.h"

namespace rotalyx {

class PageCanvas;

class PagePreview : public QScrollArea {
  Q_OBJECT
 public:
  explicit PagePreview(QWidget* parent = nullptr);

  void setDocument(PageDocument doc);  // shows page 1
  const PageDocument& document() const { return doc_; }

  int zoom() const { return zoom_; }
  int page() const { return page_; }  // 1-based
  int pageCount() const { return static_cast<int>(doc_.pages.size()); }

  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 400;

 public slots:
  void setZoom(int percent);  // clamped to 10..400
  void setPage(int page);     // clamped to 1..pageCount
  void nextPage() { setPage(page_ + 1); }
  void previousPage() { setPage(page_ - 1); }

 signals:
  void zoomChanged(int percent);
  void pageChanged(int page);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateCanvasSize();

  PageDocument doc_;
  PageCanvas* canvas_;
  int zoom_ = 75;
  int page_ = 1;
};

}  // namespace rotalyx
