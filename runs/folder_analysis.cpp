#include "runs/folder_analysis.h"

#include <string_view>
#include <utility>

#include "analysis/run_analysis.h"
#include "results_view/canvas.h"
#include "results_view/plot_geometry.h"
#include "results_view/post_process.h"

namespace truss::runs {
namespace {

// Keeps every message that says something, in order.
class RecordingStatusLine : public StatusLine {
 public:
  explicit RecordingStatusLine(std::vector<StatusMessage>& messages) : messages_(messages) {}
  void Show(Colour colour, std::string_view text) override {
    // Clearing the status line says nothing.
    if (!text.empty()) messages_.push_back({colour, std::string(text)});
  }
  void Beep() override {}

 private:
  std::vector<StatusMessage>& messages_;
};

}  // namespace

FolderAnalysis AnalyzeInFolder(PanelTexts& panel, const std::string& outDir,
                               const WorkFolderLock& lock, FileSystem& fs) {
  FolderAnalysis analysis;
  const std::string dir = outDir.empty() ? "." : outDir;
  RecordingStatusLine status(analysis.messages);
  if (!lock) {
    ShowError(status, lock.Refusal());
    return analysis;
  }
  const AnalysisOutcome outcome =
      AnalyzePanels(panel, dir + "/Truss_x.$$$", dir + "/Truss.csv", status, fs);
  // Pictures come only from the report this run wrote.
  if (!outcome.report) return analysis;

  // What the results window's load does, without a window.
  ResultsReadResult results = ParseResultsFile(*outcome.report, kFileFormatCapacity);
  if (!results) {
    ShowError(status, ReportFaultLine(results.fault, "Truss.csv"));
    return analysis;
  }
  NullCanvas picture1, picture2, picture3;
  const ResultsView view =
      PostProcess(results.data, panel.E0Value(), kBlack, picture1, picture2, picture3);
  const PictureWriteResult written =
      WritePictureFiles(view, dir + "/" + kPlanPictureName, dir + "/" + kObliquePictureName, fs);
  if (!written) ShowError(status, written.message);
  analysis.readBack = {true, *outcome.report, std::move(results.data)};
  analysis.end = written && outcome.completed ? RunEnd::kDone : RunEnd::kFailed;
  return analysis;
}

}  // namespace truss::runs
