#pragma once
// The comparison window: 2 to 12 stored data sets on one picture (the power
// graph or the RPM and amps graph), their numerical table over it, and the
// Tracks menu. It works on sets of its own; the program's test arrays and
// voltage are only read.

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/output.h"
#include "compare/compare_model.h"
#include "compare/qt/compare_constants_window.h"
#include "compare/qt/track_table_window.h"

class QAction;
class QMenu;
class QTableWidget;

namespace rotalyx {

class ComparePicture;
class QtTextMetrics;
struct ProgramState;

class MotorDataCompare : public QMainWindow {
  Q_OBJECT
 public:
  explicit MotorDataCompare(ProgramState& state, QWidget* parent = nullptr);
  ~MotorDataCompare() override;

  // Loads the records (in order), computes them at the program's data
  // voltage and draws the first graph; builds the Tracks menu.
  void showMultiData(const std::vector<int32_t>& recordNumbers);

  const CompareModel& model() const { return *model_; }
  ComparePicture* picture() const { return picture_; }
  // The last track table opened from the Tracks menu.
  TrackTableWindow* trackTable() const { return trackTable_.data(); }
  // The numerical table as a grid over the picture.
  QTableWidget* numericalGrid() const { return grdNumericalData_; }
  // The motor constants window, while it is open.
  CompareConstantsWindow* constantsWindow() const { return constantsWindow_.data(); }

  void showPowerGraph();
  void showAmpsRpmGraph();
  void eraseSticks();
  void setColourEach(bool on);
  void showMotorConstants();
  void printPicture();
  void showTrack(int index);
  void closeWindow();

 signals:
  // The window is closing and hands control back to the main window.
  void closedBack();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  // The Tracks menu, from a read-only look at the track settings file.
  void loadWork();
  void placePicture();
  void showTable();
  void fillGrid();
  void refreshConstants();
  void copyTable();
  WindowImage grabPicture();
  void showMessage(const Message& message);

  ProgramState& state_;
  std::unique_ptr<QtTextMetrics> metrics_;
  std::unique_ptr<CompareModel> model_;
  ComparePicture* picture_ = nullptr;
  QTableWidget* grdNumericalData_ = nullptr;
  QMenu* mnuTrack_ = nullptr;
  QAction* mnuColourEach_ = nullptr;
  QPointer<TrackTableWindow> trackTable_;
  QPointer<CompareConstantsWindow> constantsWindow_;
  bool handedBack_ = false;
};

}  // namespace rotalyx
