// TheRotalyxMachineII: the main program.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "analysis/qt/qt_output.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_font_platform.h"
#include "app/qt/startup_style.h"
#include "app/shell_messages.h"
#include "base/clock.h"
#include "base/data_location.h"
#include "base/qt/qt_dialogs.h"
#include "base/qt/user_data_folder.h"
#include "base/start_options.h"
#include "base/version.h"
#include "dyno/qt/qt_serial_link.h"
#include "gearing/gearing_sources.h"
#include "settings/qt/qsettings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so they work without a display.
  if (auto done = rotalyx::answerStartOptions(argc, argv, "TheRotalyxMachineII", rotalyx::shell::kMainHelp,
                                              std::cout))
    return *done;

  // --quit-when-idle, for start-up benchmarks only: the start screen's hold
  // is skipped and the program quits once its main window is shown and the
  // event loop is idle.
  bool quitWhenIdle = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--quit-when-idle") quitWhenIdle = true;

  QApplication app(argc, argv);
  // The application's style, its seldom shown icons read when first drawn.
  QApplication::setStyle(new rotalyx::StartupStyle(QApplication::style()->name()));
  QApplication::setApplicationName(QStringLiteral("TheRotalyxMachineII"));
  QApplication::setOrganizationName(QString::fromLatin1(rotalyx::kSettingsOrganisation));
  QApplication::setApplicationVersion(QString::fromLatin1(rotalyx::kProgramVersionText));
  // The desktop entry's name, so the window finds its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvel.RotalyxMachineII"));

  rotalyx::QSettingsStore store;
  rotalyx::QtDialogs dialogs;
  // The program folder is the folder of the executable (the real one, behind
  // the /usr/bin link of an installed copy); its tools folder holds Refiler.
  const std::filesystem::path folder = QDir(QApplication::applicationDirPath()).absolutePath().toStdString();
  // The data files beside the program when it may write there, else in the user's data folder.
  const rotalyx::DataLocation data = rotalyx::findDataLocation(folder, rotalyx::userDataFolder());
  const std::string dataSetsPath = rotalyx::DataSetsPathFor(data.folder.string());
  rotalyx::FileDataSetSource dataSets(dataSetsPath);
  rotalyx::DiskTrackFile trackFile(data.folder / rotalyx::kTrackFileName);
  rotalyx::ProgramState state(store, dialogs, dataSets, trackFile, folder, dataSetsPath);
  state.data = data;
  rotalyx::QtOutput output(dialogs);
  output.setProtectedFiles(rotalyx::ProgramFolderFiles(data.folder.string()));
  state.output = &output;
  rotalyx::QtSerialLink link(rotalyx::QtSerialLink::devicesFromSettings(state.settings));
  rotalyx::SteadyClock clock;
  rotalyx::QtFontPlatform fonts;

  rotalyx::MainEnvironment env;
  env.state = &state;
  env.link = &link;
  env.clock = &clock;
  env.fonts = &fonts;

  if (quitWhenIdle) env.greetingSeconds = 0;

  rotalyx::Main window(std::move(env));
  if (!window.start()) return 0;
  if (quitWhenIdle) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
