// fenrik-batch's commands: analyze (the report and the picture files) and
// convert (an older-format file written as a current one).
#include "apps/fenrik-batch/batch_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "analysis/run_analysis.h"
#include "apps/fenrik-batch/printable_text.h"
#include "model/actions_block.h"
#include "model/data_file.h"
#include "model/old_data_file.h"
#include "model/panel_texts.h"
#include "model/status_line.h"
#include "model/work_folder_lock.h"
#include "results/results_data.h"
#include "results_view/canvas.h"
#include "results_view/plot_geometry.h"
#include "results_view/post_process.h"

namespace fenrik::batch {
namespace {

std::string Directory(const std::string& outDir) { return outDir.empty() ? "." : outDir; }

// outDir with the folders above it, as far as they can be made: the lock then
// tells whether it can be used. One mkdir does what create_directories would
// for a new folder whose parent exists (each of a study's) and for a name
// that is taken already (a folder, or else nothing could be made there).
void CreateFolder(const std::string& outDir) {
  if (::mkdir(outDir.c_str(), 0777) == 0 || errno == EEXIST) return;
  std::error_code ignored;
  std::filesystem::create_directories(outDir, ignored);
}

}  // namespace

int Analyze(const std::string& modelPath, const std::string& outDir, std::ostream& out,
            std::ostream& err, ReadBack* readBack) {
  truss::PanelTexts panel(truss::kFileFormatCapacity);
  if (const int read = ReadModel(modelPath, panel, err); read != kDone) return read;
  CreateFolder(outDir);
  return AnalyzeModel(panel, outDir, out, readBack);
}

ModelFileRead ReadModelFile(const std::string& modelPath, truss::PanelTexts& panel) {
  const truss::DataFileReadResult read = truss::ReadDataFile(modelPath, panel);
  if (!read) return {false, read.message};
  return {true, {}};
}

int ReadModel(const std::string& modelPath, truss::PanelTexts& panel, std::ostream& err) {
  const ModelFileRead read = ReadModelFile(modelPath, panel);
  if (!read) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kRead, Printable(modelPath), read.reason)
        << '\n';
    return kUnreadableInput;
  }
  return kDone;
}

int ReadOptionalSectionTable(const std::optional<std::string>& path,
                             std::optional<truss::design::SectionTable>& table, std::ostream& err) {
  if (!path) return kDone;
  truss::design::SectionTableRead read = truss::design::ReadSectionTable(*path);
  if (!read) {
    err << "fenrik-batch: " << Printable(read.message) << '\n';
    return kUnreadableInput;
  }
  table = std::move(read.table);
  return kDone;
}

void PrintStatusMessages(const std::vector<StatusMessage>& messages, std::ostream& out) {
  for (const StatusMessage& m : messages)
    out << (m.colour == truss::kRed ? "red: " : "black: ") << m.text << '\n';
  out.flush();
}

int PrintActions(const std::string& modelPath, std::ostream& out, std::ostream& err) {
  truss::PanelTexts panel(truss::kFileFormatCapacity);
  if (const int read = ReadModel(modelPath, panel, err); read != kDone) return read;
  out << truss::ActionLines(truss::ReadActionRows(panel.ActionRows()).actions);
  return kDone;
}

int AnalyzeModel(truss::PanelTexts& panel, const std::string& outDir, std::ostream& out,
                 ReadBack* readBack, truss::FileSystem& fs) {
  const truss::WorkFolderLock lock(Directory(outDir));
  return AnalyzeLockedModel(panel, outDir, lock, out, readBack, fs);
}

int AnalyzeLockedModel(truss::PanelTexts& panel, const std::string& outDir,
                       const truss::WorkFolderLock& lock, std::ostream& out, ReadBack* readBack,
                       truss::FileSystem& fs) {
  truss::runs::FolderAnalysis analysis = truss::runs::AnalyzeInFolder(panel, outDir, lock, fs);
  PrintStatusMessages(analysis.messages, out);
  if (readBack && analysis.readBack.read) *readBack = std::move(analysis.readBack);
  return truss::runs::ExitStatus(analysis.end);
}

int Lists(const std::string& outDir, std::optional<double> e0, std::ostream& out,
          std::ostream& err) {
  const std::string path = Directory(outDir) + "/Truss.csv";
  const truss::WorkFolderLock lock(Directory(outDir));
  if (!lock) {
    err << "red: " << lock.Refusal() << '\n';
    return kFailed;
  }
  const truss::ResultsReadResult results = truss::ReadResultsFile(path, truss::kFileFormatCapacity);
  if (!results) {
    err << "fenrik-batch: " << truss::ReportFaultText(results.fault, Printable(path)) << '\n';
    return kUnreadableInput;
  }
  truss::NullCanvas picture1, picture2, picture3;
  const truss::ResultsView view =
      truss::PostProcess(results.data, e0.value_or(results.data.reportE0), truss::kBlack, picture1,
                         picture2, picture3);
  out << view.stressList << view.axialForceList << view.displacementList;
  out.flush();
  return kDone;
}

int Convert(const std::string& oldPath, const std::string& newPath, bool force, std::ostream& err) {
  truss::PanelTexts panel(truss::kFileFormatCapacity);
  const truss::DataFileReadResult read = truss::ReadOldDataFile(oldPath, panel);
  if (!read) {
    err << "fenrik-batch: "
        << truss::FileFailureText(truss::FileAction::kRead, Printable(oldPath), read.message)
        << '\n';
    return kUnreadableInput;
  }
  // The field rules read anything (junk, a UTF-16 file) as some model; one
  // without a node is converted as asked, but said.
  if (const truss::DataFileText text = truss::FormatDataFile(panel); text && text.nodeCount == 0)
    err << "fenrik-batch: no nodes were read from " << Printable(oldPath) << '\n';
  return SaveModel(newPath, panel, force, err);
}

int SaveModel(const std::string& path, truss::PanelTexts& panel, bool force, std::ostream& err) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  if (!force && !error && length > 0) {
    err << "fenrik-batch: " << Printable(path)
        << ": exists and is not empty (--force replaces it)\n";
    return kTargetExists;
  }
  const truss::DataFileWriteResult written = truss::WriteDataFile(path, panel);
  if (!written) {
    if (written.refusal.kind != truss::DataRefusalKind::kNone)
      err << "fenrik-batch: " << Printable(path) << ": " << truss::DataRefusalText(written.refusal)
          << '\n';
    else
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kWrite, Printable(path), written.failure)
          << '\n';
    return kFailed;
  }
  return kDone;
}

}  // namespace fenrik::batch
