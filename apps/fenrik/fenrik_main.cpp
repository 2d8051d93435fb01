// Fenrik: the input panels with Analyze and Post-Process. The program runs
// until either input window is closed or End Program is pressed.
#include <QApplication>
#include <QGuiApplication>
#ifdef FENRIK_QUIT_AFTER_START
#include <QTimer>
#endif

#include "apps/fenrik/fenrik_commands.h"
#include "panels/input_panels.h"
#include "toolkit/toolkit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fenrik");
  QGuiApplication::setDesktopFileName("fenrik");
  panels::InputPanels panels(panels::FenrikPanelOptions());
#ifdef FENRIK_QUIT_AFTER_START
  // Start-up timing builds: the event loop shows both windows, then ends.
  QTimer::singleShot(0, [] { toolkit::QuitNow(); });
#endif
  return QApplication::exec();
}
