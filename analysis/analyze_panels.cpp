// The Analyze command: the panels written to the scratch file, then analysed.
#include "analysis/report_writer.h"
#include "analysis/run_analysis.h"
#include "model/data_file.h"

namespace truss {

AnalysisOutcome AnalyzePanels(PanelTexts& panel, const std::string& scratchPath,
                              const std::string& resultsPath, StatusLine& status, FileSystem& fs) {
  const DataFileText formatted = FormatDataFile(panel);
  if (!formatted) {
    // No earlier model's results may look current; the refusal is the news,
    // so a report that cannot be replaced goes unmentioned.
    Report head;
    WriteHeading(head);
    static_cast<void>(WriteFileAtomically(resultsPath, head.Text(), fs));
    ShowError(status, DataRefusalText(formatted.refusal));
    return {};
  }
  const WriteResult written = WriteFormattedDataFile(scratchPath, formatted, fs);
  if (!written) {
    ShowError(status,
              FileFailureLine(FileAction::kWrite, FileNameOf(scratchPath), written.failure));
    return {};
  }
  SetIndeterminacy(formatted, panel);
  AnalysisOutcome outcome = RunAnalysis(scratchPath, resultsPath, status, fs, panel.Capacity());
  if (outcome.e0) panel.SetE0Value(*outcome.e0);
  return outcome;
}

}  // namespace truss
