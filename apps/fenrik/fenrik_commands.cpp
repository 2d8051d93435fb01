// Fenrik's Analyze and Post-Process on the input panels, under the program
// directory's lock, and what the one tells the other.
#include "apps/fenrik/fenrik_commands.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/run_analysis.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/whole_file.h"
#include "results/results_data.h"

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
    truss::ShowError(panels.Status(), lock.Refusal());
    return std::nullopt;
  }
  return lock;
}

void FenrikCommands::Analyze(InputPanels& panels) {
  const std::optional<truss::WorkFolderLock> lock = TakeProgramDirectory(panels);
  if (!lock) return;
  // An Analyze that ends in an exception has written no report either.
  last_ = LastAnalysis::WroteNoReport;
  analysedModel_.reset();
  const ProgramFiles& files = panels.Files();
  const truss::AnalysisOutcome outcome =
      truss::AnalyzePanels(panels.Panel(), files.scratchDataFile, files.resultsFile,
                           panels.Status(), panels.FileSystem());
  if (outcome.report) {
    last_ = LastAnalysis::WroteReport;
    reportDigest_ = truss::ContentDigest(*outcome.report);
    // The scratch file is the model exactly as analysed; the lock is still held.
    if (truss::ParseResult analysed = truss::ParseDataFileAt(
            files.scratchDataFile, truss::ElementRecord::WithSecondMoment, {}))
      analysedModel_ = std::move(analysed.model);
    // What the panels held, to tell later whether they changed since.
    if (const truss::DataFileText text = truss::FormatDataFile(panels.Panel()))
      analysedText_ = text.content;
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

namespace {

// The folder of the model file the panels name: the input group's, else the
// save group's, where that file is; "" when neither holds it.
std::string ModelFolder(InputPanels& panels) {
  const std::string& name = panels.CurrentFileName();
  const NodalControls& c = panels.Form1Controls();
  for (const toolkit::DirectoryList* dir : {InputDirectories(c), SaveDirectories(c)}) {
    if (dir == nullptr || name.empty()) continue;
    std::error_code error;
    if (std::filesystem::is_regular_file(PathInDirectory(dir->Path(), name), error))
      return dir->Path();
  }
  return {};
}

}  // namespace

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
  sources.modelName = panels.CurrentFileName();
  sources.modelFolder = ModelFolder(panels);
  sources.memberCheck.sectionFolders = sectionFolders;
  if (last_ == LastAnalysis::WroteReport) sources.memberCheck.analysedModel = analysedModel_;
  if (last_ == LastAnalysis::WroteReport) {
    sources.influence.analysedModel = analysedModel_;
    const truss::DataFileText now = truss::FormatDataFile(panels.Panel());
    sources.influence.panelsChanged = !now || now.content != analysedText_;
    sources.memberCheck.panelsChanged = sources.influence.panelsChanged;
  }
  sources.memberCheck.applySizing = [this,
                                     &panels](const std::vector<results_window::SizedRow>& rows) {
    ApplySizing(panels, rows);
  };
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

void FenrikCommands::ApplySizing(InputPanels& panels,
                                 const std::vector<results_window::SizedRow>& rows) {
  // The input windows take no input while the results window is open.
  if (form2_) form2_->Window().Close();
  if (form2_) return;  // it would not close
  truss::PanelTexts& panel = panels.Panel();
  int changed = 0;
  const auto write = [&] {
    for (const results_window::SizedRow& row : rows) {
      if (row.row < 1 || row.row > truss::kMaxElements) continue;
      const truss::ElementRow before = panel.ElementAt(row.row);
      // Through the setters, as typed text is, so the row rules apply.
      panel.SetText(row.row, truss::ElementText::Area, truss::NumberText(row.area));
      panel.SetText(row.row, truss::ElementText::SecondMoment, truss::NumberText(row.secondMoment));
      const truss::ElementRow& after = panel.ElementAt(row.row);
      changed += after.area != before.area || after.secondMoment != before.secondMoment;
    }
  };
  // One step of the panels' history: Ctrl+Z takes every row back at once.
  panels.ApplyStep(truss::StepOf(truss::StepKind::kSizeMembers), write);
  // The writer's refusals, as Save and Analyze would give them.
  if (const truss::DataFileText file = truss::FormatDataFile(panel); !file) {
    truss::ShowError(panels.Status(), truss::DataRefusalText(file.refusal));
    return;
  }
  truss::ShowInfo(panels.Status(), "Member sizing changed " + std::to_string(changed) +
                                       (changed == 1 ? " element row" : " element rows") +
                                       "; press Analyze.");
}

InputPanelOptions FenrikPanelOptions(std::shared_ptr<FenrikCommands> commands) {
  InputPanelOptions options;
  options.analyze = [commands](InputPanels& panels) { commands->Analyze(panels); };
  options.postProcess = [commands](InputPanels& panels) { commands->PostProcess(panels); };
  options.input = InputCommand{truss::ReadDataFile, InputCommand::OnFailure::OldDataHelp};
  options.actionsWindow = true;
  return options;
}

}  // namespace panels
