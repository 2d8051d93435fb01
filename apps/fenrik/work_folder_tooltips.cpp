// Tooltips that name the working folder; the captions stay as they are.
#include "apps/fenrik/work_folder_tooltips.h"

namespace panels {

void ShowWorkFolder(InputPanels& panels, const std::string& folder) {
  const NodalControls& c = panels.Form1Controls();
  c.command4->SetToolTip("Writes Truss_x.$$$ and Truss.csv into the working folder " + folder);
  c.command3->SetToolTip(
      "Reads Truss.csv and writes Truss-1.tex and Truss-2.tex in the working folder " + folder);
  c.label5[3]->SetToolTip("Working folder: " + folder);
}

}  // namespace panels
