#pragma once
// The one way the program's windows are opened: the router and any window
// that hands over to another (the data set list's recall, its compare pick)
// call this; the shell implements it with the real windows, tests with a
// recording fake. A new window adds one entry here and one in the shell's
// opener.

#include <cstdint>
#include <vector>

namespace rotalyx {

class WindowOpener {
 public:
  virtual ~WindowOpener() = default;
  // The analysis window on the program's current data set (the test arrays
  // and texts of the program state), opening at its results page.
  virtual void openMotorDataMenu() = 0;
  // True while the analysis window is open.
  virtual bool motorDataMenuOpen() const = 0;
  // The comparison window on these records of the data sets file, in order.
  // comparisonAvailable() is false while the program has no comparison
  // window; the data set list keeps its compare button disabled then.
  virtual bool comparisonAvailable() const = 0;
  virtual void openComparison(const std::vector<int32_t>& recordNumbers) = 0;
  // The main window's recall command after a run was saved: the data set
  // list opens when the Files tab is showing and the list is not open yet.
  // Nothing happens where the shell has no data set list.
  virtual void openRecallList() {}
  // Closes every window the opener has opened (the program is leaving).
  virtual void closeAll() = 0;
};

}  // namespace rotalyx
