// The option table of a fenrik-batch command: one declaration of its operands
// and options that both parses its command line and writes its synopsis in
// --help, so that the two cannot disagree.
#pragma once

#include <cstddef>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fenrik::batch {

// One option as the command line gives it.
struct Option {
  std::string_view name = {};   // "--strength", "-j"
  std::string_view value = {};  // what the synopsis calls its value ("F"); empty for a flag
  bool required = false;
  bool repeatable = false;  // each occurrence kept, in order ("--group LIST"...)
  // The synopsis shows this option inside the brackets of the option named
  // here (a study's --rule only with --strength); parsing does not care.
  std::string_view within = {};
};

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

class ParsedLine;

// A command: its name, operands and options, its help and what runs it.
struct Command {
  std::string_view name = {};
  std::string_view operands = {};  // as the synopsis shows them: "MODEL.dat OUTDIR"
  std::size_t leastOperands = 0;
  std::size_t mostOperands = 0;  // kAnyNumber for a list
  // What a command line without enough operands or a required option lacks,
  // as "analyze needs MODEL.dat and OUTDIR" says it.
  std::string_view needs = {};
  std::vector<Option> options = {};
  std::string_view help = {};  // the lines under the synopsis in --help
  // Reads the parsed line into the command's request, runs it and words its
  // outcome; the exit status.
  int (*run)(const ParsedLine& line, std::ostream& out, std::ostream& err) = nullptr;
};

// What is wrong with a command line, for the command to word.
struct UsageFault {
  enum class Kind {
    kNone,
    kUnknownOption,  // an argument beginning with -- that is no option of the command
    kGivenTwice,     // an option that is not repeatable, given again
    kMissingValue,   // an option that takes a value, last on the line
    kMissing,        // too few operands, or a required option not given
    kTooMany,        // more operands than the command takes
    kValue,          // a value or operand the command's reader refused, with its reason
  };
  Kind kind = Kind::kNone;
  std::string argument;  // the option or operand concerned, as given
  std::string reason;    // kValue: what is wrong with it
};

// A command line read against its command's table: the operands in order and
// each option's values.
class ParsedLine {
 public:
  ParsedLine() = default;
  ParsedLine(const Command& command, std::span<const std::string> arguments,
             std::vector<std::string> operands,
             std::vector<std::pair<std::string_view, std::string>> given)
      : command_(&command),
        arguments_(arguments.begin(), arguments.end()),
        operands_(std::move(operands)),
        given_(std::move(given)) {}

  const Command& command() const { return *command_; }
  const std::vector<std::string>& operands() const { return operands_; }
  // The line as given, for a command that reads its options itself.
  const std::vector<std::string>& arguments() const { return arguments_; }
  bool Has(std::string_view option) const;
  // The value of an option given once (the first when repeatable), or null.
  const std::string* Value(std::string_view option) const;
  // Every value of a repeatable option, in order.
  std::vector<std::string> Values(std::string_view option) const;

 private:
  const Command* command_ = nullptr;
  std::vector<std::string> arguments_;
  std::vector<std::string> operands_;
  std::vector<std::pair<std::string_view, std::string>> given_;  // option name, value
};

struct [[nodiscard]] ParseOutcome {
  UsageFault fault;  // kNone when the line fits the table
  ParsedLine line;
  explicit operator bool() const { return fault.kind == UsageFault::Kind::kNone; }
};

// Reads args (the command line after the command's name): an argument that is
// an option's name takes it (and the next argument as its value, whatever it
// holds), any other argument beginning with -- is unknown, the rest are
// operands.
ParseOutcome ParseCommandLine(const Command& command, std::span<const std::string> args);

// A fault as fenrik-batch says it, without the program's name: "--k is given
// twice", "check takes no option --force; see fenrik-batch --help".
std::string UsageFaultText(const Command& command, const UsageFault& fault);

// The command's synopsis in --help: "  fenrik-batch NAME OPERANDS [--opt V]...",
// wrapped at 80 columns with the continuation lines indented by 15.
std::string SynopsisText(const Command& command);

}  // namespace fenrik::batch
