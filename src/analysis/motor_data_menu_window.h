#pragma once
// The analysis window's presentation model, without the window: which page
// shows, which controls show and are enabled, the data set it shows at which
// voltage, the zoom and page of the preview, printing and the clipboard, the
// save frame, and the ways of leaving a view or the window.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "analysis/menu_texts.h"
#include "analysis/motor_data_menu_model.h"
#include "analysis/output.h"
#include "analysis/page_views.h"
#include "analysis/save_frame.h"
#include "calc/results.h"
#include "motor/motor_fit.h"
#include "store/data_set_load.h"

namespace rotalyx {

class Settings;
class TextMetrics;

// What the window reaches besides its data set.
struct MotorDataMenuServices {
  Settings& settings;
  Dialogs& dialogs;
  Output* output;  // printing and the clipboard
  std::string dataSetsPath;
  const TextMetrics& metrics;
  // The system's short date and time now.
  std::function<DateTimeText()> now;
  // The program's current data set texts: a save writes them, the window's
  // close clears them.
  CurrentDataSetTexts* programTexts = nullptr;
  // The window as a picture (printed while the gearing frame shows).
  std::function<WindowImage()> grabWindow;
};

enum class MenuPage { Results, View, SaveFrame, GearingFrame };

// The main window's go-to items: the window opens at the results page (0) or
// straight into a view.
enum class GotoItem { Menu = 0, PowerGraph = 1, AmpGraph = 2, TimeBasedData = 3, OvalGearing = 4 };

// Every control state the window shows, for the Qt window to mirror.
struct MotorDataMenuForm {
  MenuPage page = MenuPage::Results;
  std::string caption = menu_texts::kMenuCaption;
  // frmMotorID, frmMotorInfo, frmPowerFactors, frmGenMotorInfo
  bool resultFrames = true;
  bool surface = false;  // vsPrinter1
  bool saveFrame = false, gearingFrame = false;
  bool closeButton = false, voltageButtons = false, dataDisplay = false, pageChange = false;
  bool mnuSaveDataEnabled = false, mnuPrintEnabled = false;
  bool mnuViewVisible = true, mnuOvalGearingVisible = true, mnuOvalGearingEnabled = false,
       mnuMenuVisible = false;
  std::array<bool, 6> pictureButtons{true, true, true, true, false, false};
  bool maximised = false;  // a drawn view fills the screen; the other pages keep the saved metrics
  friend bool operator==(const MotorDataMenuForm&, const MotorDataMenuForm&) = default;
};

// The track voltage the gearing frame hands the window.
struct TrackVoltage {
  bool chosen = false;    // false while the frame's voltage box still reads 2.99
  double calibrated = 0;  // the calibrated operating voltage
  double pack = 0;        // the pack voltage of the battery buttons
};
// The voltage "View Data At Operating Voltage" shows: the calibrated one
// when it lies in 3.00 to 7.25, otherwise the pack voltage.
double OperatingVoltage(const TrackVoltage& track);

class MotorDataMenuModel {
 public:
  // The window's own data set: a live run is copied whole (raw samples
  // included) and recalculated from them; a recalled one is read again from
  // its record (recordNumber > 0). The program's arrays are never written.
  MotorDataMenuModel(MotorDataMenuServices services, const TestArrays& programArrays,
                     const CurrentDataSetTexts& texts, int32_t recordNumber);

  // Form load: the results page at the voltage in force, the stored zoom,
  // then the go-to item's view (a refused graph stays at the results page).
  void open(GotoItem gotoItem);

  // Picture buttons: 0-2 the drawn views, 3 nothing, 4 the oval gearing frame,
  // 5 the save frame; any other index closes like Close. True when the
  // window closes.
  bool pictureButton(int index);
  // The drawn views (View menu, picture buttons 0 to 2; the Motor Constants
  // view from the View menu only).
  void showView(PageView view);
  // The motor model's power curve dashed over the performance graph: its
  // View menu check, kept as a setting (off until first set). Setting it
  // redraws the performance graph when that is shown.
  void setModelPowerCurve(bool shown);
  bool modelPowerCurve() const;
  // The supply the motor is fitted at (View menu, Motor Supply), kept as
  // settings: the dyno's 5 V reference (until another is chosen), a measured
  // supply, or the supply fitted with the constants.
  motor::SupplyMode supplyMode() const;
  // The measured supply kept for SupplyMode::Given, volts to two decimals.
  double measuredSupply() const;
  // Chooses the supply. SupplyMode::Given asks for the measured voltage
  // first (the kept one as default); a cancel keeps the old choice, and so
  // does a value that is not a number of volts from 3.00 to 7.25, after
  // saying so. A new choice redraws the shown view where it uses the fit.
  // True when the choice was taken.
  bool chooseSupply(motor::SupplyMode mode);
  // The motor model fitted to the window's own data set: a live run's raw
  // pairs, a recalled data set's stored curves, at the supply chosen. Fitted
  // when first asked, and again after the supply changes.
  const motor::MotorFit& motorFit();
  // View Data at 5 Volts (0) / At Operating Voltage (1): the current view again.
  void voltageButton(int index);
  // optDataDisplay: the time graph's curves again.
  void chooseTimeDisplay(TimeDisplay display);
  // Change Page: page 1 <-> 2 of a two-page document.
  void changePage();
  // The preview reports the zoom it shows; 0 or less is not kept.
  void zoomChanged(int percent);
  // View menu: Zoom In / Zoom Out by one step of the wheel, Actual Size 100 %.
  // The zoom is the one value stored as "Zoom Level" when a view is left.
  void zoomIn() { zoomChanged(zoom_ + kZoomStep); }
  void zoomOut() { zoomChanged(zoom_ - kZoomStep); }
  void actualSize() { zoomChanged(100); }
  // "Zoom: 75%", as the View menu shows it.
  std::string zoomCaption() const;
  // File -> Print: the current view through the output seam, or the window
  // as a picture while the gearing frame shows; a failure is reported, a
  // cancel is not.
  void print();
  // Close, Results Menu, cmdClose, cmdCloseButton, Cancel: back to the
  // results page or, from there (or with a go-to view item), the window
  // closes. True when the window closes.
  bool leave();
  // Save Data / picture button 5 (a live run only).
  void openSaveFrame();
  // The save frame's Save: true when the run was appended (the frame then
  // closes as Close does; `closes` says whether the window goes too).
  SaveFrameResult saveRun(bool* closes = nullptr);
  // The oval gearing frame, once the window hosts it.
  void openGearingFrame();

  // The gearing frame's voltage and battery buttons (defaults until it exists).
  void setTrackVoltage(const TrackVoltage& track) { track_ = track; }
  void setBattery(BatteryChoice battery);
  void setGearingAvailable(bool available);

  const MotorDataMenuForm& form() const { return form_; }
  const TestArrays& arrays() const { return arrays_; }
  double dataVoltage() const { return arrays_.dataVoltage; }
  bool viewShown() const { return viewShown_; }
  PageView currentView() const { return currentView_; }
  bool atOperatingVoltage() const { return atOperatingVoltage_; }
  // The one voltage the results page, the views and the header show: the
  // operating voltage after its button, otherwise the voltage the window
  // opened at (the program's data voltage) until "View Data at 5 Volts".
  double voltageInForce() const;
  bool liveRun() const { return source_.liveRun; }
  int zoom() const { return zoom_; }
  int previewPage() const { return previewPage_; }
  bool twoPages() const { return twoPages_; }
  TimeDisplay timeDisplay() const { return display_; }
  // Grows whenever a new document (or new curves) were drawn.
  int documentRevision() const { return revision_; }
  const PageDocument& document() const { return views_.document(); }
  Surface& surface() { return views_.surface(); }
  // Results page.
  const ResultsPage& results() const { return results_; }
  std::string headerLine() const;
  const std::string& shortDescription() const { return texts_.currentShortDescription; }
  const std::string& referenceText() const { return referenceText_; }
  int recalculations() const { return recalculations_; }
  SaveFrameModel& saveFrame() { return saveFrame_; }
  bool closed() const { return closed_; }
  // The record the window's data set came from (0 for a live run) and its
  // track name, for the gearing frame's opening.
  int32_t recordNumber() const { return recordNumber_; }
  const std::string& trackName() const { return texts_.currentTrackName; }
  // Grows each time the gearing frame opens (its lists are refilled then).
  int gearingOpenings() const { return gearingOpenings_; }

  // The stored zoom a preview can show (10 to 400 percent).
  static int shownZoom(int stored, int surfaceZoom);
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 400;
  static constexpr int kSurfaceZoom = 75;
  static constexpr int kZoomStep = 10;

 private:
  void setVoltage(double v);
  void rebuildResultsPage();
  void showResultsValues();
  void backToResultsPage();
  void drawView(PageView view);
  PageContext context() const;
  BatteryChoice namedBattery() const;
  MotorPages motorPages(PageView view);
  void report(const OutputOutcome& outcome, const char* what);

  MotorDataMenuServices s_;
  TestArrays source_;  // the data set as it came (live: raw samples; recalled: the record, unscaled)
  TestArrays arrays_;  // source_ computed at the data voltage
  CurrentDataSetTexts texts_;
  int32_t recordNumber_ = 0;
  std::string referenceText_;
  PageViews views_;
  SaveFrameModel saveFrame_;
  MotorDataMenuForm form_;
  ResultsPage results_;
  GotoItem goto_ = GotoItem::Menu;
  TrackVoltage track_;
  BatteryChoice battery_ = kGearingFrameBattery;
  bool gearingAvailable_ = false;
  bool viewShown_ = false;
  PageView currentView_ = PageView::Performance;
  bool atOperatingVoltage_ = false;
  double baseVoltage_ = 5.0;
  TimeDisplay display_ = TimeDisplay::Normal;
  std::optional<motor::MotorFit> motorFit_;
  motor::FitOptions motorFitOptions_;  // what motorFit_ was fitted with
  int zoom_ = kSurfaceZoom;
  int previewPage_ = 1;
  bool twoPages_ = false;
  int revision_ = 0;
  int recalculations_ = 0;
  int gearingOpenings_ = 0;
  bool closed_ = false;
};

}  // namespace rotalyx
