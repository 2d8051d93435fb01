#include "apps/fenrik-batch/command_table.h"

#include <algorithm>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "fenrik_build_info.h"

namespace fenrik::batch {

std::span<const Command* const> Commands() {
  static const Command* const kCommands[] = {
      &AnalyzeCommand(),  &ListsCommand(), &ActionsCommand(),    &ConvertCommand(),
      &StudyCommand(),    &MergeCommand(), &CombineCommand(),    &InfluenceCommand(),
      &CheckCommand(),    &SizeCommand(),  &SelfWeightCommand(), &ModesCommand(),
      &BucklingCommand(),
  };
  return kCommands;
}

std::string HelpText() {
  std::string text = "Usage:\n";
  for (const Command* command : Commands())
    text += SynopsisText(*command) + std::string(command->help);
  return text +
         "  Where a file name is expected, an argument beginning with -- is a usage\n"
         "  error (exit status 2). Output that cannot be written (a full disc) is\n"
         "  said on standard error and makes the exit status 1.\n"
         "  fenrik-batch --help\n"
         "      Shows this text.\n"
         "  fenrik-batch --version\n"
         "      Shows the version.\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << HelpText();
    return kUsageError;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    out << HelpText();
    return kDone;
  }
  if (args[0] == "--version") {
    out << "fenrik-batch " FENRIK_VERSION "\n";
    return kDone;
  }
  if (args[0].starts_with('-')) {
    err << "fenrik-batch: unknown option " << Printable(args[0]) << "; see fenrik-batch --help\n";
    return kUsageError;
  }
  const auto commands = Commands();
  const auto named = std::find_if(commands.begin(), commands.end(),
                                  [&](const Command* c) { return c->name == args[0]; });
  if (named == commands.end()) {
    err << "fenrik-batch: unknown command " << Printable(args[0]) << "; see fenrik-batch --help\n";
    return kUsageError;
  }
  const Command& command = **named;
  const std::span<const std::string> rest(args.begin() + 1, args.end());
  const ParseOutcome parsed = ParseCommandLine(command, rest);
  if (!parsed) {
    err << "fenrik-batch: " << UsageFaultText(command, parsed.fault) << '\n';
    return kUsageError;
  }
  return command.run(parsed.line, out, err);
}

}  // namespace fenrik::batch
