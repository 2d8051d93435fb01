// The check's options, declared once for every command that checks members
// (check, size, a study with --strength), and read into its parameters.
#pragma once

#include <string>
#include <vector>

#include "apps/fenrik-batch/command_line.h"
#include "apps/fenrik-batch/design_commands.h"

namespace fenrik::batch {

// --strength F, --rule R, --safety NU, --k K, --max-slenderness LAMBDA. With
// strengthRequired false (a study), --strength is optional and the synopsis
// shows the others within its brackets.
std::vector<Option> CheckOptionTable(bool strengthRequired);

// The check's options of line into options; false with the reason in error
// for a value that is wrong.
bool ReadCheckOptions(const ParsedLine& line, CheckOptions& options, std::string& error);

}  // namespace fenrik::batch
