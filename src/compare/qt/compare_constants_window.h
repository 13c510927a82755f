#pragma once
// "Motor Constants" of the compared sets in a window of their own: one row
// per set, each constant with its uncertainty and its change from the
// reference set, the real changes marked and set in bold.

#include <QDialog>
#include <string>
#include <vector>

#include "compare/compare_constants.h"

class QLabel;
class QTableWidget;

namespace rotalyx {

class CompareConstantsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CompareConstantsWindow(QWidget* parent);
  // The rows, and the name of the reference set (empty: the first set).
  void setRows(const std::vector<ConstantsRow>& rows, const std::string& pickedName);
  QTableWidget* grid() const { return grid_; }
  QString referenceText() const;

 private:
  QLabel* lblReference_;
  QTableWidget* grid_;
};

}  // namespace rotalyx
