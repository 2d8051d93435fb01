// The Analyze command: the panels written to the scratch file, then analysed.
#include "analysis/run_analysis.h"
#include "model/data_file.h"

namespace truss {

void AnalyzePanels(PanelTexts& panel, const std::string& scratchPath,
                   const std::string& resultsPath, StatusLine& status, FileSystem& fs) {
  const DataFileWriteResult written = WriteDataFile(scratchPath, panel, fs);
  if (!written) {
    ShowError(status, written.message);
    return;
  }
  const AnalysisOutcome outcome = RunAnalysis(scratchPath, resultsPath, status, fs);
  if (outcome.e0) panel.SetE0Value(*outcome.e0);
}

}  // namespace truss
