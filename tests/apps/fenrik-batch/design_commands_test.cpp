// fenrik-batch check, size and self-weight: the files they write, the lines
// they print and their exit statuses.
#include "apps/fenrik-batch/design_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_table.h"
#include "design/section_table.h"
#include "design/self_weight.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "results/results_data.h"
#include "runs/run_results.h"
#include "support/temp_dir.h"

namespace fenrik::batch {
namespace {

using truss::testing::ReadFile;
using truss::testing::TempDir;
using truss::testing::WriteFile;

const std::string kExamples = FENRIK_EXAMPLES_DIR;
// Built from kExamples, so it must stay below it: constants of one file are initialised in the
// order they are written.
const std::string kRoundTubes = kExamples + "/sections/round-tubes.csv";

// What one command returned and what it wrote to its two streams, kept apart so that a test can
// require one of them to be empty.
struct Outcome {
  int code;
  std::string out, err;
};

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// self-weight as fenrik-batch runs it, its line read by the option table.
int SelfWeightLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The command's name goes in front, as on a real command line, so the faults found by the option
  // table come back through the same call.
  std::vector<std::string> line{"self-weight"};
  line.insert(line.end(), args.begin(), args.end());
  return RunCommandLine(line, out, err);
}

// Runs a command against string streams, which lets the tests compare its messages whole rather
// than by fragments.
Outcome Command(CommandFn command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = command(args, out, err);
  return {code, out.str(), err.str()};
}

// Leaves in `dir` the Truss.csv that Check reads. The function returns void because ASSERT_EQ
// needs it; a failure is recorded and ends this helper, not the test that called it.
void AnalyzeInto(const std::string& model, const std::string& dir) {
  std::ostringstream out, err;
  ASSERT_EQ(Analyze(model, dir, out, err), kDone) << out.str() << err.str();
}

// Splits at CR LF and requires it after the last line too: "a\r\nb\r\n" gives two lines. Text left
// without an ending fails the test and is dropped. For a check.csv, lines[0] is the header and
// lines[j] is member j.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Splits one CSV line. A comma inside quotes belongs to its cell and the quotes themselves are
// dropped, so 1,"a, b", gives "1", "a, b" and an empty cell.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  // The text after the last comma is a cell even when empty, which keeps the count at 23 for a row
  // without a combination.
  cells.push_back(cell);
  return cells;
}

// The tests address cells by their place in this list, counted from 0: 1 section, 4 length, 5
// area, 6 second moment, 9 slenderness, 11 ratio, 12 governs, 13 passes, 15 and 16 the
// out-of-plane length and slenderness, 21 factors, 22 combination. A column added in the middle
// shifts them.
constexpr const char* kCheckHeader =
    "member,section,left node,right node,length (mm),area (mm^2),second moment (mm^4),force "
    "(N),stress (N/mm^2),slenderness,allowable (N/mm^2),ratio,governs,passes,K,out-of-plane "
    "length (mm),out-of-plane slenderness,relative slenderness,reduction factor,rule,strength "
    "(N/mm^2),factors,combination";

TEST(BatchCheck, WritesARowPerMemberAndSaysWhetherAllPass) {
  TempDir dir;
  AnalyzeInto(kExamples + "/pratt-bridge.dat", dir.Path());
  const Outcome pass = Command(Check, {dir.Path(), "--strength", "235", "--rule", "ec3-a"});
  EXPECT_EQ(pass.code, kDone) << pass.err;
  EXPECT_EQ(pass.out, "All 21 members pass; largest ratio 0.1 in member 8 (buckling).\n");
  const std::vector<std::string> lines = Lines(ReadFile(dir.File("check.csv")));
  // The header and 21 members. This stops the test before the rows are indexed.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], kCheckHeader);
  // Member 1, a bottom chord in tension: 25 kN on 2400 mm^2 against 235.
  const std::vector<std::string> first = Cells(lines[1]);
  ASSERT_EQ(first.size(), 23u);
  EXPECT_EQ(first[0], "1");
  // An analysed model has no sections.csv beside its report, so the section has no name.
  EXPECT_EQ(first[1], "");
  EXPECT_EQ(first[2] + " " + first[3], "1 2");
  EXPECT_EQ(first[4] + " " + first[5] + " " + first[6], "3000 2400 4800000");
  EXPECT_NEAR(std::stod(first[7]), 25000, 1e-3);
  EXPECT_EQ(first[10], "235");
  // 25000 / 2400 is 10.42 N/mm^2, and over 235 that is a ratio of 0.0443, below the 0.1 that
  // member 8 reaches in buckling.
  EXPECT_NEAR(std::stod(first[11]), 25000.0 / 2400 / 235, 1e-9);
  EXPECT_EQ(first[12] + " " + first[13], "tension yes");
  // How it was made: K, LOUT (the member's length), the two slendernesses'
  // larger as lambda-bar, the reduction factor, rule, F, factors, no
  // combination.
  EXPECT_EQ(first[14] + " " + first[15], "1 3000");
  // The brackets make the empty combination visible. No factor was given, so both are written as
  // 1.
  EXPECT_EQ(first[19] + " " + first[20] + " " + first[21] + " [" + first[22] + "]",
            "ec3-a 235 gamma-m0 1; gamma-m1 1 []");
  // A member in tension is not reduced for buckling, so its factor stays 1.
  EXPECT_EQ(first[18], "1");

  // Weak enough that the compressed top chord and end posts buckle.
  const Outcome fail = Command(
      Check, {dir.Path(), "--strength", "235", "--safety", "1.5", "--k", "4", "--rule", "euler"});
  EXPECT_EQ(fail.code, kFailed);
  // The failing members are listed by rising number; the largest ratio names its own member, here
  // the last of them.
  EXPECT_EQ(fail.out,
            "4 members fail: 8, 9, 11, 12; largest ratio 1.05 in member 12 (buckling).\n");
  const std::vector<std::string> failed = Lines(ReadFile(dir.File("check.csv")));
  // The header is row 0, so failed[8] is member 8. Member 1 is in tension, where K plays no part,
  // and still passes.
  EXPECT_EQ(Cells(failed[8])[12] + " " + Cells(failed[8])[13], "buckling no");
  EXPECT_EQ(Cells(failed[1])[13], "yes");

  // Members not in tension more slender than 80: the end posts (89.4) and
  // the verticals (99.1) in compression, and the middle vertical, whose
  // force is round-off of 0 (the next load compresses it); the top chord
  // (67.1) and the tie 13 pass. Ties more slender than 150: none (the
  // diagonals 140.1).
  const Outcome slender =
      Command(Check, {dir.Path(), "--strength", "235", "--rule", "ec3-a", "--max-slenderness", "80",
                      "--max-slenderness-tension", "150"});
  // A member can fail by its slenderness while its ratio is far below 1, so the exit status
  // follows the failing members and not the largest ratio.
  EXPECT_EQ(slender.code, kFailed);
  // Member 8 still has the largest ratio although it is not among the five that fail.
  EXPECT_EQ(slender.out,
            "5 members fail: 11, 12, 14, 15, 16; largest ratio 0.1 in member 8 (buckling).\n");
  const std::vector<std::string> rows = Lines(ReadFile(dir.File("check.csv")));
  // The limit that failed is named as what governs, in place of buckling.
  EXPECT_EQ(Cells(rows[11])[12], "slenderness");
  // The tie is not held to the limit of 80, only to the 150 for ties.
  EXPECT_EQ(Cells(rows[13])[12], "tension");
  // Ratio 0 and yet "no": the force is nothing, and the slenderness alone decides.
  EXPECT_EQ(Cells(rows[15])[11] + " " + Cells(rows[15])[12] + " " + Cells(rows[15])[13],
            "0 slenderness no");
  // Ties more slender than 60: the bottom chord's (67.1) fail too.
  const Outcome ties = Command(Check, {dir.Path(), "--strength", "235", "--rule", "ec3-a",
                                       "--max-slenderness-tension", "60"});
  EXPECT_EQ(ties.code, kFailed);
  EXPECT_EQ(Cells(Lines(ReadFile(dir.File("check.csv")))[1])[12], "slenderness");
}

TEST(BatchCheck, RefusesOptionsAndUnreadableReportsWithExitTwo) {
  TempDir dir;
  // A good report has to be there, so that the options are what is refused, and the cases on
  // groups need its member count of three.
  AnalyzeInto(kExamples + "/triangle.dat", dir.Path());
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // One sentence serves for whatever required part is left out, here the rule alone or the rule
  // and the strength.
  const std::string needs =
      "fenrik-batch: check needs OUTDIR, --strength F and --rule R (euler, ec3-a0, ec3-a, ec3-b, "
      "ec3-c, ec3-d, aij); see fenrik-batch --help\n";
  const std::string f = dir.Path();
  // Numbers are refused in two ways. Text that is no positive number (2e5x, -235, 0, inf, nan) is
  // quoted back as such; one that is well formed but outside a double's range, 1e999 or 1e-99999,
  // is called out of range, so a tiny value is not silently read as 0.
  const Case cases[] = {
      {{f}, needs},
      {{f, "--strength", "235"}, needs},
      {{f, "--strength", "2e5x", "--rule", "euler"},
       "fenrik-batch: F (--strength) needs a positive number, not \"2e5x\"\n"},
      {{f, "--strength", "-235", "--rule", "euler"},
       "fenrik-batch: F (--strength) needs a positive number, not \"-235\"\n"},
      {{f, "--strength", "235", "--rule", "euler", "--k", "inf"},
       "fenrik-batch: K (--k) needs a positive number, not \"inf\"\n"},
      {{f, "--strength", "1e999", "--rule", "euler"},
       "fenrik-batch: F (--strength) \"1e999\" is out of range (larger than a double holds)\n"},
      {{f, "--strength", "235", "--rule", "euler", "--k", "1e-99999"},
       "fenrik-batch: K (--k) \"1e-99999\" is out of range (too small for a double, yet not 0)\n"},
      {{f, "--strength", "235", "--rule", "euler", "--safety", "0"},
       "fenrik-batch: NU (--safety) needs a positive number, not \"0\"\n"},
      {{f, "--strength", "235", "--rule", "ec3-b", "--gamma-m0", "0"},
       "fenrik-batch: gamma-M0 (--gamma-m0) needs a positive number, not \"0\"\n"},
      {{f, "--strength", "235", "--rule", "ec3-b", "--gamma-m1", "nan"},
       "fenrik-batch: gamma-M1 (--gamma-m1) needs a positive number, not \"nan\"\n"},
      {{f, "--strength", "235", "--rule", "euler", "--max-slenderness-tension", "-1"},
       "fenrik-batch: The largest slenderness of a tie (--max-slenderness-tension) needs a "
       "positive number, not \"-1\"\n"},
      {{f, "--strength", "235", "--rule", "euler", "--max-slenderness"},
       "fenrik-batch: --max-slenderness needs a value; see fenrik-batch --help\n"},
      {{f, "--strength", "235", "--rule", "ec3"},
       "fenrik-batch: The rule (--rule) needs one of euler, ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d, "
       "aij, not \"ec3\"\n"},
      {{f, "--rule", "aij", "--rule", "aij", "--strength", "235"},
       "fenrik-batch: --rule is given twice\n"},
      // The factors belong to their rules.
      {{f, "--strength", "235", "--rule", "ec3-b", "--safety", "1.1", "--gamma-m1", "1.1"},
       "fenrik-batch: NU (--safety) cannot be given with gamma-M0 or gamma-M1: with an ec3 rule "
       "NU stands for both\n"},
      {{f, "--strength", "235", "--rule", "aij", "--safety", "1.5"},
       "fenrik-batch: NU (--safety) cannot be given with aij: its nu is the rule's own (choose "
       "the long or short term)\n"},
      {{f, "--strength", "235", "--rule", "euler", "--gamma-m0", "1.1"},
       "fenrik-batch: gamma-M0 (--gamma-m0) belongs to the ec3 rules, not to euler\n"},
      {{f, "--strength", "235", "--rule", "ec3-c", "--term", "short"},
       "fenrik-batch: The term (--term) belongs to aij, not to ec3-c\n"},
      {{f, "--strength", "235", "--rule", "aij", "--term", "permanent"},
       "fenrik-batch: The term (--term) needs long or short, not \"permanent\"\n"},
      // Groups, their K and LOUT, bounded by the report's three members.
      {{f, "--strength", "235", "--rule", "euler", "--group", "1-2:1:0"},
       "fenrik-batch: A group (--group) 1-2:1:0: the out-of-plane length LOUT (mm) after the "
       "second : needs a positive number\n"},
      {{f, "--strength", "235", "--rule", "euler", "--group", "1-2:-1"},
       "fenrik-batch: A group (--group) 1-2:-1: the effective length factor K after : needs a "
       "positive number\n"},
      {{f, "--strength", "235", "--rule", "euler", "--group", "2-4"},
       "fenrik-batch: A group (--group) 2-4: the model has no member 4 (it has 3)\n"},
      {{f, "--strength", "235", "--rule", "euler", "--group", "1,2", "--group", "2:2"},
       "fenrik-batch: A group (--group): member 2 is named in two groups\n"},
      {{f, "--strength", "235", "--rule", "euler", "--group", "1;2"},
       "fenrik-batch: A group (--group) needs members and ranges such as 1-6 or 7,9,11, "
       "optionally with :K and :LOUT, not \"1;2\"\n"},
      {{f, "--strength", "235", "--rule", "euler", "--force"},
       "fenrik-batch: check takes no option --force; see fenrik-batch --help\n"},
      {{dir.File("none"), "--strength", "235", "--rule", "euler"},
       "fenrik-batch: cannot read " + dir.File("none") +
           "/Truss.csv: No such file or directory.\n"},
  };
  // Usage faults and a report that cannot be opened share one exit status. The message is compared
  // whole, and nothing may appear on the normal output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome r = Command(Check, c.args);
    EXPECT_EQ(r.code, kUnreadableInput);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Looked at once after the loop, which is enough: nothing in between removes the file, so a
  // single case that wrote it would show.
  EXPECT_FALSE(std::filesystem::exists(dir.File("check.csv")));

  // A report whose results break off.
  const std::string report = ReadFile(dir.File("Truss.csv"));
  // Keeps 40 characters from the start of the marker, which is itself 15 long, so the text breaks
  // off 25 characters into what follows and then has a line that is no result.
  WriteFile(dir.File("Truss.csv"), report.substr(0, report.find("--- Results ---") + 40) + "x\r\n");
  const Outcome broken = Command(Check, {dir.Path(), "--strength", "235", "--rule", "euler"});
  EXPECT_EQ(broken.code, kUnreadableInput);
}

TEST(BatchCheck, AReportWithoutResultsFailsAndLeavesNoEarlierCheck) {
  TempDir dir;
  AnalyzeInto(kExamples + "/triangle.dat", dir.Path());
  // The triangle's slender struts fail: a check.csv that must not remain.
  ASSERT_EQ(Command(Check, {dir.Path(), "--strength", "235", "--rule", "euler"}).code, kFailed);
  ASSERT_EQ(Lines(ReadFile(dir.File("check.csv"))).size(), 4u);
  // Element 3 names node 9 of three: the analysis writes the echo alone.
  std::string model = ReadFile(kExamples + "/triangle.dat");
  // Both texts are 15 characters long, so the columns of the line stay where they were. If the
  // example no longer held the text, find would give npos and replace would throw.
  model.replace(model.find("    3    1   1."), 15, "    3    9   1.");
  WriteFile(dir.File("bad.dat"), model);
  std::ostringstream out, err;
  // The failed analysis goes into the same folder, where it takes the place of the good report
  // while the old check.csv is still there.
  EXPECT_EQ(Analyze(dir.File("bad.dat"), dir.Path(), out, err), kFailed);
  const Outcome r = Command(Check, {dir.Path(), "--strength", "235", "--rule", "euler"});
  // The report can be opened but has no results to check, which counts as a failure and not as
  // unreadable input.
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err, "fenrik-batch: cannot read " + dir.Path() +
                       "/Truss.csv: the last analysis did not complete.\n");
  // The header alone is left, so rows of the earlier design cannot be taken for a check of this
  // one.
  EXPECT_EQ(ReadFile(dir.File("check.csv")), std::string(kCheckHeader) + "\r\n");

  // Node 1 on a z roller only: the analysis finds the truss unstable and
  // writes forces of 0 that hold nothing; no member passes on them.
  model = ReadFile(kExamples + "/triangle.dat");
  model.replace(model.find(" 3 \r\n 1  1 \r\n"), 12, " 2 \r\n");
  WriteFile(dir.File("mechanism.dat"), model);
  // The good triangle is analysed and checked again to put rows back into check.csv. Without this
  // the header-only file from above would satisfy the last expectation whatever the check did.
  AnalyzeInto(kExamples + "/triangle.dat", dir.Path());
  ASSERT_EQ(Command(Check, {dir.Path(), "--strength", "235", "--rule", "euler"}).code, kFailed);
  std::ostringstream out2, err2;
  EXPECT_EQ(Analyze(dir.File("mechanism.dat"), dir.Path(), out2, err2), kFailed);
  // Forces of 0 would give ratios of 0 and a pass for the whole truss, so the check first compares
  // the member forces with the loads at the nodes.
  const Outcome unstable = Command(Check, {dir.Path(), "--strength", "235", "--rule", "euler"});
  EXPECT_EQ(unstable.code, kFailed);
  EXPECT_EQ(unstable.out, "");
  // Names the node and direction where the balance fails.
  EXPECT_EQ(unstable.err, "fenrik-batch: " + dir.Path() +
                              "/Truss.csv: the member forces do not balance the loads at node 3 "
                              "in z (the analysis found the truss unstable); no member is "
                              "checked.\n");
  EXPECT_EQ(ReadFile(dir.File("check.csv")), std::string(kCheckHeader) + "\r\n");
}

TEST(BatchCheckTexts, RatiosAndLines) {
  // Two decimals are the rule, with trailing zeros dropped. Where two would round to 1, more are
  // written until the text differs from 1: 0.9958 would read 1.00 and becomes 0.996, and 1.00002
  // needs five.
  EXPECT_EQ(RatioText(0.934), "0.93");
  EXPECT_EQ(RatioText(1.4), "1.4");
  EXPECT_EQ(RatioText(1), "1");
  EXPECT_EQ(RatioText(0.9958), "0.996");  // never 1 unless it is
  EXPECT_EQ(RatioText(1.00002), "1.00002");
  EXPECT_EQ(RatioText(INFINITY), "inf");
  // A summary filled by hand, without a model. An empty `failing` is what makes the line say that
  // the member passes.
  truss::design::CheckSummary one;
  one.memberCount = 1;
  one.largestRatio = 0.5;
  one.largestMember = 1;
  one.largestGoverns = truss::design::Governs::kTension;
  EXPECT_EQ(CheckLine(one), "The member passes; largest ratio 0.5 in member 1 (tension).");
  // The same summary turned into a failing one; largestMember keeps its 1. With one member the
  // wording is singular in both lines.
  one.failing = {1};
  one.largestRatio = INFINITY;
  one.largestGoverns = truss::design::Governs::kBuckling;
  EXPECT_EQ(CheckLine(one), "1 member fails: 1; largest ratio inf in member 1 (buckling).");
}

// The worked example: the Pratt bridge under its dead load, sized from the
// round tubes with their own weight.
TEST(BatchSize, SizesTheBridgeIntoFilesThatAgreeWithEachOther) {
  TempDir dir;
  const std::string out = dir.File("sized");
  // Three groups take the default K and the diagonals get 0.9. Members 11 and 12 are named in no
  // group.
  const Outcome r = Command(
      Size, {kExamples + "/bridge-dead-load.dat", out, "--sections", kRoundTubes, "--strength",
             "235", "--rule", "ec3-a", "--safety", "1.1", "--self-weight", "--group", "1-6",
             "--group", "7-10", "--group", "13-17", "--group", "18-21:0.9"});
  EXPECT_EQ(r.code, kDone) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  // Ends the test if the line is not there, since the number of analyses is cut out of it further
  // down.
  ASSERT_NE(r.out.find("Total mass of the members "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("All 21 members pass; largest ratio "), std::string::npos) << r.out;

  // sized.dat reads as a model whose rows carry sections of the table.
  truss::PanelTexts panel;
  ASSERT_TRUE(truss::ReadDataFile(out + "/sized.dat", panel));
  const truss::design::SectionTableRead table = truss::design::ReadSectionTable(kRoundTubes);
  const std::vector<std::string> rows = Lines(ReadFile(out + "/check.csv"));
  ASSERT_EQ(rows.size(), 22u);
  // Row 0 is the header and ElementAt counts from 1, so one j serves both files.
  for (int j = 1; j <= 21; ++j) {
    const std::vector<std::string> cells = Cells(rows[j]);
    // The area and second moment are read back from the text in sized.dat, so the lookup succeeds
    // only if the model was written exactly enough to be found in the table again.
    const auto section = table.table.Matching(std::stod(panel.ElementAt(j).area),
                                              std::stod(panel.ElementAt(j).secondMoment));
    // Has to hold before the index is used on the next line.
    ASSERT_TRUE(section) << "row " << j;
    EXPECT_EQ(cells[1], table.table.sections[*section].name);
    EXPECT_EQ(cells[13], "yes");
  }
  // A group shares its section; the diagonals' buckling length is 0.9 L.
  EXPECT_EQ(Cells(rows[1])[1], Cells(rows[6])[1]);
  EXPECT_EQ(Cells(rows[18])[1], Cells(rows[21])[1]);
  const std::vector<std::string> diagonal = Cells(rows[18]);
  // Slenderness is K L over the radius sqrt(I/A). With the example bridge's own section, A 2400
  // and I 4800000, the radius is 44.7 mm and a 3000 mm member has 67.1 at K 1, or 60.4 at 0.9.
  EXPECT_NEAR(
      std::stod(diagonal[9]),
      0.9 * std::stod(diagonal[4]) / std::sqrt(std::stod(diagonal[6]) / std::stod(diagonal[5])),
      1e-9);

  // The check of the folder with the same options writes what the sizing
  // wrote, byte for byte, the sections named from sections.csv; without the
  // groups the diagonals lose their own factor.
  const std::string sizedCheck = ReadFile(out + "/check.csv");
  // The sizing's options without --sections and --self-weight, which belong to sizing: a check
  // takes the forces from the report as they stand.
  const std::vector<std::string> same = {
      out,   "--strength", "235",  "--rule",  "ec3-a", "--safety", "1.1",      "--group",
      "1-6", "--group",    "7-10", "--group", "13-17", "--group",  "18-21:0.9"};
  ASSERT_EQ(Command(Check, same).code, kDone);
  EXPECT_EQ(ReadFile(out + "/check.csv"), sizedCheck);
  // Overwrites check.csv once more, now with K 1 throughout.
  ASSERT_EQ(Command(Check, {out, "--strength", "235", "--rule", "ec3-a", "--safety", "1.1"}).code,
            kDone);
  const std::vector<std::string> rechecked = Lines(ReadFile(out + "/check.csv"));
  // Members 1 to 17 had no K of their own, so leaving the groups out changes nothing in their
  // rows; row 18 is the first diagonal.
  for (int j = 1; j <= 17; ++j) EXPECT_EQ(rechecked[j], rows[j]) << "member " << j;
  EXPECT_NE(rechecked[18], rows[18]);

  // A row per analysis, the last the kept design's.
  const std::vector<std::string> history = Lines(ReadFile(out + "/sizing.csv"));
  EXPECT_EQ(history[0], "analysis,total mass (kg),largest ratio,members that fail,groups changed");
  // At least three analyses, so the loop below has rows to look at.
  EXPECT_GT(history.size(), 3u);
  EXPECT_EQ(Cells(history[1])[0], "1");
  EXPECT_EQ(Cells(history[1])[4], "");
  // The groups changed are listed by their members, never as a range that a
  // spreadsheet would take for a date.
  bool grouped = false;
  // Starts at 2 to pass over the header and the first analysis. A blank in the cell means that
  // several members are listed; `grouped` makes sure this happened at least once, or the test for
  // '-' would prove nothing about groups.
  for (std::size_t i = 2; i < history.size(); ++i) {
    const std::string changed = Cells(history[i])[4];
    EXPECT_EQ(changed.find('-'), std::string::npos) << changed;
    grouped = grouped || changed.find(' ') != std::string::npos;
  }
  EXPECT_TRUE(grouped);
  // " after " is 7 characters long, so the rest begins with the number. The header is not an
  // analysis: a history of 5 lines must read "4 analyses."
  const std::string analyses = r.out.substr(r.out.find(" after ") + 7);
  EXPECT_EQ(std::to_string(history.size() - 1) + " analyses.",
            analyses.substr(0, analyses.find('\n')));
  // The report of an analysis stands in the same folder, which is why check can be run on it
  // above.
  for (const char* name : {"Truss.csv", "Truss-1.tex", "Truss-2.tex"})
    EXPECT_TRUE(std::filesystem::exists(out + "/" + name)) << name;
}

// Buckling out of the plane: a table's I out of plane and a group's LOUT,
// recorded beside the design so that check reproduces the sizing's check.
TEST(BatchSize, OutOfPlaneBucklingIsSizedForAndCheckedAgain) {
  TempDir dir;
  // The round tubes, each as weak out of the plane as a quarter of its I.
  std::string table = "name,A (mm^2),I (mm^4),mass (kg/m),I out of plane (mm^4)\n";
  const truss::design::SectionTableRead tubes = truss::design::ReadSectionTable(kRoundTubes);
  ASSERT_TRUE(tubes);
  for (const truss::design::Section& s : tubes.table.sections)
    table += s.name + "," + truss::StrForm(s.area, truss::Trim::Yes) + "," +
             truss::StrForm(s.secondMoment, truss::Trim::Yes) + "," +
             truss::StrForm(s.massPerMetre, truss::Trim::Yes) + "," +
             truss::StrForm(s.secondMoment / 4, truss::Trim::Yes) + "\n";
  WriteFile(dir.File("weak.csv"), table);
  const std::string out = dir.File("sized");
  // Kept apart from the arguments that belong to size, so that the check further down gets the
  // very same list. In 7-10:1:6000 the 1 is K and 6000 is LOUT in mm.
  const std::vector<std::string> options = {
      "--strength", "235",     "--rule",      "ec3-c",   "--gamma-m1", "1.1",     "--group",
      "1-6",        "--group", "7-10:1:6000", "--group", "13-17",      "--group", "18-21:0.9"};
  std::vector<std::string> size = {kExamples + "/pratt-bridge.dat", out, "--sections",
                                   dir.File("weak.csv")};
  size.insert(size.end(), options.begin(), options.end());
  const Outcome r = Command(Size, size);
  ASSERT_EQ(r.code, kDone) << r.out << r.err;
  // Kept in memory because the checks below write the same file.
  const std::string sized = ReadFile(out + "/check.csv");
  const std::vector<std::string> rows = Lines(sized);
  // The top chord, compressed, buckles out of the plane over 6000 mm with a
  // quarter of I: twice the radius's slenderness.
  const std::vector<std::string> top = Cells(rows[8]);
  EXPECT_EQ(top[12], "buckling out of plane");
  EXPECT_EQ(top[15], "6000");
  EXPECT_NEAR(std::stod(top[16]), 6000 / std::sqrt(std::stod(top[6]) / 4 / std::stod(top[5])),
              1e-9);
  // Only gamma-m1 was given, and gamma-m0 is written with its default of 1.
  EXPECT_EQ(top[21], "gamma-m0 1; gamma-m1 1.1");
  const std::vector<std::string> record = Lines(ReadFile(out + "/sections.csv"));
  ASSERT_EQ(record.size(), 22u);
  EXPECT_EQ(record[0], "member,section,area (mm^2),second moment (mm^4),I out of plane (mm^4)");
  EXPECT_EQ(Cells(record[8])[1], top[1]);

  std::vector<std::string> check = {out};
  check.insert(check.end(), options.begin(), options.end());
  ASSERT_EQ(Command(Check, check).code, kDone);
  // Equal to the last byte, so the record gives the check the same numbers the sizing worked with.
  EXPECT_EQ(ReadFile(out + "/check.csv"), sized);
  // Without the record a check knows no section and takes I out of the plane.
  std::filesystem::remove(out + "/sections.csv");
  Command(Check, check);
  const std::vector<std::string> bare = Cells(Lines(ReadFile(out + "/check.csv"))[8]);
  EXPECT_EQ(bare[1], "");
  EXPECT_NEAR(std::stod(bare[16]), std::stod(top[16]) / 2, 1e-9);
}

TEST(BatchSize, NamesGroupsBeyondTheHeaviestSectionAndUsageErrors) {
  TempDir dir;
  const std::string model = kExamples + "/pratt-bridge.dat";
  // A strength of 3 N/mm^2 is too low even for the table's heaviest tube. The groups are given in
  // the order 7-10, 1-6, and both must be named.
  const Outcome weak =
      Command(Size, {model, dir.File("weak"), "--sections", kRoundTubes, "--strength", "3",
                     "--rule", "euler", "--group", "7-10", "--group", "1-6"});
  EXPECT_EQ(weak.code, kFailed);
  // The members are written out one by one, with the heaviest section that was tried and its
  // ratio.
  EXPECT_NE(weak.out.find("Members 1, 2, 3, 4, 5, 6 fail even with 267.4x6.6 (ratio "),
            std::string::npos)
      << weak.out;
  EXPECT_NE(weak.out.find("Members 7, 8, 9, 10 fail even with 267.4x6.6"), std::string::npos);
  // A sizing that fails still leaves its best attempt on disk, unlike the usage errors below.
  EXPECT_TRUE(std::filesystem::exists(dir.File("weak/sized.dat")));

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string out = dir.File("u");
  // A range and a list may overlap, as 1-6 and 6,7 do in member 6. The model passed as a table
  // shows that a wrong header is reported with its file and line.
  const Case cases[] = {
      {{model, out, "--strength", "235", "--rule", "euler"},
       "fenrik-batch: size needs MODEL.dat, OUTDIR, --sections TABLE.csv, --strength F and --rule "
       "R (euler, ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d, aij); see fenrik-batch --help\n"},
      {{model, out, "--sections", kRoundTubes, "--strength", "235", "--rule", "euler", "--group",
        "1-6", "--group", "6,7"},
       "fenrik-batch: A group (--group): member 6 is named in two groups\n"},
      {{model, out, "--sections", kRoundTubes, "--strength", "235", "--rule", "euler", "--group",
        "20-22"},
       "fenrik-batch: A group (--group) 20-22: the model has no member 22 (it has 21)\n"},
      {{model, out, "--sections", kRoundTubes, "--strength", "235", "--rule", "euler", "--group",
        "1;2"},
       "fenrik-batch: A group (--group) needs members and ranges such as 1-6 or 7,9,11, "
       "optionally with :K and :LOUT, not \"1;2\"\n"},
      {{model, out, "--sections", kRoundTubes, "--strength", "235", "--rule", "euler", "--group",
        "1-6:0"},
       "fenrik-batch: A group (--group) 1-6:0: the effective length factor K after : needs a "
       "positive number\n"},
      {{model, out, "--sections", model, "--strength", "235", "--rule", "euler"},
       "fenrik-batch: " + model +
           ", line 1: the header is not \"name,A (mm^2),I (mm^4),mass "
           "(kg/m)\".\n"},
      {{model, out, "--sections", kRoundTubes, "--sections", kRoundTubes, "--strength", "235",
        "--rule", "euler"},
       "fenrik-batch: --sections is given twice\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome r = Command(Size, c.args);
    EXPECT_EQ(r.code, kUnreadableInput);
    EXPECT_EQ(r.err, c.err);
  }
  // OUTDIR does not even exist after these cases, so the arguments and the table are checked
  // before anything is created.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(BatchSize, AnOutdirThatIsAFileIsNamed) {
  TempDir dir;
  WriteFile(dir.File("file"), "not a folder");
  const Outcome r = Command(Size, {kExamples + "/pratt-bridge.dat", dir.File("file"), "--sections",
                                   kRoundTubes, "--strength", "235", "--rule", "euler"});
  // The arguments are good and the writing fails, so this is kFailed and not kUnreadableInput.
  EXPECT_EQ(r.code, kFailed);
  EXPECT_EQ(r.err, "fenrik-batch: cannot write " + dir.File("file") + ": Not a directory.\n");
  EXPECT_EQ(r.out, "");
  // The file in the way keeps its contents.
  EXPECT_EQ(ReadFile(dir.File("file")), "not a folder");
}

TEST(BatchSize, ADesignThatComesBackIsSaid) {
  // A node held by three pinned bars, and sections whose masses do not
  // follow their areas: the sizing goes round in a cycle.
  TempDir dir;
  // Three bars meet at one free node, which has two equations of balance, so one bar is redundant.
  // The forces then depend on the areas: a change of section moves force from one bar to another,
  // and that can undo the choice just made.
  WriteFile(dir.File("bars.dat"),
            "Data (N mm)\r\n    4    3       200000\r\n      2500         0\r\n"
            "      2700      -700\r\n      3100      -300\r\n         0     -1300\r\n"
            "    1    2   1       100      1000\r\n    1    3   1       100      1000\r\n"
            "    1    4   1       100      1000\r\n 6 \r\n 2  1 \r\n 2  2 \r\n 3  1 \r\n"
            " 3  2 \r\n 4  1 \r\n 4  2 \r\n 2 \r\n 1  1 -160000 \r\n 1  2 -140000 \r\nend\r\n");
  // Mass and area rise in different orders: "wide" has nearly six times the area of "light" for
  // one kg/m more, while "stocky" is the heaviest with only 650 mm^2.
  WriteFile(dir.File("t.csv"),
            "name,A (mm^2),I (mm^4),mass (kg/m)\r\nlight,350,48000,6\r\nwide,2000,341000,7\r\n"
            "stocky,650,353000,10\r\n");
  const Outcome r = Command(Size, {dir.File("bars.dat"), dir.File("o"), "--sections",
                                   dir.File("t.csv"), "--strength", "235", "--rule", "ec3-c"});
  // Going round in a cycle is no failure as long as a design that passed was kept.
  EXPECT_EQ(r.code, kDone) << r.err;
  // The bars are 728, 671 and 2818 mm long. The mass fits "wide" in the first two and "stocky" in
  // the third: 7 x 0.728 + 7 x 0.671 + 10 x 2.818 = 37.97 kg.
  EXPECT_EQ(r.out,
            "The design came back after 3 analyses: the forces go round in a cycle. Kept the "
            "lightest design that passed.\n"
            "Total mass of the members 37.97 kg after 3 analyses.\n"
            "All 3 members pass; largest ratio 0.71 in member 3 (buckling).\n");
  // The header and the three analyses named in the message.
  EXPECT_EQ(Lines(ReadFile(dir.File("o/sizing.csv"))).size(), 4u);
}

TEST(BatchSize, SectionNamesThatSpreadsheetsTakeForFormulasAreText) {
  TempDir dir;
  // Names that begin with = or - are read as formulas by spreadsheets. The two sections are far
  // apart in size, so both of them end up in the design.
  WriteFile(dir.File("t.csv"),
            "name,A (mm^2),I (mm^4),mass (kg/m)\r\n=HUGE,1e6,1e12,7850\r\n-small,10,3.333,1\r\n");
  const Outcome r = Command(Size, {kExamples + "/triangle.dat", dir.File("o"), "--sections",
                                   dir.File("t.csv"), "--strength", "235", "--rule", "euler"});
  EXPECT_EQ(r.code, kDone) << r.out << r.err;
  const std::vector<std::string> rows = Lines(ReadFile(dir.File("o/check.csv")));
  ASSERT_EQ(rows.size(), 4u);
  // The apostrophe in front makes the cell text; the rest of the name is unchanged.
  EXPECT_EQ(Cells(rows[1])[1], "'-small");  // the tie
  EXPECT_EQ(Cells(rows[2])[1], "'=HUGE");   // a strut too slender in the small one
}

// The model's loads, read back in single precision.
std::vector<truss::GivenForce> LoadsOf(const std::string& path) {
  // Returns a value, so it cannot use ASSERT_TRUE: a file that does not parse is reported here and
  // the caller goes on with whatever loads the result holds.
  const truss::ParseResult parsed =
      truss::ParseDataFileAt(path, truss::ElementRecord::WithSecondMoment, truss::ReadLimits());
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model.forces;
}

TEST(BatchSelfWeight, LoadsAndSupportSharesMakeTheTotalAndTheReactionsBalance) {
  TempDir dir;
  AnalyzeInto(kExamples + "/bridge-dead-load.dat", dir.File("first"));
  // The sized bridge: its members match the tubes, whose masses they take.
  ASSERT_EQ(Command(Size, {kExamples + "/bridge-dead-load.dat", dir.File("sized"), "--sections",
                           kRoundTubes, "--strength", "235", "--rule", "euler"})
                .code,
            kDone);
  for (const bool withTable : {true, false}) {
    SCOPED_TRACE(withTable ? "masses of the tubes" : "masses from the density");
    // A target of its own for each pass, since self-weight does not replace an existing file
    // without --force.
    const std::string target = dir.File(withTable ? "sw-table.dat" : "sw-density.dat");
    std::vector<std::string> args = {dir.File("sized/sized.dat"), target};
    if (withTable)
      args.insert(args.end(), {"--sections", kRoundTubes});
    else
      args.insert(args.end(), {"--density", "7.85e3"});
    const Outcome r = Command(SelfWeightLine, args);
    ASSERT_EQ(r.code, kDone) << r.err;

    const truss::ParseResult sized = truss::ParseDataFileAt(
        dir.File("sized/sized.dat"), truss::ElementRecord::WithSecondMoment, truss::ReadLimits());
    ASSERT_TRUE(sized);
    // Worked out from the model alone, as a figure that owes nothing to the command under test.
    double total = 0;  // by hand: g m L / 1000 over the members
    const truss::design::SectionTableRead table = truss::design::ReadSectionTable(kRoundTubes);
    for (const truss::Element& e : sized.model.elements) {
      // Elements name their nodes from 1, the vector counts from 0.
      const truss::NodeCoord& a = sized.model.nodes[e.left - 1];
      const truss::NodeCoord& b = sized.model.nodes[e.right - 1];
      // Mass per metre. From the density, mm^2 become m^2 by 1e-6: 2400 mm^2 of steel at 7850
      // kg/m^3 weigh 18.84 kg/m.
      const double mass =
          withTable
              ? table.table.sections[*table.table.Matching(e.area, e.secondMoment)].massPerMetre
              : 7850 * e.area * 1e-6;
      // Lengths are in mm, hence the 1000. At 18.84 kg/m a 3000 mm member weighs 9.80665 x 18.84 x
      // 3 = 554.3 N.
      total += 9.80665 * mass * std::hypot(a.x - b.x, a.z - b.z) / 1000;
    }
    double loads = 0;
    for (const truss::GivenForce& f : LoadsOf(target)) {
      // Weight acts in z alone, and its loads add up as positive values.
      EXPECT_EQ(f.direction, truss::kDirectionZ);
      loads += f.value;
    }
    // The shares printed for the supports at nodes 1 and 7.
    double shares = 0;
    // The command prints the total on its first line and then one line per support.
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Total weight of the members ", 0), 0u) << line;
    // The words before the number are 28 characters long; stod stops at whatever follows it.
    EXPECT_NEAR(std::stod(line.substr(28)), total, 1e-5 * total);
    int supports = 0;
    while (std::getline(lines, line)) {
      ASSERT_EQ(line.rfind("Straight into the support at node ", 0), 0u) << line;
      // The share stands after the colon; the node's number comes before it.
      shares += std::stod(line.substr(line.find(": ") + 2));
      ++supports;
    }
    EXPECT_EQ(supports, 2);
    // The part of a member's weight that falls on a node fixed in z is printed and not written as
    // a load, so only the file and the printed shares together make the whole.
    EXPECT_NEAR(loads + shares, total, 1e-6 * total);

    // Analysed alone, the case's z reactions at the supports carry its loads.
    std::ostringstream out, err;
    const std::string folder = dir.File(withTable ? "table" : "density");
    // A folder for each pass keeps the two reports apart.
    ASSERT_EQ(Analyze(target, folder, out, err), kDone) << out.str();
    const std::string report = ReadFile(folder + "/Truss.csv");
    const truss::ResultsReadResult read = truss::ParseResultsFile(report);
    ASSERT_TRUE(read);
    const std::optional<truss::runs::RunResults> results = truss::runs::RunResultsOf(read.data);
    // The results are optional and are followed as a pointer on the next line.
    ASSERT_TRUE(results);
    // The reactions oppose the loads, hence the sign. They balance `loads` and not `total`,
    // because the shares that go straight into the supports are not in the file.
    EXPECT_NEAR(results->ReactionSum(truss::kDirectionZ), -loads, 1e-6 * loads);
  }
}

TEST(BatchSelfWeight, ReplacesOnlyWithForceAndRefusesBadOptions) {
  TempDir dir;
  const std::string model = kExamples + "/triangle.dat";
  // Neither --density nor --sections is given: the command has a default and still succeeds.
  ASSERT_EQ(Command(SelfWeightLine, {model, dir.File("w.dat")}).code, kDone);
  const Outcome again = Command(SelfWeightLine, {model, dir.File("w.dat"), "--density", "1000"});
  // An existing target has an exit status of its own, apart from unreadable input.
  EXPECT_EQ(again.code, kTargetExists);
  EXPECT_EQ(
      Command(SelfWeightLine, {model, dir.File("w.dat"), "--density", "1000", "--force"}).code,
      kDone);
  // Three members of 10 mm^2 at 1000 kg/m^3 (0.01 kg/m), 1 m and two of
  // sqrt(0.5) m.
  double loads = 0;
  // The file now holds the weights of the forced run at 1000 kg/m^3, which the sum below confirms.
  for (const truss::GivenForce& f : LoadsOf(dir.File("w.dat"))) loads += f.value;
  // Nodes 1 and 2 are fixed in z: node 3 alone is loaded, with half of each
  // diagonal.
  EXPECT_NEAR(loads, 9.80665 * 0.01 * std::sqrt(0.5), 1e-7);

  // The output file is left out, which the option table refuses.
  EXPECT_EQ(Command(SelfWeightLine, {model}).code, kUnreadableInput);
  EXPECT_EQ(Command(SelfWeightLine, {model, dir.File("x.dat"), "--density", "-1"}).err,
            "fenrik-batch: --density needs a positive number, not \"-1\"\n");
  EXPECT_EQ(Command(SelfWeightLine, {dir.File("none.dat"), dir.File("x.dat")}).code,
            kUnreadableInput);
  // Neither the bad density nor the unreadable model left a target behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.dat")));
}

// A weight or mass past the largest double would make every load vanish and
// every member pass: it is refused, naming its member or section.
TEST(BatchDesignCommands, WeightsThatAreNoNumberAreRefused) {
  TempDir dir;
  const std::string triangle = kExamples + "/triangle.dat";
  const std::string pratt = kExamples + "/bridge-dead-load.dat";
  const std::string header = std::string(truss::design::kSectionTableHeader) + "\n";
  // The triangle's members are 1 m and 0.71 m long: at 5e304 kg/m their
  // mass is finite, member 1's weight (g x 5e304 x 1000 / 1000) is not.
  WriteFile(dir.File("heavy.csv"), header + "light,10,100,1\nheavy,9,100,5e304\n");
  // Here the mass itself is too large: the members are 2.41 m long together, and 2.41 x 1e308 is
  // past the largest double, about 1.8e308. It is refused without --self-weight.
  WriteFile(dir.File("huge.csv"), header + "light,10,100,1\nhuge,9,100,1e308\n");
  struct Case {
    // size and self-weight share one function type, so a single table can run both.
    CommandFn command;
    std::vector<std::string> args;
    std::string err;
  };
  // The message names the file that has to be changed and the place in it: the model and its
  // member for self-weight, the table and its section for size.
  const Case cases[] = {
      {SelfWeightLine,
       {triangle, dir.File("w.dat"), "--density", "1e308"},
       "fenrik-batch: " + triangle + ": member 1: its weight is not a finite number.\n"},
      {SelfWeightLine,
       {pratt, dir.File("w.dat"), "--sections", dir.File("big.csv")},
       "fenrik-batch: " + pratt + ": member 1: its weight is not a finite number.\n"},
      {Size,
       {triangle, dir.File("out"), "--sections", dir.File("heavy.csv"), "--strength", "235",
        "--rule", "euler", "--self-weight"},
       "fenrik-batch: " + dir.File("heavy.csv") +
           ": section heavy: its weight on member 1 is not a finite number.\n"},
      {Size,
       {triangle, dir.File("out"), "--sections", dir.File("huge.csv"), "--strength", "235",
        "--rule", "euler"},
       "fenrik-batch: " + dir.File("huge.csv") +
           ": section huge: the members' total mass in it is not a finite number.\n"},
  };
  // The chords' section as the bridge's file keeps it, at 1e308 kg/m.
  WriteFile(dir.File("big.csv"), header + "chord,2400,4800000,1e308\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome r = Command(c.command, c.args);
    EXPECT_EQ(r.code, kUnreadableInput);
    EXPECT_EQ(r.err, c.err);
  }
  // A weight that is refused leaves neither a model nor a folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("w.dat")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
  // Heavy but finite is sized as ever.
  EXPECT_NE(Command(Size, {triangle, dir.File("ok"), "--sections", dir.File("heavy.csv"),
                           "--strength", "235", "--rule", "euler"})
                .code,
            kUnreadableInput);
  EXPECT_TRUE(std::filesystem::exists(dir.File("ok/sized.dat")));
}

}  // namespace
}  // namespace fenrik::batch
