// Fenrik's commands on the input panels: Analyze runs the analysis on the
// panels' contents; Post-Process opens the results window on its report.
// Each holds the program directory's lock while it reads or writes the files
// there, and gives up, changing nothing, when another run keeps it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/truss_model.h"
#include "model/work_folder_lock.h"
#include "panels/input_panels.h"
#include "results_window/results_window.h"

namespace panels {

inline constexpr const char* kMsgNoProgramFolder = "Cannot find the program folder.";
// " was replaced by another run; press Analyze again." follows the report's name.
inline constexpr const char* kMsgReportReplaced =
    " was replaced by another run; press Analyze again.";

class FenrikCommands {
 public:
  // Analyze: writes the panels to the scratch file and analyses it into the
  // results file, through the panels' file system; every outcome is a status
  // line message. Remembers whether it wrote its report, and which.
  void Analyze(InputPanels& panels);

  // Post-Process: clears the status line, disables both input windows and
  // opens the results window Form2, which loads the last analysis's report.
  // Closing Form2 enables the input windows again; the next Post-Process
  // opens a new one. A report that cannot be read opens no window: the input
  // windows stay enabled and the status line says why, in red. After this
  // window's own Analyze, only the report that Analyze wrote is shown.
  void PostProcess(InputPanels& panels);

  // The open results window, or null.
  results_window::ResultsWindow* Form2() const { return form2_.get(); }

  // How long a command waits for the program directory's lock.
  std::chrono::milliseconds lockPatience = truss::kWorkFolderPatience;

  // The folders of the shipped section tables, which the member check
  // offers first.
  std::vector<std::string> sectionFolders;

  // The member check's Size members, once the user has confirmed it: closes
  // the results window as its own closing does, then writes each sized
  // member's area and second moment into its element row, as one step of the
  // panels' history, and says on the status line how many rows changed.
  void ApplySizing(InputPanels& panels, const std::vector<results_window::SizedRow>& rows);

 private:
  enum class LastAnalysis { None, WroteReport, WroteNoReport };

  // The lock on the program directory, with the wait cursor while waiting;
  // a red message and an unheld lock when the command must not go on.
  std::optional<truss::WorkFolderLock> TakeProgramDirectory(InputPanels& panels);
  void PostProcessLocked(InputPanels& panels);

  std::unique_ptr<results_window::ResultsWindow> form2_;
  LastAnalysis last_ = LastAnalysis::None;
  // The model that the Analyze which wrote the report analysed.
  std::optional<truss::TrussModel> analysedModel_;
  // The panels as that Analyze wrote them to the scratch file.
  std::string analysedText_;
  std::uint64_t reportDigest_ = 0;
};

// Fenrik's options: its Input (data files, old-data advice on failure),
// Analyze and Post-Process, run by the given commands.
InputPanelOptions FenrikPanelOptions(
    std::shared_ptr<FenrikCommands> commands = std::make_shared<FenrikCommands>());

}  // namespace panels
