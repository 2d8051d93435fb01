// Model files of the older format: element records of four values, without a
// second moment of area.
#pragma once

#include <string>

#include "model/data_file.h"
#include "model/panel_texts.h"

namespace truss {

// Reads an old model file into the panels by the data file's rules; the
// second-moment boxes keep their reset text "3.333". Nothing changes unless
// the whole file reads.
DataFileReadResult ReadOldDataFile(const std::string& path, PanelTexts& panel);

}  // namespace truss
