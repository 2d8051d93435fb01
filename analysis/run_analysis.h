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

struct AnalysisOutcome {
  // The E0 read from the scratch file, when it could be read.
  std::optional<double> e0;
  // The report this run wrote, when it replaced the results file.
  std::optional<std::string> report;
};

// Never fails to the caller: every outcome is a status line message. The
// report replaces resultsPath only when it was written completely.
AnalysisOutcome RunAnalysis(const std::string& scratchPath, const std::string& resultsPath,
                            StatusLine& status, FileSystem& fs = RealFileSystem());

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
