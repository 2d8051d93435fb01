// The program's input side: the nodal data window Form1 with its file panel,
// commands and status line, and the element data window Form3. Both show one
// PanelTexts; the commands that differ between programs come in as options.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/atomic_file.h"
#include "model/data_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"
#include "panels/panel_controls.h"
#include "panels/window_status_line.h"
#include "toolkit/toolkit.h"

namespace panels {

class InputPanels;

// How Input reads the chosen file into the panels. The reader must leave the
// panels as they were when it fails.
struct InputCommand {
  using Reader =
      std::function<truss::DataFileReadResult(const std::string& path, truss::PanelTexts& panel)>;
  // OldDataHelp: a failed read beeps three times, replaces the help paragraphs
  // with the advice to convert the file, and disables Analyze and Post-Process
  // for the rest of the run. StatusLine: it is reported there in red.
  enum class OnFailure { OldDataHelp, StatusLine };

  Reader read = truss::ReadDataFile;
  OnFailure onFailure = OnFailure::OldDataHelp;
};

struct InputPanelOptions {
  // Where the scratch, results and picture files lie; the running program's
  // own directory unless given.
  std::optional<std::string> programDirectory;
  // How the running program's directory is found, when none is given; none
  // found leaves ProgramFiles::found false.
  std::function<std::optional<std::string>()> findProgramDirectory = toolkit::ProgramDirectory;
  // The Analyze and Post-Process commands; a command left empty keeps its
  // button disabled for the whole run.
  std::function<void(InputPanels&)> analyze;
  std::function<void(InputPanels&)> postProcess;
  InputCommand input;
  // The file system calls through which Save (and commands that ask for it)
  // write; the real one unless given.
  truss::FileSystem* fileSystem = nullptr;
};

// The fixed files in the program directory.
struct ProgramFiles {
  // False when the program's directory could not be found: the paths are
  // empty, and no command may read or write them.
  bool found = true;
  std::string programDirectory;             // no trailing separator; "" for the root
  std::string scratchDataFile;              // Truss_x.$$$
  std::string resultsFile;                  // Truss.csv
  std::array<std::string, 2> pictureFiles;  // Truss-1.tex, Truss-2.tex
};

struct WindowPosition {
  int left = 0;  // twips from the screen's top-left corner
  int top = 0;
};

class InputPanels {
 public:
  // Runs the start-up: places both windows, sets the program's files and the
  // current file name, and shows Form3, then Form1 in front.
  explicit InputPanels(InputPanelOptions options = {});
  ~InputPanels();
  InputPanels(const InputPanels&) = delete;
  InputPanels& operator=(const InputPanels&) = delete;

  // What the commands work on.
  truss::PanelTexts& Panel() { return panel_; }
  const truss::PanelTexts& Panel() const { return panel_; }
  truss::StatusLine& Status() { return *status_; }
  const ProgramFiles& Files() const { return files_; }
  truss::FileSystem& FileSystem() { return *fileSystem_; }
  double E0Value() const { return panel_.E0Value(); }

  // The results window disables both input windows while it is open.
  void SetInputWindowsEnabled(bool enabled);
  WindowPosition Form1Position() const;
  WindowPosition Form3Position() const;

  const std::string& CurrentFileName() const { return currentFileName_; }
  bool OverwriteArmed() const { return overwriteArmed_; }

  // The windows and their controls, as the commands use them.
  toolkit::Window& Form1() { return *form1_; }
  toolkit::Window& Form3() { return *form3_; }
  const NodalControls& Form1Controls() const { return nodal_; }
  const ElementControls& Form3Controls() const { return element_; }

  // The commands, as their buttons run them.
  void DataReset();
  void EndProgram();
  void Input();
  void Save();

 private:
  void WireNodalWindow();
  void WireElementWindow();
  void WireFilePanel();
  void ShowPanelChange(const truss::PanelChange& change);
  void ShowE0State();
  void ShowAll();

  std::string CompletedName();
  void ReportInputFailure(const std::string& reason);
  // Runs a command; an exception it throws is reported in red.
  void Guarded(const std::function<void()>& command);
  void DriveChanged(toolkit::DriveList& drive, toolkit::DirectoryList& dir, truss::Colour colour);

  InputPanelOptions options_;
  truss::PanelTexts panel_;
  truss::FileSystem* fileSystem_;
  std::unique_ptr<toolkit::Window> form1_;
  std::unique_ptr<toolkit::Window> form3_;
  NodalControls nodal_;
  ElementControls element_;
  std::unique_ptr<WindowStatusLine> status_;
  ProgramFiles files_;
  std::string currentFileName_;
  bool overwriteArmed_ = false;
  bool e0WasNumber_ = true;
  std::string e0Warning_;
  bool unloading_ = false;
  int subscription_ = 0;
};

// Builds a path as the directory lists do: the directory, a "/" unless it
// already ends with one, then the file name.
std::string PathInDirectory(const std::string& directory, const std::string& name);

// ".dat" appended to a name that holds no ".".
std::string CompleteFileName(const std::string& name);

}  // namespace panels
