#include "dyno/qt/live_values_frame.h"

#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <string>

#include "dyno/live_headings.h"

namespace rotalyx {

LiveValuesFrame::LiveValuesFrame(QWidget* parent) : QGroupBox(parent) {}

void LiveValuesFrame::setValueRow(QWidget* row, const std::array<QLabel*, 3>& values) {
  row_ = row;
  values_ = values;
  fitted_ = false;
  // Fitted when first shown: the values' large font is loaded only then.
  if (isVisible()) fitContent();
}

void LiveValuesFrame::fitContent() {
  if (fitted_ || !row_) return;
  fitted_ = true;
  int height = 0;
  for (QLabel* v : values_) height = std::max(height, v->sizeHint().height());
  row_->setFixedHeight(height);
  setMinimumWidth(std::max(minimumWidth(), captionWidth()));
}

QRect LiveValuesFrame::captionRect() const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

int LiveValuesFrame::captionWidth() const {
  const QRect caption = captionRect();
  // The caption starts past the frame's left margin; keep the same on the right.
  return caption.left() * 2 + fontMetrics().horizontalAdvance(title());
}

void LiveValuesFrame::placeValues() {
  if (!row_) return;
  const QFontMetrics metrics = fontMetrics();
  const std::string caption = title().toStdString();
  const auto centres = liveHeadingCentres(caption, [&metrics](std::string_view text) {
    return static_cast<double>(
        metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
  });
  const int left = captionRect().left();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    QLabel* v = values_[i];
    const int width = std::max(v->minimumWidth(), v->sizeHint().width());
    const QPoint centre = row_->mapFrom(this, QPoint(left + static_cast<int>(std::lround(centres[i])), 0));
    v->setGeometry(centre.x() - width / 2, 0, width, row_->height());
  }
}

void LiveValuesFrame::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  placeValues();
}

void LiveValuesFrame::showEvent(QShowEvent* event) {
  fitContent();
  QGroupBox::showEvent(event);
  placeValues();
}

}  // namespace rotalyx
