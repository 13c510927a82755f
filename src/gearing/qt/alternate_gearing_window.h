#pragma once
// The Alternate Gearing Suggestions window: the table of stock spur/pinion
// pairs near the needed ratio, in a grid. It blocks the window it is opened
// over until it is closed, however it is closed.

#include <QDialog>

#include "gearing/alternate_gearing.h"

class QTableWidget;
class QPushButton;

namespace rotalyx {

class AlternateGearing : public QDialog {
  Q_OBJECT
 public:
  // Placed 575 twips right of and 850 below the top-left corner of `over`.
  explicit AlternateGearing(QWidget* over);
  // Fills the grid from the table, shows the window and focuses Close.
  void loadGrid(const AlternateGearTable& table);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTableWidget* grid_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace rotalyx
