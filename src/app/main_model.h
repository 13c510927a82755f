#pragma once
// The main window's rules without the window: which tab may become current
// and when the run and cancel buttons act.

#include <optional>

#include "base/dialogs.h"

namespace rotalyx {

// What a tab becoming current asks the window to do.
enum class TabPreparation {
  None,        // nothing happens (a running test pinned tab 0)
  TestMotors,  // tab 0: close the port, re-apply the flywheel, prepare, focus the run button
  Files,       // tab 1: the data set list
  SetUp,       // tab 4: the port set-up frame
};

// Where the opening screen leaves the racer: after a port search on the set-up
// tab (a port found and preselected, or none and nothing chosen), otherwise
// on the current tab, the run button focused when a port is chosen.
struct OpeningRoute {
  int tab = 0;
  bool focusRun = false;
};
OpeningRoute openingRoute(int storedPort, int currentTab, bool searched);

// "Run Motor Test" pressed: with no port chosen the run does not start (it
// would only search again); the racer is told to choose one and taken to the
// set-up tab.
struct RunPress {
  bool start = false;
  std::optional<Message> message;
  std::optional<int> tab;
};
RunPress pressRun(int storedPort);

// After "Save This Data": the recall list opens only when the data sets tab
// is already showing, so the next run is one click away.
bool recallListAfterSave(int currentTab, bool testRunning);

struct TabChange {
  int tab = 0;  // the tab that is current afterwards
  TabPreparation preparation = TabPreparation::None;
  std::optional<Message> message;
  bool hideListFrames = false;  // usherFrame, frmFileRecall, an edit in progress
};

class MainModel {
 public:
  static constexpr int kTabCount = 5;

  int currentTab() const { return currentTab_; }
  bool testRunning() const { return testRunning_; }

  // The tab control was clicked: `requested` is the new tab, the current one
  // is the previous.
  TabChange changeTab(int requested);
  // Set by the program itself (the port set-up switches to tab 4, back to 0).
  void showTab(int tab);

  // cmdRunMotor and cmdCancelMotorTest act only while tab 0 is current.
  bool runAllowed() const { return currentTab_ == 0 && !testRunning_; }
  bool cancelAllowed() const { return currentTab_ == 0 && testRunning_; }
  void testStarted() { testRunning_ = true; }
  void testEnded() { testRunning_ = false; }

  // The data voltage in force: 5.00 at every start, then what the Options
  // menu sets. Every run is computed at it, the results page shows it and
  // the menu caption names it; closing the results window keeps it, so the
  // next run is computed at the voltage the menu still names.
  double dataVoltage() const { return dataVoltage_; }
  void setDataVoltage(double volts) { dataVoltage_ = volts; }

 private:
  int currentTab_ = 0;
  bool testRunning_ = false;
  double dataVoltage_ = 5.0;
};

}  // namespace rotalyx
