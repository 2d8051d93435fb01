// Fenrik: the input panels with Analyze and Post-Process. The program runs
// until either input window is closed or End Program is pressed.
#include <QApplication>
#include <QGuiApplication>
#ifdef FENRIK_QUIT_AFTER_START
#include <QTimer>
#endif
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/fenrik/fenrik_commands.h"
#include "apps/fenrik/model_view_command.h"
#include "apps/fenrik/work_folder.h"
#include "apps/fenrik/work_folder_tooltips.h"
#include "fenrik_build_info.h"
#include "model/process_signals.h"
#include "panels/input_panels.h"
#include "panels/program_options.h"
#include "toolkit/toolkit.h"

namespace {

panels::CommandLine FenrikCommandLine(std::optional<std::string>& workFolder,
                                      std::optional<toolkit::Language>& language,
                                      const fenrik::WorkFolderChoice& byDefault, bool& modelView) {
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
  line.options.push_back({"--model-view", "",
                          "Opens the model view at start, beside the input windows, whether or\n"
                          "not it was open when Fenrik last ended.\n",
                          [&modelView](const std::string&) {
                            modelView = true;
                            return std::optional<std::string>();
                          }});
  line.notes =
      "Fenrik writes the scratch file Truss_x.$$$, the report Truss.csv and the\n"
      "LaTeX pictures Truss-1.tex and Truss-2.tex into its working folder: the\n"
      "folder given with --workdir; else, for a copy installed in " FENRIK_INSTALL_BINDIR
      ",\n"
      "the per-user folder $XDG_DATA_HOME/fenrik (by default ~/.local/share/fenrik);\n"
      "else the program's own folder when it can be written, and the per-user\n"
      "folder when not.\n"
      "Without --workdir this copy uses " +
      (byDefault.folder.empty() ? std::string("no folder") : byDefault.folder) + "\n(" +
      fenrik::WorkFolderReasonText(byDefault.reason) + ").\n" +
      "Whether the model view was open, and where, is kept for the next run in\n"
      "the settings file $XDG_CONFIG_HOME/fenrik/fenrik.conf (by default\n"
      "~/.config/fenrik/fenrik.conf), with the recent files and the member\n"
      "check's parameters.\n";
  return line;
}

// The shipped section tables that the member check offers: an installed
// copy's, else those of the source tree it was built from while it is there.
std::vector<std::string> SectionTableFolders(const std::optional<std::string>& programFolder) {
  std::error_code ignored;
  if ((!programFolder || *programFolder != FENRIK_INSTALL_BINDIR) &&
      std::filesystem::is_directory(FENRIK_SOURCE_SECTIONS, ignored))
    return {FENRIK_SOURCE_SECTIONS};
  return {FENRIK_INSTALL_SECTIONS};
}

}  // namespace

int main(int argc, char** argv) {
  truss::InstallProcessSignals();
  const std::string perUserFolder =
      fenrik::PerUserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const std::optional<std::string> programFolder = toolkit::ProgramDirectory();
  fenrik::WorkFolderChoice choice =
      fenrik::ChooseWorkFolder(std::nullopt, programFolder, FENRIK_INSTALL_BINDIR, perUserFolder);
  std::optional<std::string> chosenFolder;
  std::optional<toolkit::Language> language;
  bool openModelView = false;
  std::optional<std::string> model;
  panels::CommandLine line = FenrikCommandLine(chosenFolder, language, choice, openModelView);
  line.operand = panels::ModelOperand(model);
  if (const std::optional<int> end =
          panels::ReadCommandLine(line, argc, argv, std::cout, std::cerr))
    return *end;
  if (chosenFolder) {
    const fenrik::ChosenFolderResult folder = fenrik::PrepareChosenFolder(*chosenFolder);
    if (!folder) {
      std::cerr << "Fenrik: --workdir " << folder.message << '\n';
      return panels::kRefusedCommandLine;
    }
    choice = {folder.folder, fenrik::WorkFolderReason::Chosen};
  } else if (choice.folder == perUserFolder) {
    // Made on first use; if it cannot be, Analyze names the file it cannot write.
    if (const fenrik::PerUserFolderResult made = fenrik::CreatePerUserFolder(perUserFolder); !made)
      std::cerr << "Fenrik: cannot create the working folder " << made.message << '\n';
  }
  auto commands = std::make_shared<panels::FenrikCommands>();
  commands->sectionFolders = SectionTableFolders(programFolder);
  panels::InputPanelOptions options = panels::FenrikPanelOptions(commands);
  fenrik::ModelViewCommand modelView;
  options.modelView = modelView.Option();
  const bool known = choice.reason != fenrik::WorkFolderReason::ProgramFolderUnknown;
  // Unknown, the panels find no folder either and the commands say so.
  if (known) options.programDirectory = choice.folder;

  // Qt sees no arguments: they are all Fenrik's, and a folder named like a Qt
  // option stays a folder.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName("Fenrik");
  QGuiApplication::setDesktopFileName("org.fenrik.Fenrik");
  toolkit::UseLanguage(panels::WindowLanguage(language));
  panels::InputPanels panels(std::move(options));
  if (known) panels::ShowWorkFolder(panels, choice.folder);
  modelView.Attach(panels, openModelView);
  if (model) panels.OpenFile(*model);
#ifdef FENRIK_QUIT_AFTER_START
  // Start-up timing builds: the event loop shows both windows, then ends.
  QTimer::singleShot(0, [] { toolkit::QuitNow(); });
#endif
  const int status = QApplication::exec();
  modelView.Remember();
  modelView.Detach();
  return status;
}
