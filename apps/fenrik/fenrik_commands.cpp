// Fenrik's Analyze and Post-Process on the input panels, under the program
// directory's lock, and what the one tells the other.
#include "apps/fenrik/fenrik_commands.h"

#include <optional>

#include "analysis/run_analysis.h"
#include "model/whole_file.h"
#include "results_view/results_data.h"

namespace panels {

std::optional<truss::WorkFolderLock> FenrikCommands::TakeProgramDirectory(InputPanels& panels) {
  if (!panels.Files().found) {
    truss::ShowError(panels.Status(), kMsgNoProgramFolder);
    return std::nullopt;
  }
  std::optional<toolkit::BusyCursor> busy;
  truss::WorkFolderLock::Options options;
  options.patience = lockPatience;
  options.onWait = [&busy] { busy.emplace(); };
  truss::WorkFolderLock lock(panels.Files().programDirectory, options);
  busy.reset();
  if (!lock) {
    truss::ShowError(panels.Status(), truss::kMsgFolderBusy);
    return std::nullopt;
  }
  return lock;
}

void FenrikCommands::Analyze(InputPanels& panels) {
  const std::optional<truss::WorkFolderLock> lock = TakeProgramDirectory(panels);
  if (!lock) return;
  // An Analyze that ends in an exception has written no report either.
  last_ = LastAnalysis::WroteNoReport;
  const ProgramFiles& files = panels.Files();
  const truss::AnalysisOutcome outcome =
      truss::AnalyzePanels(panels.Panel(), files.scratchDataFile, files.resultsFile,
                           panels.Status(), panels.FileSystem());
  if (outcome.report) {
    last_ = LastAnalysis::WroteReport;
    reportDigest_ = truss::ContentDigest(*outcome.report);
  }
}

void FenrikCommands::PostProcess(InputPanels& panels) {
  if (form2_) {  // the input windows are disabled while it is open
    form2_->Show();
    return;
  }
  const std::optional<truss::WorkFolderLock> lock = TakeProgramDirectory(panels);
  if (lock) PostProcessLocked(panels);
  // The window stays open without the lock: it has read and written all.
}

void FenrikCommands::PostProcessLocked(InputPanels& panels) {
  const ProgramFiles& files = panels.Files();
  if (last_ == LastAnalysis::WroteNoReport) {
    truss::ShowError(panels.Status(), truss::kMsgAnalysisIncomplete);
    return;
  }
  if (last_ == LastAnalysis::WroteReport) {
    const truss::WholeFile report = truss::ReadWholeFile(files.resultsFile);
    if (report && truss::ContentDigest(report.content) != reportDigest_) {
      truss::ShowError(panels.Status(), truss::FileNameOf(files.resultsFile) + kMsgReportReplaced);
      return;
    }
  }

  truss::ShowInfo(panels.Status(), "");
  panels.SetInputWindowsEnabled(false);

  auto form2 = std::make_unique<results_window::ResultsWindow>();
  const WindowPosition form1 = panels.Form1Position(), form3 = panels.Form3Position();
  results_window::LoadSources sources;
  sources.resultsFile = files.resultsFile;
  sources.planPictureFile = files.pictureFiles[0];
  sources.obliquePictureFile = files.pictureFiles[1];
  sources.e0 = panels.E0Value();
  sources.form1 = {form1.left, form1.top};
  sources.form3 = {form3.left, form3.top};
  sources.fileSystem = &panels.FileSystem();
  sources.status = &panels.Status();
  results_window::LoadResult loaded;
  try {
    loaded = form2->Load(sources);
  } catch (...) {
    panels.SetInputWindowsEnabled(true);
    throw;
  }
  if (!loaded) {
    panels.SetInputWindowsEnabled(true);
    truss::ShowError(panels.Status(), loaded.message);
    return;
  }

  form2->onUnload = [this, &panels] {
    panels.SetInputWindowsEnabled(true);
    form2_.reset();
  };
  form2_ = std::move(form2);
  form2_->Show();
  if (!loaded.message.empty()) truss::ShowError(panels.Status(), loaded.message);
}

InputPanelOptions FenrikPanelOptions(std::shared_ptr<FenrikCommands> commands) {
  InputPanelOptions options;
  options.analyze = [commands](InputPanels& panels) { commands->Analyze(panels); };
  options.postProcess = [commands](InputPanels& panels) { commands->PostProcess(panels); };
  options.input = InputCommand{truss::ReadDataFile, InputCommand::OnFailure::OldDataHelp};
  return options;
}

}  // namespace panels
