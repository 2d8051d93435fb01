// Brisden: Fenrik's input windows reading files of the older format, with no
// analysis and no results window.
#pragma once

#include "panels/input_panels.h"

namespace panels {

// Input reads old model files and reports a failure in red on the status
// line; Analyze and Post-Process stay disabled.
InputPanelOptions BrisdenPanelOptions();

}  // namespace panels
