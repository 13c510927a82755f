#pragma once
// A Main with everything outside it faked: settings in memory, scripted
// dialogs, a scripted serial link, a clock moved by hand, fonts all present,
// and a temporary program folder.

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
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
  bool printer = true;
  std::vector<QString> started;  // programs started without waiting
  std::unique_ptr<FileDataSetSource> dataSets;
  std::unique_ptr<DiskTrackFile> trackFile;
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<Main> main;

  MainEnvironment environment() {
    const std::filesystem::path programFolder = folder.path().toStdString();
    const std::string dataSetsPath = DataSetsPathFor(programFolder.string());
    main.reset();
    dataSets = std::make_unique<FileDataSetSource>(dataSetsPath);
    trackFile = std::make_unique<DiskTrackFile>(programFolder / kTrackFileName);
    state = std::make_unique<ProgramState>(storeOverride ? *storeOverride : store, dialogs, *dataSets,
                                           *trackFile, programFolder, dataSetsPath);
    MainEnvironment env;
    env.state = state.get();
    env.link = &link;
    env.clock = &clock;
    env.fonts = &fonts;
    env.greetingSeconds = 0;
    env.lockFolder = lockFolder.path();
    env.printerInstalled = [this] { return printer; };
    env.startProgram = [this](const QString& program, const QString&) {
      started.push_back(program);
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
