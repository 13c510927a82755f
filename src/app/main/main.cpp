// TheRotalyxMachineII: the main program.

#include <QApplication>
#include <QDir>
#include <iostream>

#include "app/qt/main_window.h"
#include "app/qt/qsettings_store.h"
#include "app/qt/qt_font_platform.h"
#include "app/settings.h"
#include "app/shell_messages.h"
#include "base/clock.h"
#include "base/data_location.h"
#include "base/qt/qt_dialogs.h"
#include "base/qt/user_data_folder.h"
#include "base/start_options.h"
#include "dyno/qt/qt_serial_link.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so they work without a display.
  switch (rotalyx::startChoice(argc, argv)) {
    case rotalyx::StartChoice::Help:
      std::cout << rotalyx::shell::kMainHelp;
      return 0;
    case rotalyx::StartChoice::Version:
      std::cout << rotalyx::versionText("TheRotalyxMachineII", ROTALYX_VERSION) << "\n";
      return 0;
    case rotalyx::StartChoice::Run:
      break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TheRotalyxMachineII"));
  QApplication::setOrganizationName(QString::fromLatin1(rotalyx::kSettingsOrganisation));
  QApplication::setApplicationVersion(QStringLiteral(ROTALYX_VERSION));
  // The desktop entry's name, so the window finds its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvel.RotalyxMachineII"));

  rotalyx::QSettingsStore store;
  rotalyx::Settings settings(store);
  rotalyx::QtSerialLink link(rotalyx::QtSerialLink::devicesFromSettings(settings));
  rotalyx::QtDialogs dialogs;
  rotalyx::SteadyClock clock;
  rotalyx::QtFontPlatform fonts;

  rotalyx::MainEnvironment env;
  env.store = &store;
  env.dialogs = &dialogs;
  env.link = &link;
  env.clock = &clock;
  env.fonts = &fonts;
  // The program folder is the folder of the executable (the real one, behind
  // the /usr/bin link of an installed copy); its tools folder holds Refiler.
  env.programFolder = QDir(QApplication::applicationDirPath()).absolutePath().toStdString();
  // Data files beside the program when it may write there, else the user's.
  env.data = rotalyx::findDataLocation(env.programFolder, rotalyx::userDataFolder());

  rotalyx::Main window(std::move(env));
  if (!window.start()) return 0;
  return app.exec();
}
