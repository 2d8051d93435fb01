// The window programs' command line: what each argument list prints, where,
// and with which exit status; values are taken as the bytes given.
#include "panels/program_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Read builds a command line description, runs panels::ReadCommandLine over a made-up argv with
// string streams for stdout and stderr, and returns what the reading left behind as an Outcome.
// The option and operand callbacks write their values into that Outcome, so a test sees both what
// was printed and what was taken. The tests are mostly tables of argument lists compared with
// exact texts. The --lang test builds its own line, because its option comes from LanguageOption.
struct Outcome {
  // Empty when the program should go on and run, 0 after help or version, 2 after a usage error.
  std::optional<int> end;
  std::string out, err;
  // Stays empty until the callback accepts a value, so an option that was never reached differs
  // from one that was taken.
  std::optional<std::string> workdir;
  bool flag = false;
  // A list, so that a second model wrongly taken would show up beside the first.
  std::vector<std::string> models;
};

// withModel: the line takes one MODEL beside the options.
Outcome Read(std::vector<std::string> args, bool withModel = false) {
  // The callbacks below write into this local by reference, so the reading has to be done before
  // it is returned.
  Outcome outcome;
  panels::CommandLine line;
  line.program = "Fenrik";
  line.version = "7.3";
  line.description = "Analyses plane trusses.\n";
  // The help text has two lines to show that each of them gets the indent, not just the first.
  line.options.push_back({"--workdir", "DIR", "Writes the work files into DIR.\nSecond line.\n",
                          [&outcome](const std::string& value) -> std::optional<std::string> {
                            // A returned text refuses the value and is printed after the program's
                            // name: "--workdir=" gives "Fenrik: --workdir needs a folder".
                            // Returning nullopt accepts it.
                            if (value.empty()) return "--workdir needs a folder";
                            outcome.workdir = value;
                            return std::nullopt;
                          }});
  // The empty value name makes this a switch: the help shows no placeholder after it, and
  // "--flag=yes" is refused.
  line.options.push_back({"--flag", "", "A switch.\n", [&outcome](const std::string&) {
                            outcome.flag = true;
                            return std::optional<std::string>();
                          }});
  line.notes = "The working folder is here.\n";
  if (withModel) {
    line.operand = panels::CommandLineOperand{"MODEL", "Reads the model file MODEL at start.\n",
                                              [&outcome](const std::string& value) {
                                                outcome.models.push_back(value);
                                                return std::optional<std::string>();
                                              }};
  }
  // The first argument carries a path while the expected messages start with plain "Fenrik:", so
  // the name has to come from line.program.
  args.insert(args.begin(), "/usr/bin/Fenrik");
  std::vector<const char*> argv;
  // These pointers point into the strings of args, which must not change from here on.
  for (const std::string& a : args) argv.push_back(a.c_str());
  // The closing null is there as in main's argv but is not counted: Read({"--flag"}) passes a
  // count of 2, the program and the switch.
  argv.push_back(nullptr);
  std::ostringstream out, err;
  outcome.end = panels::ReadCommandLine(line, static_cast<int>(args.size()), argv.data(), out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(ProgramOptions, HelpAndVersionPrintToStdoutAndEndWithZero) {
  const Outcome help = Read({"--help"});
  EXPECT_EQ(help.end, 0);
  EXPECT_EQ(help.err, "");
  // The program's own options come first in the order they were added, then the two built-in ones,
  // then the notes after an empty line.
  EXPECT_EQ(help.out,
            "Usage: Fenrik [OPTION]...\n"
            "Analyses plane trusses.\n"
            "\n"
            "Options:\n"
            "  --workdir DIR\n"
            "      Writes the work files into DIR.\n"
            "      Second line.\n"
            "  --flag\n"
            "      A switch.\n"
            "  --help\n"
            "      Shows this text and exits.\n"
            "  --version\n"
            "      Shows the version and exits.\n"
            "\n"
            "The working folder is here.\n");
  EXPECT_EQ(Read({"-h"}).out, help.out);

  const Outcome version = Read({"--version"});
  EXPECT_EQ(version.end, 0);
  EXPECT_EQ(version.out, "Fenrik 7.3\n");
  EXPECT_EQ(version.err, "");
  // The first of them ends the reading: nothing after it is taken.
  const Outcome first = Read({"--version", "--workdir", "/x", "--frob"});
  EXPECT_EQ(first.end, 0);
  // Neither the valid --workdir nor the unknown --frob behind --version has any effect: no folder
  // is taken, and the status above is still 0.
  EXPECT_FALSE(first.workdir);
}

TEST(ProgramOptions, UsageErrorsNameTheArgumentOnStderrAndEndWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // An unknown option is named without its value, so "--frob=1" is reported as --frob. A lone "-"
  // counts as an argument, while "--" counts as an unknown option. The last case is not valid
  // UTF-8 and must come out byte for byte.
  const Case cases[] = {
      {{"--frob"}, "Fenrik: unknown option --frob\n"},
      {{"--frob=1"}, "Fenrik: unknown option --frob\n"},
      {{"-workdir", "/x"}, "Fenrik: unknown option -workdir\n"},
      {{"--"}, "Fenrik: unknown option --\n"},
      {{"model.dat"}, "Fenrik: unexpected argument model.dat\n"},
      {{"-"}, "Fenrik: unexpected argument -\n"},
      {{"--workdir"}, "Fenrik: --workdir needs DIR\n"},
      {{"--workdir="}, "Fenrik: --workdir needs a folder\n"},
      {{"--flag=yes"}, "Fenrik: --flag takes no value\n"},
      {{"--workdir", "/x", "--help-me"}, "Fenrik: unknown option --help-me\n"},
      {{"--workdir", "--help"},
       "Fenrik: --workdir needs DIR, not the option --help (./--help names a file of that name)\n"},
      {{std::string("--\xff\xfe")}, std::string("Fenrik: unknown option --\xff\xfe\n")},
  };
  // Each case has at least one argument, which the use of args[0] as the label depends on.
  for (const Case& c : cases) {
    const Outcome outcome = Read(c.args);
    EXPECT_EQ(outcome.end, 2) << c.args[0];
    EXPECT_EQ(outcome.out, "") << c.args[0];
    EXPECT_EQ(outcome.err, c.message + "Try 'Fenrik --help'.\n") << c.args[0];
  }
}

TEST(ProgramOptions, ValuesAreTakenAsTheBytesGiven) {
  struct Case {
    std::vector<std::string> args;
    std::string workdir;
  };
  // Only the first "=" separates, so "/tmp/x=y" stays whole. A value joined by "=" may look like
  // an option, whereas "--workdir --help" is a usage error. When the option is repeated, the
  // callback runs again and the later folder replaces the earlier one.
  const Case cases[] = {
      {{"--workdir", "/tmp/a b"}, "/tmp/a b"},
      {{"--workdir=/tmp/x=y"}, "/tmp/x=y"},
      {{"--workdir", "./--help"}, "./--help"},  // a folder may be named like an option
      {{"--workdir=--help"}, "--help"},
      {{"--workdir", std::string("/tmp/\xe9t\xe9\x80")}, std::string("/tmp/\xe9t\xe9\x80")},
      {{"--workdir", "/one", "--workdir", "/two"}, "/two"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Read(c.args);
    EXPECT_EQ(outcome.end, std::nullopt) << outcome.err;
    EXPECT_EQ(outcome.workdir, c.workdir);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
  const Outcome none = Read({});
  EXPECT_EQ(none.end, std::nullopt);
  EXPECT_FALSE(none.workdir);
  EXPECT_TRUE(Read({"--flag"}).flag);
}

// --lang as both window programs take it.
TEST(ProgramOptions, LangChoosesJapaneseOrEnglishAndRefusesAnythingElse) {
  using toolkit::Language;
  struct Case {
    std::vector<std::string> args;
    std::optional<int> end;
    std::optional<Language> language;
    std::string err;
  };
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt, ""},
      {{"--lang", "ja"}, std::nullopt, Language::Japanese, ""},
      {{"--lang=en"}, std::nullopt, Language::English, ""},
      {{"--lang", "ja", "--lang", "en"}, std::nullopt, Language::English, ""},
      {{"--lang", "de"}, 2, std::nullopt, "Brisden: --lang takes ja or en, not 'de'\n"},
      {{"--lang", "EN"}, 2, std::nullopt, "Brisden: --lang takes ja or en, not 'EN'\n"},
      {{"--lang="}, 2, std::nullopt, "Brisden: --lang takes ja or en, not ''\n"},
      {{"--lang"}, 2, std::nullopt, "Brisden: --lang needs ja|en\n"},
  };
  for (const Case& c : cases) {
    // Declared anew for each case, so that no choice carries over, and before the line, whose
    // option stores its result here.
    std::optional<Language> language;
    panels::CommandLine line;
    line.program = "Brisden";
    line.options.push_back(panels::LanguageOption(language));
    std::vector<const char*> argv{"Brisden"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const std::optional<int> end =
        panels::ReadCommandLine(line, static_cast<int>(argv.size()), argv.data(), out, err);
    // The first case has no arguments, and back() on an empty vector is undefined.
    const std::string shown = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(end, c.end) << shown;
    // A refused value must leave the language unset, not at some default.
    EXPECT_EQ(language, c.language) << shown;
    EXPECT_EQ(out.str(), "") << shown;
    EXPECT_EQ(err.str(), c.err.empty() ? "" : c.err + "Try 'Brisden --help'.\n") << shown;
    // Given, it decides whatever the desktop's language.
    if (language) {
      EXPECT_EQ(panels::WindowLanguage(language), *language);
    }
  }
}

TEST(ProgramOptions, OneModelIsTakenBesideTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> models;
    std::string error;  // empty: the program runs
  };
  // Arguments are taken as they are read: with "a.dat b.dat" the first model has already reached
  // its callback when the second ends the reading with status 2. A leading "-" still means an
  // option, so a file named that way needs "./" in front.
  const Case cases[] = {
      {{"m.dat"}, {"m.dat"}, ""},
      {{"--flag", "m.dat"}, {"m.dat"}, ""},
      {{"/tmp/a b.dat", "--workdir", "/x"}, {"/tmp/a b.dat"}, ""},
      {{"./-x.dat"}, {"./-x.dat"}, ""},
      {{"a.dat", "b.dat"}, {"a.dat"}, "Fenrik: unexpected argument b.dat\n"},
      {{"-"}, {}, "Fenrik: unexpected argument -\n"},
      {{"-x.dat"}, {}, "Fenrik: unknown option -x.dat\n"},
      {{"--workdir", "m.dat"}, {}, ""},  // the folder, not a model
  };
  for (const Case& c : cases) {
    const Outcome outcome = Read(c.args, true);
    EXPECT_EQ(outcome.models, c.models) << c.args[0];
    if (c.error.empty()) {
      EXPECT_EQ(outcome.end, std::nullopt) << outcome.err;
    } else {
      EXPECT_EQ(outcome.end, 2) << c.args[0];
      EXPECT_EQ(outcome.err, c.error + "Try 'Fenrik --help'.\n");
    }
  }
  const std::string help = Read({"--help"}, true).out;
  // Compares only what stands before the options: the usage line gains [MODEL], and the operand is
  // described ahead of them.
  EXPECT_EQ(help.substr(0, help.find("Options:")),
            "Usage: Fenrik [OPTION]... [MODEL]\n"
            "Analyses plane trusses.\n"
            "\n"
            "  MODEL\n"
            "      Reads the model file MODEL at start.\n"
            "\n");
}

}  // namespace
