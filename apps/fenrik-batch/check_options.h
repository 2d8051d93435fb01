// The check's options, declared once for every command that checks members
// (check, size, a study with --strength), and read into its parameters.
#pragma once

#include <string>
#include <vector>

#include "apps/fenrik-batch/command_line.h"
#include "apps/fenrik-batch/design_commands.h"

namespace fenrik::batch {

// --strength F, --rule R, --safety NU, --gamma-m0 G0, --gamma-m1 G1, --term
// long|short, --k K, --group LIST[:K[:LOUT]]..., --max-slenderness LAMBDA,
// --max-slenderness-tension LAMBDA. With strengthRequired false (a study),
// --strength and --rule are optional and the synopsis shows the others
// within --strength's brackets.
std::vector<Option> CheckOptionTable(bool strengthRequired);

// The check's options of line into options' texts; false with the reason in
// error for one that is wrong (ReadCheckParameters reads them).
bool ReadCheckOptions(const ParsedLine& line, CheckOptions& options, std::string& error);

}  // namespace fenrik::batch
