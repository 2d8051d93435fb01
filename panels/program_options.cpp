// Reading the window programs' command line and printing --help and
// --version, without Qt.
#include "panels/program_options.h"

#include <algorithm>
#include <cstdlib>

namespace panels {
namespace {

// Returns a pointer into line.options, so it holds only while that vector is alive and unchanged.
// Names must match exactly, leading dashes included, and of two options with the same name the
// first wins. Null means the name is unknown.
const CommandLineOption* Find(const CommandLine& line, std::string_view name) {
  const auto found = std::find_if(line.options.begin(), line.options.end(),
                                  [name](const CommandLineOption& o) { return o.name == name; });
  return found == line.options.end() ? nullptr : &*found;
}

// Puts six spaces before each line that has text and leaves an empty line bare. A last line
// without '\n' gets one: "a\n\nb" becomes "      a\n\n      b\n".
std::string Indented(const std::string& lines) {
  std::string text;
  std::string_view rest = lines;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view one = rest.substr(0, end);
    text += one.empty() ? "\n" : "      " + std::string(one) + "\n";
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return text;
}

// Hands back the exit status so that a caller can report and stop reading in one return statement.
int UsageError(const CommandLine& line, std::ostream& err, const std::string& what) {
  err << line.program << ": " << what << "\nTry '" << line.program << " --help'.\n";
  err.flush();
  return kRefusedCommandLine;
}

}  // namespace

std::string HelpText(const CommandLine& line) {
  const std::string operand = line.operand ? " [" + line.operand->name + "]" : "";
  std::string text = "Usage: " + line.program + " [OPTION]..." + operand + "\n" + line.description;
  if (line.operand) text += "\n  " + line.operand->name + "\n" + Indented(line.operand->help);
  text += "\nOptions:\n";
  for (const CommandLineOption& option : line.options) {
    text += "  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName) + "\n";
    text += Indented(option.help);
  }
  text += "  --help\n" + Indented("Shows this text and exits.\n");
  text += "  --version\n" + Indented("Shows the version and exits.\n");
  if (!line.notes.empty()) text += "\n" + line.notes;
  return text;
}

std::optional<int> ReadCommandLine(const CommandLine& line, int argc, const char* const* argv,
                                   std::ostream& out, std::ostream& err) {
  bool operandTaken = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Answered as soon as it is reached: an error in an earlier argument wins, while later
    // arguments are not looked at.
    if (argument == "--help" || argument == "-h") {
      out << HelpText(line);
      out.flush();
      return 0;
    }
    if (argument == "--version") {
      out << line.program << ' ' << line.version << '\n';
      out.flush();
      return 0;
    }
    // The size test comes first, so argument[0] is read only where there is one. It also sends ""
    // and "-" into this branch, where both are refused.
    if (argument.size() < 2 || argument[0] != '-') {
      if (!line.operand || operandTaken || argument.empty() || argument == "-")
        return UsageError(line, err, "unexpected argument " + argument);
      operandTaken = true;
      if (line.operand->take) {
        if (const std::optional<std::string> refused = line.operand->take(argument))
          return UsageError(line, err, *refused);
      }
      continue;
    }
    // Splits at the first '=' only: "--workdir=a=b" gives the name "--workdir" and the value
    // "a=b". Without '=', equals is npos and the name is the whole argument.
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const CommandLineOption* option = Find(line, name);
    if (option == nullptr) return UsageError(line, err, "unknown option " + name);
    std::string value;
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return UsageError(line, err, name + " takes no value");
    } else if (equals != std::string::npos) {
      // "--name=" passes an empty value on to take. A value that begins with "--" is accepted in
      // this form, since the check below covers only a value in its own argument.
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
      // Moving i on keeps the loop from reading the value again as an option or operand.
      value = argv[++i];
      // A forgotten value before the next option, not a folder named so.
      if (value.starts_with("--"))
        return UsageError(line, err,
                          name + " needs " + option->valueName + ", not the option " + value +
                              " (./" + value + " names a file of that name)");
    } else {
      return UsageError(line, err, name + " needs " + option->valueName);
    }
    // Calling an empty std::function would throw, so an option without a take is accepted and its
    // value dropped.
    if (option->take) {
      if (const std::optional<std::string> refused = option->take(value))
        return UsageError(line, err, *refused);
    }
  }
  return std::nullopt;
}

// The returned option keeps a reference to chosen, which must outlive it and its copies.
CommandLineOption LanguageOption(std::optional<toolkit::Language>& chosen) {
  return {"--lang", "ja|en",
          "Shows the windows in Japanese (ja) or English (en). Without it the first\n"
          "of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty\n"
          "decides: Japanese for ja..., C, C.UTF-8, POSIX or none; English for any\n"
          "other language. Titles and status messages are the same in both.\n",
          [&chosen](const std::string& value) -> std::optional<std::string> {
            // Assigned before the test, so a repeated --lang replaces the earlier choice.
            chosen = toolkit::LanguageNamed(value);
            if (!chosen) return "--lang takes ja or en, not '" + value + "'";
            return std::nullopt;
          }};
}

// Holds model by reference, as LanguageOption does with chosen. The name is stored byte for byte
// and the file is not opened here.
CommandLineOperand ModelOperand(std::optional<std::string>& model) {
  return {"MODEL",
          "Reads the model file MODEL at start, as Input does, with both file\n"
          "lists in its folder.\n",
          [&model](const std::string& value) {
            model = value;
            return std::optional<std::string>();
          }};
}

// The environment is consulted only when --lang made no choice.
toolkit::Language WindowLanguage(const std::optional<toolkit::Language>& chosen) {
  if (chosen) return *chosen;
  return toolkit::DesktopLanguage([](const char* name) { return std::getenv(name); });
}

}  // namespace panels
