// Fenrik's commands on the input panels: Analyze runs the analysis on the
// panels' contents; Post-Process will open the results window.
#pragma once

#include "panels/input_panels.h"

namespace panels {

inline constexpr const char* kResultsWindowNotAvailable = "Results window not available yet.";

// Analyze: writes the panels to the scratch file and analyses it into the
// results file, through the panels' file system; every outcome is a status
// line message.
void AnalyzeFromPanels(InputPanels& panels);

// Post-Process until the results window exists: says so on the status line.
void PostProcessUnavailable(InputPanels& panels);

// Fenrik's options: its Input (data files, old-data advice on failure),
// Analyze and Post-Process.
InputPanelOptions FenrikPanelOptions();

}  // namespace panels
