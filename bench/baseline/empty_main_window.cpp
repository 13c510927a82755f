// The start-up benchmark's baseline: an empty QMainWindow program of the same
// Qt, shown at the main window's size, quitting once the event loop is idle,
// as TheRotalyxMachineII does with --quit-when-idle.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(489, 314);
  window.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
