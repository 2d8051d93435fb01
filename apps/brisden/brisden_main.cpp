// Brisden: reads model files of the older format into the input windows and
// saves them in the current one. It runs until either window is closed or
// End Program is pressed.
#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <optional>
#include <string>

#include "apps/brisden/brisden_options.h"
#include "fenrik_build_info.h"
#include "model/process_signals.h"
#include "panels/input_panels.h"
#include "panels/program_options.h"
#include "toolkit/toolkit.h"

namespace {

panels::CommandLine BrisdenCommandLine(std::optional<toolkit::Language>& language) {
  panels::CommandLine line;
  line.program = "Brisden";
  line.version = FENRIK_VERSION;
  line.description =
      "Reads truss model files of the older format (element records without a\n"
      "second moment of area) into Fenrik's input windows and saves them in the\n"
      "current format, which Fenrik reads.\n";
  line.options.push_back(panels::LanguageOption(language));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  truss::InstallProcessSignals();
  std::optional<toolkit::Language> language;
  std::optional<std::string> model;
  panels::CommandLine line = BrisdenCommandLine(language);
  line.operand = panels::ModelOperand(model);
  if (const std::optional<int> end =
          panels::ReadCommandLine(line, argc, argv, std::cout, std::cerr))
    return *end;
  int qtArgc = 1;  // every argument is Brisden's
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName("Brisden");
  QGuiApplication::setDesktopFileName("org.fenrik.Brisden");
  toolkit::UseLanguage(panels::WindowLanguage(language));
  panels::InputPanels panels(panels::BrisdenPanelOptions());
  if (model) panels.OpenFile(*model);
  return QApplication::exec();
}
