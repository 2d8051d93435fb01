// Tests of the report reader: every value, the printed numbers with their
// texts, the reactions, line ends, cut and malformed reports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "analysis/run_analysis.h"
#include "model/number_forms.h"
#include "results/results_data.h"
#include "support/report_values.h"
#include "support/temp_dir.h"

namespace truss {

void PrintTo(const ReportFault& fault, std::ostream* out) {
  *out << (fault.kind == ReportFaultKind::kNone ? "no fault" : ReportFaultReason(fault));
}

namespace {

using testing::ReadFile;
using testing::ReportLines;
using testing::TempDir;
using testing::WriteFile;

std::string TriangleReport() { return ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"); }

// The report with its 1-based line n replaced.
std::string WithLine(int n, const std::string& text) {
  std::vector<std::string> lines = ReportLines(TriangleReport());
  lines.at(n - 1) = text;
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

ReportFault Layout(std::size_t line) { return ReportLineFault(ReportFaultKind::kLayout, line); }
const ReportFault kIncomplete = ReportLineFault(ReportFaultKind::kIncomplete, 0);

TEST(ReadResultsFile, ReadsEveryValueOfTheTriangleReport) {
  const ResultsReadResult r = ParseResultsFile(TriangleReport());
  ASSERT_TRUE(r) << ReportFaultReason(r.fault);
  const ResultsData& d = r.data;
  EXPECT_EQ(d.nodeCount, 3);
  EXPECT_EQ(d.elementCount, 3);
  EXPECT_EQ(d.reportE0, 200000);
  ASSERT_EQ(d.nodes.size(), 3u);
  EXPECT_EQ(d.nodes[1].x, 1000);
  EXPECT_EQ(d.nodes[2].x, 500);
  EXPECT_EQ(d.nodes[2].z, -500);
  ASSERT_EQ(d.elements.size(), 3u);
  EXPECT_EQ(d.elements[1].left, 2);
  EXPECT_EQ(d.elements[1].right, 3);
  EXPECT_EQ(d.elements[2].left, 3);
  EXPECT_EQ(d.elements[2].right, 1);
  EXPECT_EQ(d.elements[0].area, 10);
  EXPECT_EQ(d.elements[0].secondMoment, 3.333);
  EXPECT_EQ(d.elements[0].youngRatio, 1);
  ASSERT_EQ(d.fixed.size(), 3u);
  EXPECT_EQ(d.fixed[0].node, 1);
  EXPECT_EQ(d.fixed[0].direction, kDirectionX);
  EXPECT_EQ(d.fixed[1].direction, kDirectionZ);
  EXPECT_EQ(d.fixed[2].node, 2);
  ASSERT_EQ(d.forces.size(), 1u);
  EXPECT_EQ(d.forces[0].node, 3);
  EXPECT_EQ(d.forces[0].direction, kDirectionZ);
  EXPECT_EQ(d.forces[0].value, 1000.0f);
  ASSERT_EQ(d.displacements.size(), 3u);
  // Displacements are kept in single precision, member results in double.
  EXPECT_EQ(d.displacements[1].ux, static_cast<float>(.249999999999999));
  EXPECT_EQ(d.displacements[2].ux, static_cast<float>(.125000011602551));
  EXPECT_EQ(d.displacements[2].uz, static_cast<float>(.478553390593273));
  ASSERT_EQ(d.members.size(), 3u);
  EXPECT_EQ(d.members[0].axialForce, 499.999999999998);
  EXPECT_EQ(d.members[1].axialForce, -707.106748369575);
  EXPECT_EQ(d.members[2].memberStress, -70.7106814003519);
}

TEST(ReadResultsFile, KeepsEachPrintedNumbersDoubleAndText) {
  const ResultsReadResult r = ParseResultsFile(TriangleReport());
  ASSERT_TRUE(r) << ReportFaultReason(r.fault);
  const ResultsData& d = r.data;
  const PrintedResults& p = d.printed;
  EXPECT_EQ(d.Text(p.e0), "200000");
  ASSERT_EQ(p.loads.size(), 1u);
  EXPECT_EQ(d.Text(p.loads[0]), "1000");
  ASSERT_EQ(p.displacements.size(), 3u);
  EXPECT_EQ(p.displacements[2].x.value, .125000011602551);  // not its single
  EXPECT_EQ(d.Text(p.displacements[2].x), ".125000011602551");
  EXPECT_EQ(d.Text(p.displacements[2].z), ".478553390593273");
  ASSERT_EQ(p.members.size(), 3u);
  EXPECT_EQ(d.Text(p.members[1].force), "-707.106748369575");
  EXPECT_EQ(p.members[1].stress.value, d.members[1].memberStress);
  ASSERT_EQ(p.reactions.size(), 3u);
  EXPECT_EQ(p.reactions[0].x.value, 1.13686837721616E-13);
  EXPECT_EQ(d.Text(p.reactions[0].x), "1.13686837721616E-13");
  EXPECT_EQ(p.reactions[1].z.value, -499.999953589793);
  EXPECT_EQ(d.reactionsFault.kind, ReportFaultKind::kNone);
  // A copy keeps its texts.
  const ResultsData copy = d;
  EXPECT_EQ(copy.Text(copy.printed.members[1].force), "-707.106748369575");
}

// A subnormal force or stress, as the report writes it, reads back as its
// text's value: exactly the value written when 15 digits hold it.
TEST(ReadResultsFile, SubnormalNumbersReadBackInTheReportsForm) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    double value;
    bool exact;  // 15 significant digits hold it
  } cases[] = {
      {tiny, true},
      {-7 * tiny, true},
      {std::ldexp(1.0, -1050), true},
      {-std::ldexp(3.0, -1040), true},
      {std::numeric_limits<double>::min() - tiny, false},  // the largest subnormal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StrForm(c.value));
    const ResultsReadResult r =
        ParseResultsFile(WithLine(35, " 1 , " + PrintForm(c.value) + ", " + PrintForm(-c.value)));
    ASSERT_TRUE(r) << ReportFaultReason(r.fault);
    const double written = std::strtod(StrForm(c.value).c_str(), nullptr);
    EXPECT_EQ(r.data.members[0].axialForce, written);
    EXPECT_EQ(r.data.members[0].memberStress, -written);
    EXPECT_EQ(r.data.printed.members[0].force.value, written);
    if (c.exact) {
      EXPECT_EQ(written, c.value);
    }
    EXPECT_EQ(r.data.Text(r.data.printed.members[0].force), StrForm(c.value, Trim::Yes));
  }
}

// The views draw a report cut within its reactions; what needs them (the
// analysis report, a study's sums) is refused for the line that is wrong.
TEST(ReadResultsFile, ReactionsAreNeededOnlyWhereAsked) {
  const std::string report = TriangleReport();
  const std::size_t reactions = report.find("Reaction (or Applied)");
  ASSERT_NE(reactions, std::string::npos);
  const struct {
    std::string text;
    ReportFaultKind kind;
    std::size_t line;
  } cases[] = {
      {report.substr(0, reactions), ReportFaultKind::kEndsEarly, 39},
      {report.substr(0, report.rfind(" 3 ,")), ReportFaultKind::kEndsEarly, 43},
      {report.substr(0, reactions) + "Reactions:\r\n" +
           report.substr(report.find("\r\n", reactions) + 2),
       ReportFaultKind::kLayout, 39},
      {report.substr(0, report.rfind(" 3 ,")) + " 3 , x\r\n", ReportFaultKind::kLayout, 43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ResultsReadResult views = ParseResultsFile(c.text);
    ASSERT_TRUE(views);
    EXPECT_TRUE(views.data.printed.reactions.empty());
    EXPECT_EQ(views.data.reactionsFault, ReportLineFault(c.kind, c.line));
    const ResultsReadResult required = ParseResultsFile(c.text, Reactions::kRequired);
    EXPECT_FALSE(required);
    EXPECT_EQ(required.fault, ReportLineFault(c.kind, c.line));
  }
  // What the views refuse is refused for its reason.
  EXPECT_EQ(ParseResultsFile(report.substr(0, report.find("--- Results")), Reactions::kRequired)
                .fault.kind,
            ReportFaultKind::kIncomplete);
}

TEST(ReadResultsFile, PositionsDecideAndOnlyAnXMakesAnXRecord) {
  std::string report = WithLine(11, "Node #, 7 , x=, 1000 , z=, 0 ");
  ASSERT_TRUE(ParseResultsFile(report));
  // Node numbers on the lines are ignored; a line that does not begin with
  // "x" is a z record, blanks before the letter aside.
  report = WithLine(19, "  x-component at node #, 2 ");
  report.replace(report.find("z-component at node #, 1 "), 25, "X-component at node #, 1 ");
  report.replace(report.find("z-component at node #, 3  (value"), 1, "y");
  const ResultsReadResult r = ParseResultsFile(report);
  ASSERT_TRUE(r) << ReportFaultReason(r.fault);
  EXPECT_EQ(r.data.fixed[0].node, 2);
  EXPECT_EQ(r.data.fixed[0].direction, kDirectionX);
  EXPECT_EQ(r.data.fixed[1].direction, kDirectionZ);
  EXPECT_EQ(r.data.forces[0].direction, kDirectionZ);
  EXPECT_EQ(r.data.forces[0].node, 3);
}

TEST(ReadResultsFile, EveryKindOfLineEndReadsTheSame) {
  const std::vector<std::string> lines = ReportLines(TriangleReport());
  const ResultsData crlf = ParseResultsFile(TriangleReport()).data;
  // LF alone, CR alone, and the three mixed (a CR never just before an empty
  // line's LF, which together make one CR LF).
  for (const std::vector<std::string>& ends :
       {std::vector<std::string>{"\n"}, {"\r"}, {"\r\n", "\n", "\r\n", "\r"}}) {
    std::string report;
    for (std::size_t i = 0; i < lines.size(); ++i) report += lines[i] + ends[i % ends.size()];
    SCOPED_TRACE(::testing::PrintToString(ends));
    const ResultsReadResult r = ParseResultsFile(report);
    ASSERT_TRUE(r) << ReportFaultReason(r.fault);
    EXPECT_EQ(r.data.members[2].memberStress, crlf.members[2].memberStress);
    EXPECT_EQ(r.data.displacements[2].uz, crlf.displacements[2].uz);
    EXPECT_EQ(r.data.forces[0].node, crlf.forces[0].node);
  }
}

TEST(ReadResultsFile, AFieldHoldsANumberOnlyInTheReportsForm) {
  const struct {
    std::string field;
    double e0;  // 0: the line breaks the layout
  } cases[] = {
      {"1.5D2", 150}, {"+5", 5},   {".5E1", 5}, {"5.", 5},    {"7  (value=", 7},
      {"1e", 0},      {"1e5e", 0}, {"-", 0},    {"1.5.3", 0}, {"2x", 0},
      {"1 e5", 1},    {"", 0},     {"\t3", 3},  {"3e-0", 3},  {"300e-2", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const ResultsReadResult r = ParseResultsFile(WithLine(8, "Young-s modulus =, " + c.field));
    if (c.e0 == 0) {
      EXPECT_EQ(r.fault, Layout(8));
    } else {
      ASSERT_TRUE(r) << ReportFaultReason(r.fault);
      EXPECT_EQ(r.data.reportE0, c.e0);
    }
  }
}

// A report that does not read is one of an analysis that did not complete
// unless it has the results line, blanks around it aside.
TEST(ReadResultsFile, TheResultsLineTellsAnIncompleteAnalysisFromABrokenReport) {
  const std::string broken = WithLine(9, "stray");
  EXPECT_EQ(ParseResultsFile(broken).fault, Layout(9));
  const std::string results = "--- Results ---";
  const struct {
    std::string line;
    ReportFault fault;
  } cases[] = {
      {" \t--- Results --- ", Layout(9)},
      {"--- Results ---x", kIncomplete},
      {"x--- Results ---", kIncomplete},
      {"--- Results --", kIncomplete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string report = broken;
    report.replace(report.find(results), results.size(), c.line);
    EXPECT_EQ(ParseResultsFile(report).fault, c.fault);
  }
  // The results line last, without its line end.
  std::string cut = broken.substr(0, broken.find(results) + results.size());
  EXPECT_EQ(ParseResultsFile(cut).fault, Layout(9));
}

TEST(ReadResultsFile, AMissingOrUnreadableReport) {
  TempDir dir;
  EXPECT_EQ(ReadResultsFile(dir.File("Truss.csv")).fault.kind, ReportFaultKind::kNoReport);
  ::mkdir(dir.File("Truss.csv").c_str(), 0755);
  const ResultsReadResult folder = ReadResultsFile(dir.File("Truss.csv"));
  EXPECT_EQ(folder.fault, (ReportFault{ReportFaultKind::kFile, 0, SystemFailure(EISDIR)}));
}

// Each program names the report once, as it was given: the command lines the
// path, the status line the file's name and the window's own news of the
// analysis in their own words.
TEST(ReadResultsFile, EachFaultIsSaidInOneForm) {
  const struct {
    ReportFault fault;
    std::string text;  // after "fenrik-batch: "
    std::string line;  // the status line
  } cases[] = {
      {{ReportFaultKind::kNoReport, 0, {}},
       "cannot read out/Truss.csv: No such file or directory.",
       kMsgNoAnalysis},
      {kIncomplete, "cannot read out/Truss.csv: the last analysis did not complete.",
       kMsgAnalysisIncomplete},
      {ReportLineFault(ReportFaultKind::kEndsEarly, 39),
       "cannot read out/Truss.csv: the file ends early (line 39).",
       "Cannot read Truss.csv: the file ends early (line 39)."},
      {Layout(30), "cannot read out/Truss.csv: the file does not follow its layout (line 30).",
       "Cannot read Truss.csv: the file does not follow its layout (line 30)."},
      {{ReportFaultKind::kFile, 0, SystemFailure(EACCES)},
       "cannot read out/Truss.csv: Permission denied.",
       "Cannot read Truss.csv: Permission denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReportFaultText(c.fault, "out/Truss.csv"), c.text);
    EXPECT_EQ(ReportFaultLine(c.fault, "Truss.csv"), c.line);
  }
}

TEST(ReadResultsFile, AReportCutAfterAnyLine) {
  const std::vector<std::string> lines = ReportLines(TriangleReport());
  ASSERT_EQ(lines.size(), 43u);
  constexpr std::size_t kResultsLine = 26, kLastNeeded = 37;  // the reactions are not needed
  ASSERT_EQ(lines[kResultsLine - 1], "--- Results ---");
  std::string cut;
  for (std::size_t kept = 0; kept <= lines.size(); ++kept) {
    SCOPED_TRACE(kept);
    const ResultsReadResult r = ParseResultsFile(cut);
    if (kept < kResultsLine)
      EXPECT_EQ(r.fault, kIncomplete);
    else if (kept < kLastNeeded)
      EXPECT_EQ(r.fault, ReportLineFault(ReportFaultKind::kEndsEarly, kept + 1));
    else
      EXPECT_TRUE(r) << ReportFaultReason(r.fault);
    EXPECT_EQ(r.ok, r.fault.kind == ReportFaultKind::kNone);
    if (kept < lines.size()) cut += lines[kept] + "\r\n";
  }
}

TEST(ReadResultsFile, AFailedModelCheckLeavesOnlyTheEcho) {
  TempDir dir;
  WriteFile(dir.File("model.dat"),
            "Data (N mm)\r\n 2 1 200000\r\n 0 0\r\n 1000 0\r\n 1 9 1 10 1\r\n 0\r\n 0\r\n");
  RecordingStatusLine status;
  static_cast<void>(RunAnalysis(dir.File("model.dat"), dir.File("Truss.csv"), status));
  ASSERT_EQ(status.Text(), "Element 1: node 9 does not exist.");
  EXPECT_EQ(ReadResultsFile(dir.File("Truss.csv")).fault, kIncomplete);
}

TEST(ReadResultsFile, LayoutErrorsNameTheLine) {
  const struct {
    int line;
    std::string text;
  } cases[] = {
      {7, "# of nodes =, 28 , , # of elements =, 3 "},
      {7, "# of nodes =,-1 , , # of elements =, 3 "},
      {7, "# of nodes =, 3 , , # of elements =, 52 "},
      {7, "# of nodes =, 3 "},
      {8, "Young-s modulus =, "},
      {9, "stray"},
      {10, "Node #, 1 , x=, 0 , z=, "},
      {10, "Node #, 1 , x=, 1E+999 , z=, 0 "},
      {10, "Node #, 1 , x=, 0abc , z=, 0 "},
      {12, "Node #, 3 , x=, 500 , z=, nan "},
      {14,
       "Elmt no., 1 , [, 1 , -, 4 , ] : Area =, 10 , SecMInertia =, 3.333 , Rigidity-Ratio =, 1 "},
      {14,
       "Elmt no., 1 , [, 0 , -, 2 , ] : Area =, 10 , SecMInertia =, 3.333 , Rigidity-Ratio =, 1 "},
      {14, "Elmt no., 1 , [, 1 , -, 2 , ] : Area =, 10 , SecMInertia =, 3.333 "},
      {18, "# of fixed disp. =, 28 "},
      {19, "x-component at node #, 0 "},
      {21, "z-component at node #, 4 "},
      {23, "# of given forces =,-1 "},
      {24, "z-component at node #, 3  (value=, 1E+39 , )"},
      {24, "z-component at node #, 3  (value=, , )"},
      {27, "Displacement:"},
      {30, " 2 ,  .249999999999999 ,  1E+39 "},
      {33, "Tension"},
      {36, " 2 , -707.106748369575 , -1E+400 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ResultsReadResult r = ParseResultsFile(WithLine(c.line, c.text));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.fault, Layout(c.line));
  }
}

TEST(ReadResultsFile, ACountThatDoesNotMatchItsSectionBreaksTheLayout) {
  // Two nodes announced, three node lines: the third stands where the blank
  // line belongs.
  EXPECT_EQ(ParseResultsFile(WithLine(7, "# of nodes =, 2 , , # of elements =, 1 ")).fault,
            Layout(12));
  // Four supports announced, three written: the blank line is read as one.
  EXPECT_EQ(ParseResultsFile(WithLine(18, "# of fixed disp. =, 4 ")).fault, Layout(22));
}

}  // namespace
}  // namespace truss
