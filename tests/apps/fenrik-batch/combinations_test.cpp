// check and size under load combinations: each combination's analysis as
// combine and analyze make it by hand, the governing combination of each
// member, deflections, reactions with the self-weight, and the bad inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/combine.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/design_commands.h"
#include "design/check_file.h"
#include "design/deflection_check.h"
#include "design/reactions_file.h"
#include "results/results_data.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;
using truss::testing::Exists;
using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::Tree;
using truss::testing::WriteFile;

// A std::string, not the bare macro, so that file names can be joined to it with + throughout the
// tests.
const std::string kExamples = FENRIK_EXAMPLES_DIR;

// What one run leaves behind: its exit code and the full text of both streams, kept apart because
// some tests look for a message in out and others in err.
struct Outcome {
  int code;
  std::string out, err;
};

// The command as fenrik-batch runs it, its line read by the option table.
Outcome Command(const std::string& command, const std::vector<std::string>& args) {
  // The command name is the first word of the line and its arguments follow, the order
  // RunCommandLine takes them in. No process is started, so the streams are plain strings.
  std::vector<std::string> line{command};
  line.insert(line.end(), args.begin(), args.end());
  std::ostringstream out, err;
  const int code = RunCommandLine(line, out, err);
  return {code, out.str(), err.str()};
}

// Changes the first occurrence only. If the text sought is missing, the expectation reports it and
// replace then throws std::out_of_range, so a test can't run on with its input unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The Pratt bridge's dead load and a live load at node 4, as two cases.
struct Cases {
  // Declared before the two paths: members are initialised in order of declaration, and dead and
  // live are built from dir.
  TempDir dir;
  std::string dead = dir.File("dead.dat"), live = dir.File("live.dat");
  Cases() {
    WriteFile(dead, ReadFile(kExamples + "/pratt-bridge.dat"));
    WriteFile(live, ReadFile(kExamples + "/bridge-point-load-at-4.dat"));
  }
};

// Reads the check.csv of a folder back into rows, one per member. A failed read is reported with
// its folder and line but does not stop the test, so callers compare the number of rows before
// they index them against another list.
std::vector<design::MemberCheck> CheckRows(const std::string& folder) {
  const design::CheckFileRead read = design::ReadCheckCsv(ReadFile(folder + "/check.csv"));
  EXPECT_TRUE(read) << folder << " line " << read.line;
  return read.rows;
}

// Runs check once with two ultimate and one serviceability combination, then makes the same three
// with self-weight, Combine, Analyze and a check of each ultimate folder. The single run must
// match the separate steps exactly, so most comparisons are for equality and not within a
// tolerance.
TEST(Combinations, EachIsCombineAndAnalyzeByHandAndTheGoverningOneIsNamed) {
  Cases c;
  const std::string out = c.dir.File("out");
  // Kept apart from the other arguments because the checks by hand further down need the same
  // strength and rule; otherwise their ratios could not be compared.
  const std::vector<std::string> check = {"--strength", "235", "--rule", "ec3-c"};
  std::vector<std::string> args = {c.dead, out};
  args.insert(args.end(), check.begin(), check.end());
  // A case with actions: a settling bearing and a heated chord, factored too.
  const std::string settle = c.dir.File("settle.dat");
  // The dead load's file with an actions block behind it. SLS1 takes this case at 0.5, so the
  // settlement of 5 counts as 2.5 and the temperature change of 30 as 15.
  WriteFile(settle, ReadFile(c.dead) +
                        "actions 1\r\nsettlement 7 z 5\r\ntemperature 1 30\r\nend actions\r\n");
  // Each combination is a single argument of alternating factors and cases, with the word self for
  // the self-weight. The names come from the kind and the order given: the two --uls become ULS1
  // and ULS2, the --sls becomes SLS1.
  for (const std::string& a :
       {std::string("--uls"), "1.35 " + c.dead + " 1.5 " + c.live, std::string("--uls"),
        "1 " + c.dead + " 1.5 " + c.live + " 1.2 self", std::string("--sls"),
        "1 " + c.live + " 0.5 " + settle, std::string("--max-deflection"), std::string("span/300")})
    args.push_back(a);
  const Outcome run = Command("check", args);
  // Fatal, since everything below reads the files of this run.
  ASSERT_EQ(run.code, kDone) << run.out << run.err;
  // What each combination is, term by term, the cases as given.
  EXPECT_EQ(ReadFile(out + "/combinations.csv"),
            "combination,kind,factor,case\r\n"
            "ULS1,ultimate,1.35," +
                c.dead +
                "\r\n"
                "ULS1,ultimate,1.5," +
                c.live +
                "\r\n"
                "ULS2,ultimate,1," +
                c.dead +
                "\r\n"
                "ULS2,ultimate,1.5," +
                c.live +
                "\r\n"
                "ULS2,ultimate,1.2,self\r\n"
                "SLS1,serviceability,1," +
                c.live +
                "\r\n"
                "SLS1,serviceability,0.5," +
                settle + "\r\n");

  // By hand: the self-weight case, the combinations, each analysed and checked.
  const std::string self = c.dir.File("self.dat");
  // Writes the bridge's own weight as a load case, which ULS2 by hand takes at 1.2. The text it
  // prints is used again at the end of the test for the total weight.
  const Outcome weight = Command("self-weight", {c.dead, self});
  ASSERT_EQ(weight.code, kDone) << weight.err;
  std::ostringstream err;
  // The false is the force argument: each target is a new file, so nothing has to be overwritten.
  ASSERT_EQ(Combine(c.dir.File("u1.dat"), {{1.35, c.dead}, {1.5, c.live}}, false, err), kDone);
  ASSERT_EQ(Combine(c.dir.File("u2.dat"), {{1, c.dead}, {1.5, c.live}, {1.2, self}}, false, err),
            kDone)
      << err.str();
  ASSERT_EQ(Combine(c.dir.File("s1.dat"), {{1, c.live}, {0.5, settle}}, false, err), kDone)
      << err.str();
  const std::vector<std::pair<std::string, std::string>> byHand = {{"ULS1", c.dir.File("u1.dat")},
                                                                   {"ULS2", c.dir.File("u2.dat")},
                                                                   {"SLS1", c.dir.File("s1.dat")}};
  // The folder trees must be compared before check runs on the hand-made folder, because check
  // adds its own check.csv there and the trees would then differ.
  for (const auto& [name, model] : byHand) {
    SCOPED_TRACE(name);
    const std::string folder = c.dir.File("hand-" + name);
    std::ostringstream o, e;
    ASSERT_EQ(Analyze(model, folder, o, e), kDone) << o.str() << e.str();
    const auto mine = Tree(out + "/" + name), theirs = Tree(folder);
    EXPECT_EQ(mine, theirs);
    // Only ultimate combinations are checked for strength; SLS1 serves the deflection alone, so
    // its folder gets no check.csv.
    if (name != "SLS1") {
      // Here check is given an analysed folder in place of a model. Either verdict on the members
      // will do, hence at most kFailed: what matters is the check.csv it leaves for the comparison
      // below.
      const Outcome checked = Command("check", {folder, check[0], check[1], check[2], check[3]});
      EXPECT_LE(checked.code, kFailed) << checked.err;
    }
  }
  // Per member the row of the larger ratio, named; the same numbers otherwise.
  const std::vector<design::MemberCheck> rows = CheckRows(out);
  const std::vector<design::MemberCheck> one = CheckRows(c.dir.File("hand-ULS1"));
  const std::vector<design::MemberCheck> two = CheckRows(c.dir.File("hand-ULS2"));
  ASSERT_EQ(rows.size(), 21u);
  int fromTwo = 0;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    SCOPED_TRACE(j + 1);
    // Strictly larger, so that at equal ratios the row of ULS1, the earlier combination, is
    // expected.
    const bool second = two[j].ratio > one[j].ratio;
    fromTwo += second;
    const design::MemberCheck& expected = second ? two[j] : one[j];
    EXPECT_EQ(rows[j].combination, second ? "ULS2" : "ULS1");
    // Exact equality holds because both sides come from the same analysis and check, written and
    // read back in the same way.
    EXPECT_EQ(rows[j].force, expected.force);
    EXPECT_EQ(rows[j].ratio, expected.ratio);
    EXPECT_EQ(rows[j].governs, expected.governs);
  }
  EXPECT_GT(fromTwo, 0);  // both combinations govern somewhere
  EXPECT_LT(fromTwo, 21);

  // The deflection of SLS1 as its report prints it, against 18 m / 300.
  const design::DeflectionFileRead deflection =
      design::ReadDeflectionCsv(ReadFile(out + "/deflection.csv"));
  ASSERT_TRUE(deflection);
  // One row, because only one serviceability combination was given; the ultimate ones have no
  // deflection row.
  ASSERT_EQ(deflection.rows.size(), 1u);
  const truss::ResultsReadResult live =
      truss::ReadResultsFile(c.dir.File("hand-SLS1/Truss.csv"), truss::kFileFormatCapacity);
  ASSERT_TRUE(live);
  EXPECT_EQ(deflection.rows[0].combination, "SLS1");
  // The bearing's settlement moves the midspan further down.
  EXPECT_GT(deflection.rows[0].node, 1);
  // Node numbers start at 1 and the displacements at index 0, hence the - 1. The value is the
  // printed one of the report, so it must match to the last digit.
  EXPECT_EQ(deflection.rows[0].uz,
            live.data.printed.displacements[deflection.rows[0].node - 1].z.value);
  // The span of 18 m is 18000 mm, and 18000 / 300 = 60 mm.
  EXPECT_EQ(deflection.rows[0].limit, 60);
  EXPECT_TRUE(deflection.rows[0].passes);
  EXPECT_NE(run.out.find("Deflection within the limit: largest "), std::string::npos) << run.out;

  // Reactions: ULS2's bearings also hold 1.2 x the weight that self-weight
  // says goes straight into them; the others hold none.
  const design::ReactionsFileRead reactions =
      design::ReadReactionsCsv(ReadFile(out + "/reactions.csv"));
  ASSERT_TRUE(reactions);
  ASSERT_EQ(reactions.rows.size(), 9u);  // node 1 x and z, node 7 z, three times
  // Sums the self-weight parts of ULS2's z reactions, for the balance of forces below.
  double selfAtSupports = 0;
  for (const design::ReactionRow& r : reactions.rows) {
    SCOPED_TRACE(r.combination + " " + std::to_string(r.node) + r.direction);
    // Only ULS2 has a self term, and weight acts in z alone, so the x row of ULS2 and the rows of
    // ULS1 and SLS1 must hold exactly 0. The part is negative because a bearing's reaction has the
    // opposite sign to the load it carries.
    if (r.combination == "ULS2" && r.direction == 'z') {
      EXPECT_LT(r.selfWeight, 0);
      selfAtSupports += r.selfWeight;
    } else {
      EXPECT_EQ(r.selfWeight, 0);
    }
    // The tolerance is relative to the total and leaves room only for the rounding of one
    // addition.
    EXPECT_NEAR(r.total, r.analysis + r.selfWeight, 1e-12 * std::fabs(r.total));
  }
  // The total weight less the shares at free nodes: the report's z loads.
  const truss::ResultsReadResult u2 =
      truss::ReadResultsFile(out + "/ULS2/Truss.csv", truss::kFileFormatCapacity);
  ASSERT_TRUE(u2);
  const std::string said = weight.out;
  // Takes the number printed after "members "; the 8 is the length of that word with its space,
  // and stod stops at the first character that is not part of the number.
  const double total = std::stod(said.substr(said.find("members ") + 8));
  // Two balances close the test. The bearings must return the report's z loads plus the weight
  // that went straight into them; as selfAtSupports is negative, subtracting it adds that weight.
  // The same sum must also equal the loads put in: 50000 dead, 1.5 x 50000 = 75000 live and 1.2
  // times the total weight.
  double loads = 0, reaction = 0;
  for (const truss::ResultLoad& f : u2.data.forces)
    if (f.direction == truss::kDirectionZ) loads += f.value;
  for (const design::ReactionRow& r : reactions.rows)
    if (r.combination == "ULS2" && r.direction == 'z') reaction += r.total;
  // Every load held: 1 dead + 1.5 live + 1.2 self, all of it in the bearings.
  EXPECT_NEAR(-reaction, loads - selfAtSupports, 1e-6 * loads);
  // (the report's loads in single precision)
  EXPECT_NEAR(-selfAtSupports + loads, 50000 + 1.5 * 50000 + 1.2 * total, 1e-6 * loads);
}

// Without --uls or --sls the report lands in the output folder itself, and check must give the
// same files as Analyze followed by a check of that folder. The deflection limit then applies to
// the model's own loads.
TEST(Combinations, WithoutCombinationsTheModelIsAnalysedIntoOutdirAsBefore) {
  Cases c;
  const std::string out = c.dir.File("out"), hand = c.dir.File("hand");
  const Outcome run = Command(
      "check", {c.dead, out, "--strength", "235", "--rule", "euler", "--max-deflection", "50"});
  ASSERT_EQ(run.code, kDone) << run.out << run.err;
  std::ostringstream o, e;
  ASSERT_EQ(Analyze(c.dead, hand, o, e), kDone);
  ASSERT_EQ(Command("check", {hand, "--strength", "235", "--rule", "euler"}).code, kDone);
  // Named files and not whole trees, because out also holds a deflection.csv that the folder made
  // by hand lacks.
  for (const char* file : {"Truss.csv", "Truss-1.tex", "Truss-2.tex", "check.csv"})
    EXPECT_EQ(ReadFile(out + "/" + file), ReadFile(hand + "/" + file)) << file;
  EXPECT_FALSE(Exists(out + "/ULS1"));
  EXPECT_FALSE(Exists(out + "/combinations.csv"));
  const design::DeflectionFileRead deflection =
      design::ReadDeflectionCsv(ReadFile(out + "/deflection.csv"));
  ASSERT_TRUE(deflection);
  // The combination is empty since none was given, and the limit of 50 is taken as it stands,
  // without a span.
  EXPECT_EQ(deflection.rows[0].combination, "");
  EXPECT_EQ(deflection.rows[0].limit, 50);
  // Beyond a limit of 1 mm: exit 1, said.
  const Outcome tight = Command(
      "check", {c.dead, out, "--strength", "235", "--rule", "euler", "--max-deflection", "1"});
  // Same model and same folder as the run above; only the limit has changed, so the exit code
  // turns on the deflection alone.
  EXPECT_EQ(tight.code, kFailed);
  EXPECT_NE(tight.out.find("Deflection beyond the limit: 3.17787 mm at node 4 (limit 1 mm)."),
            std::string::npos)
      << tight.out;
}

TEST(Combinations, BadInputIsAUsageErrorAndWritesNothing) {
  Cases c;
  const std::string triangle = c.dir.File("triangle.dat");
  WriteFile(triangle, ReadFile(kExamples + "/triangle.dat"));
  // The bridge held in z at node 1 only: no span.
  const std::string oneSupport = c.dir.File("one.dat");
  WriteFile(oneSupport, Replaced(ReadFile(c.dead), " 7  2 ", " 7  1 "));
  const std::string d = c.dead, l = c.live;
  // One refused command: the options added to an otherwise good line, the model they go with, and
  // a part of the message that must appear in err.
  struct Row {
    std::vector<std::string> options;
    std::string model;
    std::string says;
  };
  // The rows go from bad factors through bad case lists to options that don't fit together. A
  // factor must be finite, so 1e999, beyond any double, is refused like inf. Self alone is no load
  // case, since it needs a case beside it.
  const std::vector<Row> rows = {
      {{"--uls", "0 " + d}, d, "the factor \"0\" is not a positive finite number"},
      {{"--uls", "-1.35 " + d}, d, "the factor \"-1.35\" is not"},
      {{"--uls", "inf " + d}, d, "the factor \"inf\" is not"},
      {{"--uls", "1e999 " + d}, d, "the factor \"1e999\" is not"},
      {{"--uls", d + " 1.5"}, d, "is not a positive finite number"},
      {{"--uls", "1.35 " + d + " 1.5"}, d, "the factor 1.5 is not followed by a case or self"},
      {{"--uls", ""}, d, "names no load case"},
      {{"--uls", "1.35 self"}, d, "names no load case"},
      {{"--uls", "1 " + d + " 1.35 self 1 self"}, d, "names self twice"},
      {{"--uls", "1 " + d + " 1 " + triangle},
       d,
       "is not a load case of the model: 3 nodes, not 12"},
      {{"--uls", "1 " + d + " 1 " + c.dir.File("none.dat")}, d, "cannot read"},
      {{"--uls", "1 " + d, "--sls", "1 " + l, "--max-deflection", "0"},
       d,
       "--max-deflection needs"},
      {{"--max-deflection", "-5"}, d, "--max-deflection needs a positive number"},
      {{"--max-deflection", "span/0"}, d, "--max-deflection needs"},
      {{"--max-deflection", "span/x"}, d, "--max-deflection needs"},
      {{"--max-deflection", "span/300"}, oneSupport, "the model has no span"},
      {{"--max-deflection", "1", "--max-deflection", "2"}, d, "--max-deflection is given twice"},
      {{"--sls", "1 " + l}, d, "--sls needs --uls"},
      {{"--uls", "1 " + d, "--self-weight"}, d, "--self-weight is for the model's own loads"},
      {{"--uls", "1 " + d, "--max-deflection", "20"}, d, "needs an --sls combination"},
  };
  // check and size must refuse each row in the same words, so both go through the one table.
  for (const std::string command : {"check", "size"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(command + " " + row.says);
      // One name serves every row because no run may create the folder; a row that did would fail
      // its own last expectation.
      const std::string out = c.dir.File("out");
      std::vector<std::string> args = {row.model, out, "--strength", "235", "--rule", "euler"};
      // size chooses from a list of sections and needs it on the line; without it the refusal
      // could be about that and not about the row's option.
      if (command == "size") {
        args.push_back("--sections");
        args.push_back(kExamples + "/sections/square-tubes.csv");
      }
      args.insert(args.end(), row.options.begin(), row.options.end());
      const Outcome run = Command(command, args);
      EXPECT_EQ(run.code, kUnreadableInput) << run.out;
      EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
      EXPECT_FALSE(Exists(out));
    }
  }
}

TEST(Combinations, ACombinationThatDoesNotAnalyseIsNamedAndNothingIsChecked) {
  Cases c;
  // Node 7 held in x only: the bridge can move, under every combination.
  const std::string loose = c.dir.File("loose.dat");
  WriteFile(loose, Replaced(ReadFile(c.dead), " 7  2 ", " 7  1 "));
  const std::string out = c.dir.File("out");
  const Outcome run =
      Command("check", {loose, out, "--strength", "235", "--rule", "euler", "--uls", "1 " + loose});
  // kFailed and not kUnreadableInput: the input reads well, and it is the analysis that fails. The
  // reason goes to out, headed by the name of the combination.
  EXPECT_EQ(run.code, kFailed);
  EXPECT_NE(run.out.find("red: ULS1: "), std::string::npos) << run.out;
  // check.csv is still written, but with no member rows, which is what CheckCsv gives for an empty
  // list.
  EXPECT_EQ(ReadFile(out + "/check.csv"), design::CheckCsv({}));
  EXPECT_FALSE(Exists(out + "/reactions.csv"));
}

// The names directly inside a folder, files and subfolders alike, without descending. They are
// sorted because directory_iterator promises no order; capitals come before small letters, so SLS1
// precedes check.csv in the expected lists.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sizes the bridge under three combinations, then runs check on the resulting sized.dat with the
// same cases and expects the same files. At the end it sizes twice more into the same folder to
// see that nothing of an earlier run stays.
TEST(Combinations, SizeAnalysesItsDesignUnderEachAndCheckOfItsDesignAgrees) {
  Cases c;
  const std::string out = c.dir.File("out");
  // The order matters: the first six words are the ones check is given too, and the groups after
  // them go to size only. The five groups cover all 21 members: 6 + 4 + 2 + 5 + 4.
  const std::vector<std::string> basis = {
      "--strength", "235",  "--rule",  "ec3-c", "--safety", "1.1",   "--group", "1-6",
      "--group",    "7-10", "--group", "11-12", "--group",  "13-17", "--group", "18-21"};
  const std::vector<std::string> combinations = {"--uls",
                                                 "1.35 " + c.dead + " 1.5 " + c.live + " 1.35 self",
                                                 "--uls",
                                                 "1 " + c.dead + " 1.5 " + c.live + " 1 self",
                                                 "--sls",
                                                 "1 " + c.live,
                                                 "--max-deflection",
                                                 "span/400"};
  std::vector<std::string> args = {c.dead, out, "--sections",
                                   kExamples + "/sections/square-tubes.csv"};
  args.insert(args.end(), basis.begin(), basis.end());
  // The combinations must come last, since the later runs cut them off the end of args.
  args.insert(args.end(), combinations.begin(), combinations.end());
  const Outcome sized = Command("size", args);
  ASSERT_EQ(sized.code, kDone) << sized.out << sized.err;
  EXPECT_NE(sized.out.find("Deflection within the limit: "), std::string::npos) << sized.out;
  EXPECT_EQ(Entries(out),
            (std::vector<std::string>{"SLS1", "ULS1", "ULS2", "check.csv", "combinations.csv",
                                      "deflection.csv", "reactions.csv", "sections.csv",
                                      "sized.dat", "sizing.csv"}));

  // check of sized.dat with the same cases: the same analyses, ratios and files.
  const std::string again = c.dir.File("again");
  std::vector<std::string> checkArgs = {out + "/sized.dat", again, "--sections",
                                        kExamples + "/sections/square-tubes.csv"};
  // begin() + 6 ends after the safety factor and so leaves the groups out.
  checkArgs.insert(checkArgs.end(), basis.begin(), basis.begin() + 6);
  checkArgs.insert(checkArgs.end(), combinations.begin(), combinations.end());
  const Outcome checked = Command("check", checkArgs);
  ASSERT_EQ(checked.code, kDone) << checked.out << checked.err;
  for (const char* folder : {"ULS1", "ULS2", "SLS1"})
    EXPECT_EQ(Tree(out + "/" + folder), Tree(again + "/" + folder)) << folder;
  for (const char* file : {"check.csv", "combinations.csv", "deflection.csv", "reactions.csv"})
    EXPECT_EQ(ReadFile(out + "/" + file), ReadFile(again + "/" + file)) << file;
  const std::vector<design::MemberCheck> mine = CheckRows(out), theirs = CheckRows(again);
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t j = 0; j < mine.size(); ++j) {
    EXPECT_EQ(mine[j].ratio, theirs[j].ratio) << j + 1;
    EXPECT_EQ(mine[j].combination, theirs[j].combination) << j + 1;
    // With --sections given, each row must also name the section it was checked with.
    EXPECT_FALSE(mine[j].section.empty());
  }

  // A later sizing replaces every file of the earlier one: with one
  // combination the others' folders go, without any the report is in OUTDIR.
  args.resize(args.size() - 6);
  // Of the eight words of combinations, cutting six left the first --uls and its value. With this
  // --sls there are two combinations and no deflection limit, so ULS2 and deflection.csv must be
  // gone.
  args.push_back("--sls");
  args.push_back("1 " + c.live);
  ASSERT_EQ(Command("size", args).code, kDone);
  EXPECT_EQ(Entries(out),
            (std::vector<std::string>{"SLS1", "ULS1", "check.csv", "combinations.csv",
                                      "reactions.csv", "sections.csv", "sized.dat", "sizing.csv"}));
  EXPECT_EQ(ReadFile(out + "/combinations.csv"),
            "combination,kind,factor,case\r\nULS1,ultimate,1.35," + c.dead +
                "\r\nULS1,ultimate,1.5," + c.live + "\r\nULS1,ultimate,1.35,self\r\n" +
                "SLS1,serviceability,1," + c.live + "\r\n");
  // Cuts the last --uls and --sls with their values, so no combination is left: the folders and
  // combinations.csv go, and the report files appear beside sized.dat.
  args.resize(args.size() - 4);
  ASSERT_EQ(Command("size", args).code, kDone);
  EXPECT_EQ(Entries(out), (std::vector<std::string>{"Truss-1.tex", "Truss-2.tex", "Truss.csv",
                                                    "Truss_x.$$$", "check.csv", "reactions.csv",
                                                    "sections.csv", "sized.dat", "sizing.csv"}));
}

}  // namespace
}  // namespace fenrik::batch
