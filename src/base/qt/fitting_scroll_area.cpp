#include "base/qt/fitting_scroll_area.h"

#include <QScrollBar>

namespace rotalyx {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("contentScroll"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(content);
}

QSize FittingScrollArea::sizeHint() const {
  // The content's own size: nothing scrolls where the screen has room.
  const QWidget* content = widget();
  if (!content) return QScrollArea::sizeHint();
  const QMargins m = contentsMargins();
  return content->sizeHint().expandedTo(content->minimumSizeHint()) +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FittingScrollArea::minimumSizeHint() const {
  const QWidget* content = widget();
  const QSize smallest(kSmallestWidth, kSmallestHeight);
  return content ? content->minimumSizeHint().boundedTo(smallest) : smallest;
}

}  // namespace rotalyx
