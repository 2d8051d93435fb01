// fenrik-batch's commands, each declared once by its option table (the
// table parses its line and writes its part of --help), and the dispatch
// from a command line to the command it names.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/fenrik-batch/command_line.h"

namespace fenrik::batch {

// Each command, defined beside its parser.
const Command& AnalyzeCommand();
const Command& ListsCommand();
const Command& ActionsCommand();
const Command& ConvertCommand();
const Command& StudyCommand();
const Command& MergeCommand();
const Command& CombineCommand();
const Command& InfluenceCommand();
const Command& CheckCommand();
const Command& SizeCommand();
const Command& SelfWeightCommand();
const Command& ModesCommand();
const Command& BucklingCommand();

// The commands in the order --help shows them.
std::span<const Command* const> Commands();

// The whole of --help: every command's synopsis and help, then the lines
// that hold for all.
std::string HelpText();

// Runs the command that args (the program's arguments) name, --help and
// --version included; the exit status, the reasons on err.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fenrik::batch
