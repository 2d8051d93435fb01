// The commands of fenrik-batch, callable from tests.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/section_table.h"
#include "model/atomic_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"
#include "runs/folder_analysis.h"

namespace fenrik::batch {

// Exit codes.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUnreadableInput = 2;
inline constexpr int kTargetExists = 3;
// A command line that names no command, or one wrongly: nothing is done.
inline constexpr int kUsageError = 2;

// The report a run wrote and what was read back from it (truss::runs).
using truss::runs::ReadBack;
using truss::runs::StatusMessage;

// Analyses the model into outDir/Truss.csv, then reads the report back as the
// results window does and writes outDir/Truss-1.tex and Truss-2.tex, all
// under outDir's lock. Pictures are drawn only from the report this run wrote
// (read back from what was written, which the lock keeps in place); a report
// that was not written or cannot be read back is reported as a red line,
// like pictures that cannot be written, and makes it kFailed. So does a
// folder that another run keeps locked: then nothing is written. A report
// that reads back is handed to readBack when one is given.
int Analyze(const std::string& modelPath, const std::string& outDir, std::ostream& out,
            std::ostream& err, ReadBack* readBack = nullptr);

// A model file read into the panels as Fenrik's Input reads it, or the
// reader's reason why not.
struct [[nodiscard]] ModelFileRead {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};
ModelFileRead ReadModelFile(const std::string& modelPath, truss::PanelTexts& panel);

// The messages as analyze prints them, one a line: "black: TEXT", "red: TEXT".
void PrintStatusMessages(const std::vector<StatusMessage>& messages, std::ostream& out);

// Analyze's first step: reads the model into panel, as Fenrik's Input does;
// kDone, or kUnreadableInput with the reason said on err.
int ReadModel(const std::string& modelPath, truss::PanelTexts& panel, std::ostream& err);

// Reads the section table at path into table when a path is given; a table
// that cannot be read is said on err: kUnreadableInput, else kDone.
int ReadOptionalSectionTable(const std::optional<std::string>& path,
                             std::optional<truss::design::SectionTable>& table, std::ostream& err);
// Analyze's steps once the model is read and outDir made, with the work
// files written through fs.
int AnalyzeModel(truss::PanelTexts& panel, const std::string& outDir, std::ostream& out,
                 ReadBack* readBack = nullptr, truss::FileSystem& fs = truss::RealFileSystem());
// The same under a lock on outDir that the caller took.
int AnalyzeLockedModel(truss::PanelTexts& panel, const std::string& outDir,
                       const truss::WorkFolderLock& lock, std::ostream& out,
                       ReadBack* readBack = nullptr,
                       truss::FileSystem& fs = truss::RealFileSystem());

// Prints the stress list (with buckling marks for the given E0, by default
// the report's), the axial-force list and the z-displacement list of
// outDir/Truss.csv, as the results window's panes hold them, under outDir's
// lock (kFailed when another run keeps it).
int Lists(const std::string& outDir, std::optional<double> e0, std::ostream& out,
          std::ostream& err);

// Prints the model's actions as the lines of its file's block (none when it
// has none).
int PrintActions(const std::string& modelPath, std::ostream& out, std::ostream& err);

// Reads an old-format model and saves it as a current data file, as Input
// then Save in Brisden do: every second moment is "3.333". An existing
// non-empty newPath is replaced only with force.
int Convert(const std::string& oldPath, const std::string& newPath, bool force, std::ostream& err);

// Saves the panels to path as Save does; an existing non-empty file is
// replaced only with force. kDone, kFailed (refused or not written) or
// kTargetExists, with the reason on err.
int SaveModel(const std::string& path, truss::PanelTexts& panel, bool force, std::ostream& err);

}  // namespace fenrik::batch
