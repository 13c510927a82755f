#pragma once
// The analysis window's model over a live run made by the chain, with real
// settings in memory, a scripted dialogs fake, a recording output and a data
// sets file in a temporary folder.

#include <memory>

#include "analysis/motor_data_menu_window.h"
#include "analysis/text_metrics.h"
#include "calc/chains.h"
#include "calc/live_repair.h"
#include "settings/settings.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/recording_output.h"
#include "support/sample_runs.h"
#include "support/temp_folder.h"

namespace rotalyx::testing {

// A live run as the main window leaves it: captured, repaired, calculated at
// `voltage` (the Options voltage).
inline TestArrays LiveRun(double voltage = 5.0, float flywheel = kAluminumFlywheel, double topRaw = 110) {
  TestArrays a = simulatedRun(61, topRaw);
  a.flywheelFactor = flywheel;
  a.dataVoltage = voltage;
  RepairLiveRun(a);
  RunLiveChain(a);
  return a;
}

struct AnalysisWindowFixture {
  MemorySettingsStore store;
  Settings settings{store};
  FakeDialogs dialogs;
  RecordingOutput output;
  FixedTextMetrics metrics;
  TempFolder folder;
  std::string dataSetsPath = folder.file(kDataSetsFileName);
  CurrentDataSetTexts programTexts{"", "MOTOR TEST", ""};
  TestArrays programArrays = LiveRun();
  std::unique_ptr<MotorDataMenuModel> model;
  // The window's picture, as the Qt window would grab it.
  std::function<WindowImage()> grabWindow = [] { return WindowImage{{0x89, 'P', 'N', 'G'}, 640, 480, 96}; };

  MotorDataMenuServices services() {
    return {settings,      dialogs,   &output,
            dataSetsPath,  metrics,   [] { return DateTimeText{"12/24/2026", "8:15 AM"}; },
            &programTexts, grabWindow};
  }
  MotorDataMenuModel& open(GotoItem item = GotoItem::Menu, int32_t recordNumber = 0) {
    model = std::make_unique<MotorDataMenuModel>(services(), programArrays, programTexts, recordNumber);
    model->open(item);
    return *model;
  }
};

}  // namespace rotalyx::testing
