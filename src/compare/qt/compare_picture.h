#pragma once
// picCompareData: paints the comparison model's picture one to one (twips to
// this screen's pixels) and maps the mouse back to twips. A press goes to the
// model; the tooltip asks the model for the name under the mouse, and moving
// the mouse never redraws.

#include <QWidget>

#include "compare/compare_model.h"

namespace rotalyx {

class ComparePicture : public QWidget {
  Q_OBJECT
 public:
  ComparePicture(CompareModel& model, QWidget* parent);

  // Pixels of this widget to twips of the picture, and back.
  QPointF toTwips(const QPointF& pixels) const;
  double twipsPerPixel() const;

 signals:
  // A mouse press the model handled, and what it did.
  void pressed(PressKind kind);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  CompareModel& model_;
};

}  // namespace rotalyx
