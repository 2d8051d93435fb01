// Fenrik's commands on the input panels: Analyze runs the analysis on the
// panels' contents; Post-Process opens the results window on its report.
#pragma once

#include <memory>

#include "panels/input_panels.h"
#include "results_window/results_window.h"

namespace panels {

// Analyze: writes the panels to the scratch file and analyses it into the
// results file, through the panels' file system; every outcome is a status
// line message.
void AnalyzeFromPanels(InputPanels& panels);

// Post-Process: clears the status line, disables both input windows and opens
// the results window Form2, which loads the last analysis's report. Closing
// Form2 enables the input windows again; the next Post-Process opens a new
// one. A report that cannot be read opens no window: the input windows stay
// enabled and the status line says why, in red.
class PostProcessCommand {
 public:
  void Run(InputPanels& panels);
  // The open results window, or null.
  results_window::ResultsWindow* Form2() const { return form2_.get(); }

 private:
  std::unique_ptr<results_window::ResultsWindow> form2_;
};

// Fenrik's options: its Input (data files, old-data advice on failure),
// Analyze and Post-Process, which runs the given command.
InputPanelOptions FenrikPanelOptions(
    std::shared_ptr<PostProcessCommand> postProcess = std::make_shared<PostProcessCommand>());

}  // namespace panels
