// Fenrik: the input panels with Analyze and Post-Process. The program runs
// until either input window is closed or End Program is pressed.
#include <QApplication>
#include <QGuiApplication>
#ifdef FENRIK_QUIT_AFTER_START
#include <QTimer>
#endif
#include <iostream>
#include <optional>
#include <string>

#include "apps/fenrik/fenrik_commands.h"
#include "apps/fenrik/work_folder.h"
#include "fenrik_build_info.h"
#include "panels/input_panels.h"
#include "panels/program_options.h"
#include "toolkit/toolkit.h"

namespace {

panels::CommandLine FenrikCommandLine(std::optional<std::string>& workFolder,
                                      std::optional<toolkit::Language>& language) {
  panels::CommandLine line;
  line.program = "Fenrik";
  line.version = FENRIK_VERSION;
  line.description =
      "Analyses plane trusses: two input windows for the nodes, supports, loads and\n"
      "members, Analyze, and a results window with the stresses, axial forces and\n"
      "deformed shape.\n";
  line.options.push_back({"--workdir", "DIR",
                          "Writes the work files into DIR, created when missing. A folder that\n"
                          "cannot be created, entered or listed ends the program at once.\n",
                          [&workFolder](const std::string& value) {
                            workFolder = value;
                            return std::optional<std::string>();
                          }});
  line.options.push_back(panels::LanguageOption(language));
  line.notes =
      "Fenrik writes the scratch file Truss_x.$$$, the report Truss.csv and the\n"
      "LaTeX pictures Truss-1.tex and Truss-2.tex into its working folder: the\n"
      "folder given with --workdir, or else the program's own folder.\n";
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> chosenFolder;
  std::optional<toolkit::Language> language;
  if (const std::optional<int> end = panels::ReadCommandLine(
          FenrikCommandLine(chosenFolder, language), argc, argv, std::cout, std::cerr))
    return *end;
  panels::InputPanelOptions options = panels::FenrikPanelOptions();
  if (chosenFolder) {
    const fenrik::ChosenFolderResult folder = fenrik::PrepareChosenFolder(*chosenFolder);
    if (!folder) {
      std::cerr << "Fenrik: --workdir " << folder.message << '\n';
      return 2;
    }
    options.programDirectory = folder.folder;
  }

  // Qt sees no arguments: they are all Fenrik's, and a folder named like a Qt
  // option stays a folder.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName("Fenrik");
  QGuiApplication::setDesktopFileName("org.fenrik.Fenrik");
  toolkit::UseLanguage(panels::WindowLanguage(language));
  panels::InputPanels panels(std::move(options));
#ifdef FENRIK_QUIT_AFTER_START
  // Start-up timing builds: the event loop shows both windows, then ends.
  QTimer::singleShot(0, [] { toolkit::QuitNow(); });
#endif
  return QApplication::exec();
}
