// The option table: how a command line is read against it, the synopsis it
// writes for --help, and the manual page held to the same table.
#include "apps/fenrik-batch/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "apps/fenrik-batch/command_table.h"

namespace fenrik::batch {
namespace {

// Every occurrence of `from` in `text` replaced by `to` (<regex> trips GCC 12's
// uninitialised-use warning under the sanitizers).
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that holds `from` is not replaced
  // again: "-" to "\\-" turns "--k" into "\\-\\-k" and ends. `from` must not be empty, since an
  // empty string is found at every position.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

using Kind = UsageFault::Kind;

// Has one option of each sort the parser tells apart: required with a value, repeatable, a bare
// flag (no .value), and one with a single dash. The tests' expected texts are written against this
// table, so a change here changes them too.
const Command& Sample() {
  static const Command kCommand{
      .name = "sample",
      .operands = "IN OUT",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "IN, OUT and --must M",
      .options = {{.name = "--must", .value = "M", .required = true},
                  {.name = "--list", .value = "L", .repeatable = true},
                  {.name = "--flag"},
                  {.name = "-j", .value = "N"}},
  };
  return kCommand;
}

ParseOutcome Parse(std::vector<std::string> args) { return ParseCommandLine(Sample(), args); }

TEST(CommandLine, OperandsAndOptionsStandInAnyOrder) {
  // IN and OUT are split by options and --list comes twice, so one line covers order, repetition,
  // a bare flag and -j.
  const ParseOutcome parsed =
      Parse({"--list", "1-3", "in", "--flag", "--must", "--x", "out", "--list", "5", "-j", "4"});
  // A refused line ends the test here with the fault's own text, before the pointers below are
  // followed.
  ASSERT_TRUE(parsed) << UsageFaultText(Sample(), parsed.fault);
  EXPECT_EQ(parsed.line.operands(), (std::vector<std::string>{"in", "out"}));
  // A value is the next argument whatever it holds.
  ASSERT_NE(parsed.line.Value("--must"), nullptr);
  EXPECT_EQ(*parsed.line.Value("--must"), "--x");
  // A repeatable option keeps its values in the order given.
  EXPECT_EQ(parsed.line.Values("--list"), (std::vector<std::string>{"1-3", "5"}));
  EXPECT_TRUE(parsed.line.Has("--flag"));
  EXPECT_EQ(*parsed.line.Value("-j"), "4");
  // A single dash is no option: "-" and "-1" are operands.
  const ParseOutcome dashes = Parse({"-", "-1", "--must", "m"});
  // The two dashes fill IN and OUT, so the minimum of two operands is met.
  ASSERT_TRUE(dashes);
  EXPECT_EQ(dashes.line.operands(), (std::vector<std::string>{"-", "-1"}));
  EXPECT_FALSE(dashes.line.Has("--flag"));
}

TEST(CommandLine, EachWrongLineIsAFaultOfItsKind) {
  // The same value given twice is still a fault, as --must m --must m shows. The last case also
  // leaves out --must, which pins that the unknown option is the fault reported, not the missing
  // one.
  const struct {
    std::vector<std::string> args;
    Kind kind;
    std::string said;
  } cases[] = {
      {{"in", "out", "--must", "m", "--nope"},
       Kind::kUnknownOption,
       "sample takes no option --nope; see fenrik-batch --help"},
      {{"in", "out", "--must", "m", "--must", "m"}, Kind::kGivenTwice, "--must is given twice"},
      {{"in", "out", "--flag", "--must", "m", "--flag"},
       Kind::kGivenTwice,
       "--flag is given twice"},
      {{"in", "out", "--must"},
       Kind::kMissingValue,
       "--must needs a value; see fenrik-batch --help"},
      {{"in", "--must", "m"},
       Kind::kMissing,
       "sample needs IN, OUT and --must M; see fenrik-batch --help"},
      {{"in", "out"}, Kind::kMissing, "sample needs IN, OUT and --must M; see fenrik-batch --help"},
      {{"in", "out", "more", "--must", "m"},
       Kind::kTooMany,
       "sample needs IN, OUT and --must M; see fenrik-batch --help"},
      // Bytes a terminal would act on are shown, not sent.
      {{"in", "out", "--\x1b[2J"},
       Kind::kUnknownOption,
       "sample takes no option --\\x1B[2J; see fenrik-batch --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const ParseOutcome parsed = Parse(c.args);
    EXPECT_FALSE(parsed);
    // The kind is compared as well as the text because kMissing and kTooMany print the same
    // sentence.
    EXPECT_EQ(parsed.fault.kind, c.kind);
    EXPECT_EQ(UsageFaultText(Sample(), parsed.fault), c.said);
  }
}

TEST(CommandLine, TheSynopsisWrapsAtEightyColumnsAndNestsWhatGoesWithAnOption) {
  // A required option stands bare, an optional one in brackets, and a repeatable one has its dots
  // after the closing bracket.
  EXPECT_EQ(SynopsisText(Sample()),
            "  fenrik-batch sample IN OUT --must M [--list L]... [--flag] [-j N]\n");
  // The options that go with --strength stand inside its bracket, which closes only at the very
  // end, hence the "]]". Continuation lines begin under the command's name.
  EXPECT_EQ(SynopsisText(StudyCommand()),
            "  fenrik-batch study OUTROOT MODEL.dat... [-j N] [--shard K/N] [--strength F\n"
            "               [--rule R] [--safety NU] [--gamma-m0 G0] [--gamma-m1 G1]\n"
            "               [--term long|short] [--k K] [--group LIST[:K[:LOUT]]]\n"
            "               [--max-slenderness LAMBDA] [--max-slenderness-tension LAMBDA]]\n");
  for (const Command* command : Commands()) {
    std::istringstream lines(SynopsisText(*command));
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// The manual page's synopsis of one command as plain text: the font macros'
// words joined (.B and .I with blanks, the alternating ones without), the
// lines with blanks.
std::map<std::string, std::string> ManualSynopses() {
  // If the page cannot be opened the loop reads nothing and the map stays empty; the test then
  // stops at its first lookup.
  std::ifstream in(FENRIK_SOURCE_DIR "/docs/man/fenrik-batch.1");
  std::map<std::string, std::string> synopses;
  bool inSynopsis = false;
  std::string entry;
  // Ends one entry: undoes the page's escapes for a hyphen and for a zero-width character, then
  // files the text under the word after the program's name. "fenrik-batch study OUTROOT" is kept
  // as "study"; text that does not begin with the program is dropped.
  const auto finish = [&] {
    entry = ReplaceAll(ReplaceAll(entry, "\\-", "-"), "\\&", "");
    constexpr std::string_view kProgram = "fenrik-batch ";
    if (entry.starts_with(kProgram)) {
      const std::size_t end =
          entry.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", kProgram.size());
      const std::string name = entry.substr(kProgram.size(), end - kProgram.size());
      if (!name.empty()) synopses[name] = entry;
    }
    entry.clear();
  };
  for (std::string line; std::getline(in, line);) {
    if (line == ".SH SYNOPSIS") {
      inSynopsis = true;
      continue;
    }
    if (!inSynopsis) continue;
    // The next section ends the synopsis. The .SH SYNOPSIS line itself was taken above and does
    // not reach this test.
    if (line.starts_with(".SH")) break;
    if (line == ".br") {
      finish();
      continue;
    }
    std::vector<std::string> words;
    std::string macro;
    std::size_t at = 0;
    // ".B word" gives the macro "B" and starts the words at column 3. A macro without arguments
    // has no blank: its name is the rest of the line and no words follow.
    if (line.starts_with('.')) {
      at = line.find(' ');
      macro = line.substr(1, at - 1);
      at = at == std::string::npos ? line.size() : at + 1;
    }
    while (at < line.size()) {
      if (line[at] == ' ') {
        ++at;
      } else if (line[at] == '"') {
        // A quoted argument is one word with its blanks kept, so .BI "--must " M can carry the
        // blank before the value.
        const std::size_t close = line.find('"', at + 1);
        words.push_back(line.substr(at + 1, close - at - 1));
        at = close + 1;
      } else {
        const std::size_t blank = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, blank - at));
        at = blank;
      }
    }
    std::string text;
    // A macro of two letters, such as .BI or .BR, sets its arguments without blanks between them;
    // .B, .I and plain text get one between words.
    const bool alternating = macro.size() == 2;
    for (const std::string& word : words) text += (alternating || text.empty() ? "" : " ") + word;
    entry += (entry.empty() ? "" : " ") + text;
  }
  // The last entry has no .br after it, so it is filed here.
  finish();
  return synopses;
}

// Runs of white space as one blank, " ..." as "...", no blank at either end.
std::string Flat(const std::string& text) {
  // The page and SynopsisText break their lines at different places; flattening both lets the
  // comparison look at the words alone.
  std::string flat;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    if (!blank)
      flat += c;
    else if (!flat.empty() && flat.back() != ' ')
      flat += ' ';
  }
  if (!flat.empty() && flat.back() == ' ') flat.pop_back();
  return ReplaceAll(flat, " ...", "...");
}

TEST(CommandLine, TheManualPageShowsEachCommandAsItsTableDoes) {
  const std::map<std::string, std::string> manual = ManualSynopses();
  std::ifstream in(FENRIK_SOURCE_DIR "/docs/man/fenrik-batch.1");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The text runs from the heading to the end of the page. Without that heading substr throws and
  // the test fails.
  const std::string options = page.substr(page.find(".SH OPTIONS"));
  for (const Command* command : Commands()) {
    SCOPED_TRACE(command->name);
    const auto found = manual.find(std::string(command->name));
    ASSERT_NE(found, manual.end());
    EXPECT_EQ(Flat(found->second), Flat(SynopsisText(*command)));
    // Each option has its paragraph under OPTIONS.
    for (const Option& option : command->options) {
      const std::string name = ReplaceAll(std::string(option.name), "-", "\\-");
      bool described = false;
      // The name must directly follow the paragraph's font macro and end at a blank or a line end.
      // Otherwise the paragraph of --max-slenderness-tension would also count as that of
      // --max-slenderness.
      for (const char* macro : {".TP\n.B ", ".TP\n.BI ", ".TP\n.BR "})
        for (const char* after : {" ", "\n"})
          described = described || options.find(macro + name + after) != std::string::npos;
      EXPECT_TRUE(described) << option.name;
    }
  }
}

}  // namespace
}  // namespace fenrik::batch
