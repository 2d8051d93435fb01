// Brisden's options for the shared input windows: its captions and Input
// reading the older format.
#include "apps/brisden/brisden_options.h"

#include "model/old_data_file.h"

namespace panels {

InputPanelOptions BrisdenPanelOptions() {
  InputPanelOptions options;
  options.input = InputCommand{truss::ReadOldDataFile, InputCommand::OnFailure::StatusLine};
  options.programName = "Brisden";
  return options;
}

}  // namespace panels
