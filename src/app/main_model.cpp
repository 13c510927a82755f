#include "app/main_model.h"

#include "app/shell_messages.h"

namespace rotalyx {

TabChange MainModel::changeTab(int requested) {
  TabChange change;
  if (testRunning_) {
    // A running test keeps tab 0, whatever was clicked.
    currentTab_ = 0;
    change.tab = 0;
    return change;
  }
  if (requested < 0 || requested >= kTabCount) {
    change.tab = currentTab_;
    return change;
  }
  if (requested == 2 || requested == 3) {
    change.tab = currentTab_;
    change.message = Message{std::string(shell::kMakerTitle), std::string(shell::kTabNotDoingAnything),
                             MessageIcon::Information};
    return change;
  }
  currentTab_ = requested;
  change.tab = requested;
  change.hideListFrames = true;
  switch (requested) {
    case 0:
      change.preparation = TabPreparation::TestMotors;
      break;
    case 1:
      change.preparation = TabPreparation::Files;
      break;
    default:
      change.preparation = TabPreparation::SetUp;
      break;
  }
  return change;
}

OpeningRoute openingRoute(int storedPort, int currentTab, bool searched) {
  if (searched) return OpeningRoute{4, false};
  return OpeningRoute{currentTab, storedPort != 0 && currentTab == 0};
}

RunPress pressRun(int storedPort) {
  RunPress press;
  if (storedPort != 0) {
    press.start = true;
    return press;
  }
  press.message = Message{std::string(shell::kMakerTitle), std::string(shell::kNoPortChosenText),
                          MessageIcon::Information};
  press.tab = 4;
  return press;
}

bool recallListAfterSave(int currentTab, bool testRunning) { return currentTab == 1 && !testRunning; }

void MainModel::showTab(int tab) {
  if (tab >= 0 && tab < kTabCount) currentTab_ = tab;
}

}  // namespace rotalyx
