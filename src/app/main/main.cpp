// TheRotalyxMachineII: the main program.

#include <QApplication>
#include <QDir>
#include <filesystem>

#include "analysis/qt/qt_output.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_font_platform.h"
#include "base/clock.h"
#include "base/qt/qt_dialogs.h"
#include "dyno/qt/qt_serial_link.h"
#include "gearing/gearing_sources.h"
#include "settings/qt/qsettings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TheRotalyxMachineII"));
  QApplication::setOrganizationName(QString::fromLatin1(rotalyx::kSettingsOrganisation));

  rotalyx::QSettingsStore store;
  rotalyx::QtDialogs dialogs;
  // Data files live beside the program.
  const std::filesystem::path folder = QDir(QApplication::applicationDirPath()).absolutePath().toStdString();
  const std::string dataSetsPath = rotalyx::DataSetsPathFor(folder.string());
  rotalyx::FileDataSetSource dataSets(dataSetsPath);
  rotalyx::DiskTrackFile trackFile(folder / rotalyx::kTrackFileName);
  rotalyx::ProgramState state(store, dialogs, dataSets, trackFile, folder, dataSetsPath);
  rotalyx::QtOutput output(dialogs);
  state.output = &output;
  rotalyx::QtSerialLink link(rotalyx::QtSerialLink::devicesFromSettings(state.settings));
  rotalyx::SteadyClock clock;
  rotalyx::QtFontPlatform fonts;

  rotalyx::MainEnvironment env;
  env.state = &state;
  env.link = &link;
  env.clock = &clock;
  env.fonts = &fonts;

  rotalyx::Main window(std::move(env));
  if (!window.start()) return 0;
  return app.exec();
}
