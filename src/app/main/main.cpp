// TheRotalyxMachineII: the main program.

#include <QApplication>
#include <QDir>

#include "app/qt/main_window.h"
#include "app/qt/qsettings_store.h"
#include "app/qt/qt_font_platform.h"
#include "app/settings.h"
#include "base/clock.h"
#include "base/qt/qt_dialogs.h"
#include "dyno/qt/qt_serial_link.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TheRotalyxMachineII"));
  QApplication::setOrganizationName(QString::fromLatin1(rotalyx::kSettingsOrganisation));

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
  // Data files live beside the program.
  env.programFolder = QDir(QApplication::applicationDirPath()).absolutePath().toStdString();

  rotalyx::Main window(std::move(env));
  if (!window.start()) return 0;
  return app.exec();
}
