#pragma once
// The alternate gearing window (AlternateGearing): the pairs near the needed
// ratio in the grid MSFlexGrid1, placed beside the analysis window, which is
// blocked while it is open and free again however it closes.

#include <QDialog>

#include "gearing/alternate_gearing.h"

class QTableWidget;
class QPushButton;

namespace rotalyx {

class AlternateGearingWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AlternateGearingWindow(QWidget* analysisWindow);
  // Fills the grid (header row, then the table's rows), places the window and
  // puts the focus on Close.
  void loadGrid(const AlternateGearTable& table);
  QTableWidget* grid() const { return grid_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* analysisWindow_;
  QTableWidget* grid_;
  QPushButton* cmdClose_;
};

}  // namespace rotalyx
