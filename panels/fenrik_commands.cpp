/*
 * Supplies the commands behind the buttons of the input panels as free functions: each gets the
 * panels when it is called and takes the contents, paths, status line and file system from them.
 */
#include "panels/fenrik_commands.h"

#include "analysis/run_analysis.h"

namespace panels {

void AnalyzeFromPanels(InputPanels& panels) {
  truss::AnalyzePanels(panels.Panel(), panels.Files().scratchDataFile, panels.Files().resultsFile,
                       panels.Status(), panels.FileSystem());
}

void PostProcessUnavailable(InputPanels& panels) {
  truss::ShowInfo(panels.Status(), kResultsWindowNotAvailable);
}

InputPanelOptions FenrikPanelOptions() {
  InputPanelOptions options;
  options.analyze = AnalyzeFromPanels;
  options.postProcess = PostProcessUnavailable;
  options.input = InputCommand{truss::ReadDataFile, InputCommand::OnFailure::OldDataHelp};
  return options;
}

}  // namespace panels
