/*
 * Supplies input panel options whose Input command reads old data files and reports failure on the
 * status line.
 */
#include "converter/brisden_options.h"

#include "converter/old_data_file.h"

namespace panels {

InputPanelOptions BrisdenPanelOptions() {
  InputPanelOptions options;
  options.input = InputCommand{truss::ReadOldDataFile, InputCommand::OnFailure::StatusLine};
  return options;
}

}  // namespace panels
