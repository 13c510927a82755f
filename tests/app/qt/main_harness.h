#pragma once
// A Main with everything outside it faked: settings in memory, scripted
// dialogs, a scripted serial link, a clock moved by hand, fonts all present,
// and a temporary program folder.

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "app/font_check.h"
#include "app/qt/main_window.h"
#include "base/clock.h"
#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/fake_fonts.h"
#include "support/fake_serial_link.h"
#include "support/qt/window_harness.h"
#include "support/recording_output.h"

namespace rotalyx::testing {

// Both of the program's fonts present.
inline FakeFonts withProgramFonts() {
  FakeFonts f;
  f.families = {"Comic Sans MS", "Verdana"};
  return f;
}

// The dyno's time between two pairs.
inline constexpr double kPairSeconds = 0.1148;

// Pair k of a motor spinning up the flywheel: speed rising, current falling.
inline std::vector<uint8_t> spinUpPair(int k) {
  const double t = k * kPairSeconds;
  const auto rpm = static_cast<uint8_t>(std::lround(200.0 * (1.0 - std::exp(-t / 1.2))));
  const auto amps = static_cast<uint8_t>(std::lround(210.0 * std::exp(-t / 1.2) + 12.0));
  return {rpm, amps};
}

struct MainHarness {
  MemorySettingsStore store;
  SettingsStore* storeOverride = nullptr;  // a real store instead of `store`
  FakeDialogs dialogs;
  FakeSerialLink link;
  ManualClock clock;
  FakeFonts fonts = withProgramFonts();
  RecordingOutput output;
  QTemporaryDir folder;
  QTemporaryDir lockFolder;
  std::filesystem::path userDataFolder;  // set: the data files live here, as for an installed copy
  bool printer = true;
  std::vector<SystemPort> ports;   // the computer's serial ports, as the Set up tab lists them
  std::vector<QString> startedIn;  // their working folders
  std::vector<QString> started;    // programs started without waiting
  std::unique_ptr<FileDataSetSource> dataSets;
  std::unique_ptr<DiskTrackFile> trackFile;
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<Main> main;

  MainEnvironment environment() {
    const std::filesystem::path programFolder = folder.path().toStdString();
    const DataLocation data =
        userDataFolder.empty() ? DataLocation{programFolder, true} : DataLocation{userDataFolder, false};
    const std::string dataSetsPath = DataSetsPathFor(data.folder.string());
    main.reset();
    dataSets = std::make_unique<FileDataSetSource>(dataSetsPath);
    trackFile = std::make_unique<DiskTrackFile>(data.folder / kTrackFileName);
    state = std::make_unique<ProgramState>(storeOverride ? *storeOverride : store, dialogs, *dataSets,
                                           *trackFile, programFolder, dataSetsPath);
    state->data = data;
    MainEnvironment env;
    env.state = state.get();
    env.link = &link;
    env.clock = &clock;
    env.fonts = &fonts;
    env.greetingSeconds = 0;
    env.lockFolder = lockFolder.path();
    env.printerInstalled = [this] { return printer; };
    env.listPorts = [this] { return ports; };
    env.startProgram = [this](const QString& program, const QString& workingFolder) {
      started.push_back(program);
      startedIn.push_back(workingFolder);
      return true;
    };
    return env;
  }

  // Presses "Continue" on the first-run window whenever it is up.
  void continueFirstRunWindows() {
    answerers.push_back(std::make_unique<ModalAnswerer>("NewInstallInfo", "cmdContinue"));
  }
  int newInstallInfoShown() const {
    int n = 0;
    for (const auto& a : answerers) n += a->clicks();
    return n;
  }

  // Feeds pairs first..last of a run in progress, one read each, at the dyno's pace.
  void feedPairs(int first, int last, const std::function<std::vector<uint8_t>(int)>& bytes = spinUpPair) {
    for (int k = first; k <= last && main->testRun(); ++k) {
      clock.advance(kPairSeconds);
      link.waiting = bytes(k);
      main->pumpCapture();
    }
  }
  // The 7 seconds of a run are up.
  void endRun() {
    clock.set(7.05);
    main->pumpCapture();
  }
  // A whole run from the run button's click: 60 pairs, then the end.
  void runToTheEnd() {
    feedPairs(1, 60);
    endRun();
  }

  bool start() {
    main = std::make_unique<Main>(environment());
    return main->start();
  }

  // A later start with port 1 already chosen and the aluminum flywheel; the
  // messages and port writes of the start are cleared.
  bool startWithPortChosen() {
    store.SaveValue("Comm Port Selected", 1);
    store.SaveValue("Gear Pitch", 64);
    store.SaveValue("Flywheel Type", std::string("aluminum"));
    if (!start()) return false;
    dialogs.calls.clear();
    link.writes.clear();
    return true;
  }

  ~MainHarness() {
    answerers.clear();
    main.reset();
  }

  template <class T>
  T* find(const char* name) const {
    return findControl<T>(main.get(), name);
  }

  std::vector<std::unique_ptr<ModalAnswerer>> answerers;
};

inline int32_t intValue(const SettingValue& v) {
  const auto* i = std::get_if<int32_t>(&v);
  return i ? *i : -99999;
}
inline std::string textValue(const SettingValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : "<not text>";
}

}  // namespace rotalyx::testing
