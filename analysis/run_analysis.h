// The analysis run: reads a data file (the scratch file written from the
// panels), writes the comma-separated report and reports on the status line.
#pragma once

#include <optional>
#include <string>

#include "analysis/solve.h"
#include "model/atomic_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"

namespace truss {

// The analysis's status line texts.
inline constexpr const char* kMsgAnalysisCompleted = "Analysis completed successfully.";
inline constexpr const char* kMsgSingularRow = "Analysis failed!!! Check element data.";
inline constexpr const char* kMsgUnstable = "Structure may be unstable!";
// The substitution's own wording, spelled so.
inline constexpr const char* kMsgUnstableSubstitution = "Structure may be unstalbe!";
inline constexpr const char* kMsgLoadOnFixedPoint = " Error! Load applied on fixed point!";

// "The model is too large for this machine's memory: its factorisation needs
// 25700 MB, 9100 MB are free."
std::string TooLargeText(std::size_t bytesNeeded, std::size_t bytesAvailable);

// Words a solve on the status line, in the order it came to them: the
// decomposition (success, a mechanism with what can move, a singular row with
// the node that has no stiffness, or instability), then each load on a
// supported degree of freedom, then a failed substitution.
void ReportSolve(const SolveOutcome& solved, const TrussModel& model, StatusLine& status);

struct [[nodiscard]] AnalysisOutcome {
  // The E0 read from the scratch file, when it could be read.
  std::optional<double> e0;
  // The report this run wrote, when it replaced the results file.
  std::optional<std::string> report;
  // Whether the run ended with kMsgAnalysisCompleted: the model solved with
  // nothing to report and its whole report replaced the results file.
  bool completed = false;
};

// Every outcome is a status line message. The
// report replaces resultsPath only when it was written completely.
// The model's counts are checked against the capacity of the panels that
// wrote the scratch file.
AnalysisOutcome RunAnalysis(const std::string& scratchPath, const std::string& resultsPath,
                            StatusLine& status, FileSystem& fs = RealFileSystem(),
                            const ModelCapacity& capacity = kWindowsCapacity);

// The Analyze command: writes the panels to the scratch file, then runs the
// analysis on it and takes the E0 it read into the panels. A scratch file that
// cannot be written is reported in red and nothing is analysed. Panels that
// cannot be written at all leave in the results file, where it can be
// replaced, the report's head alone, as an unreadable scratch file does: no
// earlier model's results may look current.
AnalysisOutcome AnalyzePanels(PanelTexts& panel, const std::string& scratchPath,
                              const std::string& resultsPath, StatusLine& status,
                              FileSystem& fs = RealFileSystem());

}  // namespace truss
