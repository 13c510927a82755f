// Refiler: the file converter. It lives in the tools folder of the program
// folder and appends DOS test files and transfer files to the data sets file
// of the main program: the one in the program folder, or in the user's data
// folder when the program folder is not writable (an installed copy).

#include <QApplication>
#include <QDir>
#include <iostream>

#include "base/qt/enter_presses_button.h"
#include "base/qt/qt_dialogs.h"
#include "base/qt/user_data_folder.h"
#include "base/start_options.h"
#include "base/version.h"
#include "converter/converter_messages.h"
#include "converter/converter_paths.h"
#include "converter/qt/frm_refiler.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so they work without a display.
  if (auto done =
          rotalyx::answerStartOptions(argc, argv, "Refiler", rotalyx::converter_text::kHelp, std::cout))
    return *done;

  QApplication app(argc, argv);
  // Enter presses the focused button, as in the main program.
  rotalyx::EnterPressesButton::install();
  QApplication::setApplicationName(QStringLiteral("Refiler"));
  QApplication::setApplicationVersion(QString::fromLatin1(rotalyx::kProgramVersionText));

  // The window finds the data sets file from the folder it is given: its own
  // (the tools folder, whose program folder holds the file) or, for an
  // installed copy, the user's data folder itself.
  const std::filesystem::path own = QDir(QApplication::applicationDirPath()).absolutePath().toStdString();
  const rotalyx::DataLocation data = rotalyx::ConverterDataLocation(own, rotalyx::userDataFolder());
  rotalyx::QtDialogs dialogs;
  rotalyx::frmRefiler window(data.inProgramFolder ? own : data.folder, dialogs,
                             QDir::currentPath().toStdString());
  dialogs.setParent(&window);
  window.show();
  window.start();
  return app.exec();
}
