// One analysis of the sizing, as analyze runs it.
#include "design/folder_analyser.h"

#include "analysis/run_analysis.h"
#include "model/data_file.h"
#include "model/status_line.h"

namespace truss::design {

AnalysedTruss FolderAnalyser::operator()(const TrussModel& model) {
  AnalysedTruss a;
  panel_ = PanelTexts(kFileFormatCapacity);
  FillPanels(model, ElementRecord::WithSecondMoment, panel_);
  RecordingStatusLine status;
  const AnalysisOutcome outcome =
      AnalyzePanels(panel_, dir_ + "/Truss_x.$$$", dir_ + "/Truss.csv", status);
  report_.reset();
  if (!outcome.completed || !outcome.report) {
    a.message = status.Text();
    return a;
  }
  ResultsReadResult read = ParseResultsFile(*outcome.report, kFileFormatCapacity);
  if (!read) {
    a.message = ReportFaultLine(read.fault, "Truss.csv");
    return a;
  }
  a = AnalysisOfReport(read.data, read.data.reportE0);
  report_ = std::move(read.data);
  return a;
}

}  // namespace truss::design
