// An analysis into a folder as Fenrik's Analyze does it, with the pictures
// the results window would save, saying nothing: what it showed comes back
// as values for the caller to word.
#pragma once

#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"
#include "runs/run_end.h"

namespace truss::runs {

// A status line message as a run showed it.
struct StatusMessage {
  Colour colour = kBlack;
  std::string text;
};

// The report a run wrote and what was read back from it, for a caller that
// goes on with them (a study's summary, a check).
struct ReadBack {
  bool read = false;
  std::string report;
  ResultsData results;
};

// What an analysis into a folder did: how it ended (as analyze's exit
// status), every status line message in order (none empty), and the report
// read back when it could be.
struct [[nodiscard]] FolderAnalysis {
  RunEnd end = RunEnd::kFailed;
  std::vector<StatusMessage> messages;
  ReadBack readBack;
};

// Analyses the panels into outDir/Truss.csv (an empty outDir is the current
// folder), then reads the report back as the results window does and writes
// outDir/Truss-1.tex and Truss-2.tex, all under lock, which the caller took
// on outDir: a lock not had is its refusal as a red message and nothing is
// written. Pictures come only from the report this run wrote; a report that
// cannot be read back, or pictures that cannot be written, are a red message
// and kFailed.
FolderAnalysis AnalyzeInFolder(PanelTexts& panel, const std::string& outDir,
                               const WorkFolderLock& lock, FileSystem& fs = RealFileSystem());

}  // namespace truss::runs
