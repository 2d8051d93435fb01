// The command line of the window programs, read without Qt so that --help and
// --version work without a display. Arguments are bytes: a folder name need
// not be valid UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/language.h"

namespace panels {

// An option beyond --help and --version.
struct CommandLineOption {
  std::string name;       // "--workdir"
  std::string valueName;  // "DIR"; empty for an option that takes no value
  std::string help;       // its lines for --help, each ending in '\n'
  // Takes the value (empty for an option without one); returns the reason
  // when the value is refused.
  std::function<std::optional<std::string>(const std::string& value)> take;
};

// The one argument beyond the options that a program may take ("MODEL").
struct CommandLineOperand {
  std::string name;  // "MODEL", in the usage line and the help
  std::string help;  // its lines for --help, each ending in '\n'
  std::function<std::optional<std::string>(const std::string& value)> take;
};

struct CommandLine {
  std::string program;      // the name in the messages, "Fenrik"
  std::string version;      // "0.1"
  std::string description;  // the lines under the usage line, each ending in '\n'
  std::vector<CommandLineOption> options;
  // None: every argument must be an option. An operand that begins with '-'
  // is written with a folder before it ("./-x.dat").
  std::optional<CommandLineOperand> operand;
  std::string notes;  // lines after the options, each ending in '\n'
};

// The exit status of a command line or a working folder that is refused: the
// program ends at once.
inline constexpr int kRefusedCommandLine = 2;

// Reads argv[1] to argv[argc - 1]. Returns the exit status when the program
// is to end at once: 0 after --help or --version, printed to out;
// kRefusedCommandLine after a
// message on err for an unknown option, a missing or refused value or an
// argument that is not an option (beyond the one operand, if the line takes
// one). Returns nothing when the program is to run.
// An option with a value takes "--name VALUE" and "--name=VALUE".
std::optional<int> ReadCommandLine(const CommandLine& line, int argc, const char* const* argv,
                                   std::ostream& out, std::ostream& err);

// The --help text.
std::string HelpText(const CommandLine& line);

// --lang ja|en, which chooses the windows' language over the desktop's.
CommandLineOption LanguageOption(std::optional<toolkit::Language>& chosen);

// MODEL: a model file read at start as Input reads it, the file panel in its
// folder.
CommandLineOperand ModelOperand(std::optional<std::string>& model);

// The language --lang chose, or else the desktop's, from the process's
// environment.
toolkit::Language WindowLanguage(const std::optional<toolkit::Language>& chosen);

}  // namespace panels
