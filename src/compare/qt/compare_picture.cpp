#include "compare/qt/compare_picture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "analysis/qt/page_renderer.h"
#include "base/twips.h"

namespace rotalyx {

ComparePicture::ComparePicture(CompareModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("picCompareData"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

double ComparePicture::twipsPerPixel() const { return kTwipsPerInch / logicalDpiX(); }

QPointF ComparePicture::toTwips(const QPointF& pixels) const { return pixels * twipsPerPixel(); }

void ComparePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const PageDocument& doc = model_.document();
  const double scale = 1 / twipsPerPixel();
  RenderPage(painter, doc, 0, QRectF(0, 0, doc.width * scale, doc.height * scale));
}

void ComparePicture::mousePressEvent(QMouseEvent* event) {
  const QPointF at = toTwips(event->position());
  const PressKind kind = model_.press(at.x(), at.y(), event->button() == Qt::LeftButton);
  if (kind == PressKind::Picked || kind == PressKind::Stick) update();
  emit pressed(kind);
  event->accept();
}

bool ComparePicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = toTwips(help->pos());
    const std::string tip = model_.tooltipAt(at.x(), at.y());
    if (tip.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    return true;
  }
  return QWidget::event(event);
}

}  // namespace rotalyx
