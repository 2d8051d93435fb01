// The program's input side: the nodal data window Form1 with its file panel,
// commands and status line, and the element data window Form3. Both show one
// PanelTexts; the commands that differ between programs come in as options.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/data_file.h"
#include "model/panel_history.h"
#include "model/panel_texts.h"
#include "model/status_line.h"
#include "panels/actions_window.h"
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
  // for the rest of the run. StatusLine: it is reported there in red. Either
  // way, a file that cannot be opened at all is said in red ("Cannot read
  // NAME: REASON.") and the reader is not asked.
  enum class OnFailure { OldDataHelp, StatusLine };

  Reader read = truss::ReadDataFile;
  OnFailure onFailure = OnFailure::OldDataHelp;
};

// The model view, for a program that has one: a window beside the input
// windows that draws what the panels hold. Each part may be left empty.
struct ModelViewOption {
  // Opens the view when it is closed, closes it when open: the input windows'
  // context menu item "Model view" and its shortcut run it.
  std::function<void()> toggle;
  // A box of node row `node` or element row `member` took the focus (the
  // other is 0), so that the view highlights that node or member.
  std::function<void(int node, int member)> rowSelected;
  // Follows the input windows: disabled while the results window is open.
  std::function<void(bool enabled)> setEnabled;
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
  // No model view unless given.
  ModelViewOption modelView;
  // The Actions window, opened from the input windows' context menu and by
  // kActionsShortcut; a program without it keeps the actions of a file it
  // reads only as far as its reader does.
  bool actionsWindow = false;
  // The file system calls through which Save (and commands that ask for it)
  // write; the real one unless given.
  truss::FileSystem* fileSystem = nullptr;
  // The title of the question asked before unsaved edits would be lost.
  std::string programName = "Fenrik";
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
  // Selects a row as the user would: the focus in the first box of node row
  // `node` (x) or of element row `member` (left node; right node in row 1,
  // whose left node is fixed), its window in front.
  void SelectRow(int node, int member);
  WindowPosition Form1Position() const;
  WindowPosition Form3Position() const;

  const std::string& CurrentFileName() const { return currentFileName_; }
  bool OverwriteArmed() const { return overwriteArmed_; }

  // The windows and their controls, as the commands use them.
  toolkit::Window& Form1() { return *form1_; }
  toolkit::Window& Form3() { return *form3_; }
  const NodalControls& Form1Controls() const { return nodal_; }
  // The Actions window; null for a program without one.
  ActionsWindow* Actions() { return actions_.get(); }
  const ElementControls& Form3Controls() const { return element_; }

  // The commands, as their buttons run them.
  void DataReset();
  void EndProgram();
  void Input();
  void Save();

  // Undo and redo. A command that changes the panels makes all its changes
  // one step by running them through ApplyStep:
  //   panels.ApplyStep(truss::StepOf(truss::StepKind::kSizeMembers), [&] { ... });
  // Ctrl+Z then takes them back at once (texts, ticks and E0 exactly as they
  // were, the row rules not applied again), the status line says "Undone:
  // Size members." and the context menu offers "Undo 部材の選定" until then
  // (each window words the step's kind). A step that changes nothing is
  // none. History() answers what can be undone.
  void ApplyStep(const truss::HistoryStep& step, const std::function<void()>& change);
  truss::PanelHistory& History() { return *history_; }
  void Undo();
  void Redo();
  // True when the texts, ticks or E0 differ from what was last saved, read or
  // started with; closing then asks first.
  bool HasUnsavedEdits() const;
  // Reads a model file as Input does, after moving both file lists to its
  // folder and putting its name into both name boxes (a file given on the
  // command line, dropped on a window, or chosen from the recent files).
  void OpenFile(const std::string& path);

 private:
  void WireNodalWindow();
  void WireElementWindow();
  void WireFilePanel();
  void WireModelView();
  void WireActionsWindow();
  void WireHabits();
  bool MayEnd();
  void ShowOpenFailure(const std::string& name, int error);
  std::vector<toolkit::MenuItem> HistoryMenu();
  std::vector<toolkit::MenuItem> RecentFilesMenu();
  void RememberFile(const std::string& path);
  bool MoveFilePanel(const std::string& folder);  // false: it cannot be shown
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
  std::unique_ptr<truss::PanelHistory> history_;
  truss::PanelState clean_;  // as last saved, read or started with
  truss::FileSystem* fileSystem_;
  std::unique_ptr<toolkit::Window> form1_;
  std::unique_ptr<toolkit::Window> form3_;
  std::unique_ptr<ActionsWindow> actions_;
  NodalControls nodal_;
  ElementControls element_;
  std::unique_ptr<WindowStatusLine> status_;
  // The history's first forgotten step, said once on the status line.
  void ShowForgottenNotice();
  bool inCommand_ = false;
  bool forgottenNoticeDue_ = false;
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
