// Refiler: the file converter. It lives in the tools folder of the program
// folder and appends DOS test files and transfer files to the data sets file
// there.

#include <QApplication>
#include <QDir>

#include "base/qt/qt_dialogs.h"
#include "converter/qt/frm_refiler.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Refiler"));

  rotalyx::QtDialogs dialogs;
  rotalyx::frmRefiler window(QDir(QApplication::applicationDirPath()).absolutePath().toStdString(), dialogs,
                             QDir::currentPath().toStdString());
  dialogs.setParent(&window);
  window.show();
  window.start();
  return app.exec();
}
