// Tooltips that name the working folder; the captions stay as they are.
#include "apps/fenrik/work_folder_tooltips.h"

namespace panels {

void ShowWorkFolder(InputPanels& panels, const std::string& folder) {
  using toolkit::Translated;
  using toolkit::WindowText;
  const NodalControls& c = panels.Form1Controls();
  AnalyzeButton(c)->SetToolTip(Translated(
      "Form1", WindowText("Form1", "Truss_x.$$$ と Truss.csv を作業フォルダー %1 に書き出します"),
      folder));
  PostProcessButton(c)->SetToolTip(Translated(
      "Form1",
      WindowText(
          "Form1",
          "作業フォルダー %1 の Truss.csv を読み、Truss-1.tex と Truss-2.tex を書き出します"),
      folder));
  HelpLabels(c)[3]->SetToolTip(
      Translated("Form1", WindowText("Form1", "作業フォルダー：%1"), folder));
}

}  // namespace panels
