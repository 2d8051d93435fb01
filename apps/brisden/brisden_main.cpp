// Brisden: reads model files of the older format into the input windows and
// saves them in the current one. It runs until either window is closed or
// End Program is pressed.
#include <QApplication>
#include <QGuiApplication>

#include "apps/brisden/brisden_options.h"
#include "panels/input_panels.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Brisden");
  QGuiApplication::setDesktopFileName("brisden");
  panels::InputPanels panels(panels::BrisdenPanelOptions());
  return QApplication::exec();
}
