// Fenrik's Analyze and Post-Process actions, handed to the input panels.
#include "apps/fenrik/fenrik_commands.h"

#include "analysis/run_analysis.h"

namespace panels {

void AnalyzeFromPanels(InputPanels& panels) {
  truss::AnalyzePanels(panels.Panel(), panels.Files().scratchDataFile, panels.Files().resultsFile,
                       panels.Status(), panels.FileSystem());
}

void PostProcessCommand::Run(InputPanels& panels) {
  if (form2_) {  // the input windows are disabled while it is open
    form2_->Show();
    return;
  }
  truss::ShowInfo(panels.Status(), "");
  panels.SetInputWindowsEnabled(false);

  auto form2 = std::make_unique<results_window::ResultsWindow>();
  const WindowPosition form1 = panels.Form1Position(), form3 = panels.Form3Position();
  results_window::LoadSources sources;
  sources.resultsFile = panels.Files().resultsFile;
  sources.planPictureFile = panels.Files().pictureFiles[0];
  sources.obliquePictureFile = panels.Files().pictureFiles[1];
  sources.e0 = panels.E0Value();
  sources.form1 = {form1.left, form1.top};
  sources.form3 = {form3.left, form3.top};
  sources.fileSystem = &panels.FileSystem();
  sources.status = &panels.Status();
  const results_window::LoadResult loaded = form2->Load(sources);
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

InputPanelOptions FenrikPanelOptions(std::shared_ptr<PostProcessCommand> postProcess) {
  InputPanelOptions options;
  options.analyze = AnalyzeFromPanels;
  options.postProcess = [postProcess = std::move(postProcess)](InputPanels& panels) {
    postProcess->Run(panels);
  };
  options.input = InputCommand{truss::ReadDataFile, InputCommand::OnFailure::OldDataHelp};
  return options;
}

}  // namespace panels
