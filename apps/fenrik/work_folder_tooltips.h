// The working folder named where the user meets its files: the tooltips of
// Analyze, Post-Process and the help paragraph about them.
#pragma once

#include <string>

#include "panels/input_panels.h"

namespace panels {

void ShowWorkFolder(InputPanels& panels, const std::string& folder);

}  // namespace panels
