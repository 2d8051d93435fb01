// The report's numbers and content: rounding to five significant digits on
// the exact double, the zero rule, the reader of the report's doubles and
// reactions, and what the tables hold for the triangle.
#include "results_view/report_content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "analysis/run_analysis.h"
#include "model/status_line.h"
#include "model/whole_file.h"
#include "results_view/latex_picture.h"
#include "results_view/report_latex.h"
#include "results_view/report_numbers.h"
#include "results_view/report_plots.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss::testing {
namespace {

TEST(ReportNumber, RoundsToFiveSignificantDigits) {
  const struct {
    double value, largest;
    const char* text;
  } cases[] = {
      {6672.29999999999, 0, "6672.3"},
      {499.999999999998, 0, "500"},
      {-707.106748369575, 0, "-707.11"},
      {.478553390593273, 0, "0.47855"},
      {.249999999999999, 0, "0.25"},
      {156999.9982163, 0, "157000"},
      // Never rounded left of the decimal point: five loads of 47625 N sum
      // to 238125 N, and a force of 269874.6 N reads 269875.
      {238125, 0, "238125"},
      {269874.6, 0, "269875"},
      {-269874.6, 0, "-269875"},
      {99999.6, 0, "100000"},  // rounds up into the next decade
      {99999.4, 0, "99999"},
      {12345.6, 0, "12346"},
      {119062.5, 0, "119062"},  // a half to the even unit
      {1234567890, 0, "1234567890"},
      {2.5e21, 0, "2.5e+21"},  // beyond a double's units
      {0.0123456, 0, "0.012346"},
      {0.000123456, 0, "0.00012346"},
      {0.0000123456, 0, "1.2346e-05"},
      {-2.5e-300, 0, "-2.5e-300"},
      // Exact halves go to the even digit; a value just above one goes up.
      {10.0625, 0, "10.062"},
      {10.1875, 0, "10.188"},
      {-10.0625, 0, "-10.062"},
      {std::nextafter(10.0625, 11.0), 0, "10.063"},
      // The double of 2.00005 lies a little below its text, that of 1.00005
      // a little above.
      {2.00005, 0, "2"},
      {1.00005, 0, "1.0001"},
      // Zero, and what lies below 1e-9 of its column's largest.
      {0.0, 1000, "0"},
      {-0.0, 1000, "0"},
      {-0.0, 0.0, "0"},  // a column of zeros, negative ones among them
      {1.2345e-9, 0, "1.2345e-09"},
      {-1.2345e-9, 1.2345e-9, "-1.2345e-09"},
      {-1.45519152283669E-11, 6672.3, "0"},
      {1.13686837721616E-13, 500, "0"},
      {-1e-6, 500, "-1e-06"},
      {-4.9e-7, 500, "0"},
      {-5.1e-7, 500, "-5.1e-07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportNumber(c.value, c.largest), c.text) << c.value << " of " << c.largest;
}

// A sum is that of the printed numbers, exactly: what a reader adding up the
// column finds.
TEST(ReportSum, AddsWhatIsPrinted) {
  using Cells = std::vector<std::string>;
  const struct {
    Cells cells;
    const char* sum;
  } cases[] = {
      {{"47625", "47625", "47625", "47625", "47625"}, "238125"},
      {{"-119062", "-119063"}, "-238125"},
      {{"500", "-707.11", ReportContent::kNone}, "-207.11"},
      {{"0.1", "0.2"}, "0.3"},  // no binary rest
      {{"-0.25", "0.25"}, "0"},
      {{"0.00012346", "1"}, "1.00012346"},
      {{}, "0"},
      {{"1.5e-05", "1"}, "1.000015"},
      {{"-2.5e-300", "1"}, "1"},  // beyond 128 bits: summed as doubles
  };
  for (const auto& c : cases) EXPECT_EQ(ReportSum(c.cells, 1), c.sum) << c.cells.size();
}

// A read that fails is recorded by EXPECT and the content is returned all the same, because
// gtest's ASSERT macros return without a value and so cannot stand in a function that returns a
// string.
std::string TriangleReport() {
  const WholeFile file = ReadWholeFile(FENRIK_FIXTURES_DIR "/triangle-report.csv");
  EXPECT_TRUE(file);
  return file.content;
}

ResultsData Read(const std::string& report) {
  ResultsReadResult read = ParseResultsFile(report, Reactions::kRequired);
  EXPECT_TRUE(read) << ReportFaultReason(read.fault);
  return std::move(read.data);
}

ReportContent Content(const std::string& report, ReportLanguage language) {
  ReportMeta meta{"triangle.dat", "Fenrik", "0.1", language, 200000};
  return MakeReportContent(Read(report), meta);
}

TEST(ReportContent, TablesOfTheTriangle) {
  const ReportContent c = Content(TriangleReport(), ReportLanguage::English);
  using Rows = std::vector<std::vector<std::string>>;
  // Stands in a cell that has no value to give, as opposed to a value of zero: node 1's x reaction
  // is "0" because the node is held in x, node 2's is this text because it is free there.
  const std::string none = ReportContent::kNone;
  EXPECT_EQ(c.nodes.rows, (Rows{{"1", "0", "0", "fixed", "fixed", none, none},
                                {"2", "1000", "0", "free", "fixed", none, none},
                                {"3", "500", "-500", "free", "free", none, "1000"}}));
  // The lengths are worked out from the coordinates: member 2 runs from (1000, 0) to (500, -500),
  // so sqrt(500^2 + 500^2) = 707.107 prints as 707.11.
  EXPECT_EQ(c.members.rows, (Rows{{"1", "1", "2", "1000", "10", "3.333", "1"},
                                  {"2", "2", "3", "707.11", "10", "3.333", "1"},
                                  {"3", "3", "1", "707.11", "10", "3.333", "1"}}));
  // The last column is the resultant of the two before it, taken from the unrounded values: for
  // node 3 sqrt(0.125^2 + 0.47855^2) = 0.49461.
  EXPECT_EQ(c.displacements.rows, (Rows{{"1", "0", "0", "0"},
                                        {"2", "0.25", "0", "0.25"},
                                        {"3", "0.125", "0.47855", "0.49461"}}));
  // Slender members under compression buckle with the E0 given.
  EXPECT_EQ(c.forces.rows, (Rows{{"1", "500", "50", ""},
                                 {"2", "-707.11", "-70.711", "(*)"},
                                 {"3", "-707.11", "-70.711", "(*)"}}));
  EXPECT_NE(c.forces.note.find("E0 = 200000 N/mm^2"), std::string::npos);
  // Node 3's load is applied, not a reaction; node 2 is free in x.
  EXPECT_EQ(c.reactions.rows, (Rows{{"1", "0", "-500"}, {"2", none, "-500"}}));
  // The reactions at nodes 1 and 2 are close to -500 each and sum to -1000 against the load of
  // 1000. Node 1's x reaction of 1.13686837721616E-13 is numerical residue and prints as 0 in the
  // sum as well.
  EXPECT_EQ(c.equilibrium,
            "Sum of the loads: x 0 N, z 1000 N. Sum of the reactions: x 0 N, z -1000 N.");
  EXPECT_EQ(c.nodes.headings.size(), c.nodes.rows[0].size());
  // The facts are found by position: the model's name is the first and E0 the fourth. The LaTeX
  // test below replaces facts[0] on the same understanding, so a new fact placed ahead of these
  // breaks both tests.
  EXPECT_EQ(c.facts[0], (std::pair<std::string, std::string>{"Model", "triangle.dat"}));
  EXPECT_EQ(c.facts[3].second, "200000 N/mm^2");
}

// Two load records in z on one node are one load of their sum in the
// nodes' table, and in the sum of the loads.
TEST(ReportContent, TwoLoadsOnOneNodeShowTheirSum) {
  TempDir dir;
  WriteFile(dir.File("two.dat"),
            "Data (N mm)\r\n    3    3       200000\r\n"
            "         0         0\r\n      1000         0\r\n       500      -500\r\n"
            "    1    2   1.       10.     3.333\r\n    2    3   1.       10.     3.333\r\n"
            "    3    1   1.       10.     3.333\r\n"
            " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n"
            " 3 \r\n 3  2  600 \r\n 3  1  50 \r\n 3  2  400 \r\n"
            "end\r\n");
  RecordingStatusLine status;
  const AnalysisOutcome outcome = RunAnalysis(dir.File("two.dat"), dir.File("Truss.csv"), status);
  ASSERT_TRUE(outcome.report) << status.Text();
  const ReportContent c = Content(*outcome.report, ReportLanguage::English);
  ASSERT_EQ(c.nodes.rows.size(), 3u);
  EXPECT_EQ(c.nodes.rows[2][5], "50");
  EXPECT_EQ(c.nodes.rows[2][6], "1000");
  EXPECT_NE(c.equilibrium.find("Sum of the loads: x 50 N, z 1000 N."), std::string::npos)
      << c.equilibrium;
}

TEST(ReportContent, BucklingFollowsTheE0Given) {
  ReportMeta meta{"t", "Fenrik", "0.1", ReportLanguage::English, 2e9};
  const ReportContent c = MakeReportContent(Read(TriangleReport()), meta);
  for (const auto& row : c.forces.rows) EXPECT_EQ(row[3], "");
  EXPECT_NE(c.forces.note.find("E0 = 2000000000 N/mm^2"), std::string::npos);
}

// The mark is the unsafe case: the compression beyond the Euler stress.
TEST(ReportContent, BucklingNoteSaysTheMarkIsTheUnsafeCase) {
  EXPECT_EQ(Content(TriangleReport(), ReportLanguage::English).forces.note,
            "(*): the magnitude of the compressive stress exceeds the member's Euler buckling "
            "stress (E0 = 200000 N/mm^2).");
  EXPECT_EQ(Content(TriangleReport(), ReportLanguage::Japanese).forces.note,
            "(*)：圧縮応力度の絶対値がオイラー座屈応力度を超える部材（E0 = 200000 N/mm²）");
}

TEST(ReportContent, SpeaksJapanese) {
  const ReportContent ja = Content(TriangleReport(), ReportLanguage::Japanese);
  EXPECT_EQ(ja.title, "トラス解析報告書");
  EXPECT_EQ(ja.nodes.rows[0][3], "固定");
  EXPECT_EQ(ja.equilibrium, "荷重の合計：x 0 N、z 1000 N　反力の合計：x 0 N、z -1000 N");
  // The numbers are those of the English report.
  const ReportContent en = Content(TriangleReport(), ReportLanguage::English);
  EXPECT_EQ(ja.displacements.rows, en.displacements.rows);
}

// The stress legend starts with the highest band. Each band is (70.711 - 50) / 3 = 6.904 wide, so
// the first begins at 70.711 - 6.904 = 63.807 and the last ends at 50 + 6.904 = 56.904.
TEST(ReportContent, LegendsGiveTheBandsScaleAndFactor) {
  const ReportContent c = Content(TriangleReport(), ReportLanguage::English);
  // The model, then the three views.
  ASSERT_EQ(c.views.size(), 4u);
  EXPECT_EQ(c.views[0].view, ReportFigure::kModelFigure);
  // |stress| from 50 to 70.711 in three bands.
  EXPECT_EQ(c.views[1].legend[0].text, "63.807 to 70.711 N/mm^2");
  EXPECT_EQ(c.views[1].legend[2].text, "50 to 56.904 N/mm^2");
  EXPECT_EQ(c.views[2].legend[2].text, "the longest bar is the largest force, 707.11 N");
  EXPECT_NE(c.views[3].legend[1].text.find("displacements times "), std::string::npos);
  // Content() sets no check, so there is neither a check table nor a fifth view.
  EXPECT_FALSE(c.check);
}

// A member check as the member check window gives it or check.csv reads
// back: a section name with a comma, "inf" for a member without a second
// moment.
std::vector<design::MemberCheck> TriangleCheck() {
  using design::Governs;
  std::vector<design::MemberCheck> rows(3);
  rows[0] = {1,
             "",
             1,
             2,
             1000,
             10,
             3.333,
             499.999999999998,
             49.9999999999998,
             1732.1,
             235,
             .212765957446808,
             Governs::kTension,
             true};
  rows[1] = {2,
             "CHS 21.3, 2.6",
             2,
             3,
             707.1,
             10,
             3.333,
             -707.106748369575,
             -70.7106748369575,
             1224.7,
             1.31548,
             53.7531542213,
             Governs::kBuckling,
             false};
  rows[2] = {3,
             "",
             3,
             1,
             707.1,
             10,
             0,
             -707.106814003519,
             -70.7106814003519,
             HUGE_VAL,
             0,
             HUGE_VAL,
             Governs::kSlenderness,
             false};
  return rows;
}

TEST(ReportCheck, MakesTheChecksTableAndVerdict) {
  const std::vector<design::MemberCheck> check = TriangleCheck();
  ReportMeta meta{"t", "Fenrik", "0.1", ReportLanguage::English, 200000};
  meta.check = &check;
  const ReportContent c = MakeReportContent(Read(TriangleReport()), meta);
  ASSERT_TRUE(c.check);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(c.check->rows,
            (Rows{{"1", ReportContent::kNone, "1732.1", "235", "0.21277", "tension", "passes"},
                  {"2", "CHS 21.3, 2.6", "1224.7", "1.3155", "53.753", "buckling", "fails"},
                  {"3", ReportContent::kNone, "inf", "0", "inf", "slenderness", "fails"}}));
  EXPECT_EQ(c.checkVerdict, "2 of 3 members fail: 2, 3; the largest ratio is inf.");
  EXPECT_EQ(c.views.back().view, ReportFigure::kCheckFigure);
  EXPECT_NE(MakeReportLatex(c, "a", "b").document.find("CHS 21.3, 2.6 & 1224.7"),
            std::string::npos);
}

TEST(ReportDynamics, ModesAndFactorsMakeTheirSectionInBothForms) {
  const ResultsData data = Read(TriangleReport());
  ReportMeta meta{"t", "Fenrik", "0.1", ReportLanguage::English, 200000};
  const ReportContent none = MakeReportContent(data, meta);
  EXPECT_TRUE(none.dynamicsSection.empty());

  ReportDynamics dynamics;
  dynamics.modes = {{20.4812345, 1 / 20.4812345, 73.872, 25, {}}, {55.5, 1 / 55.5, 22.654, 50, {}}};
  dynamics.factors = std::vector<double>{1172.123456, 2000.5};
  meta.dynamics = &dynamics;
  const ReportContent c = MakeReportContent(data, meta);
  EXPECT_EQ(c.dynamicsSection, "Vibration and buckling");
  ASSERT_TRUE(c.modes);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(c.modes->rows, (Rows{{"1", "20.481", "0.048825", "73.872", "25"},
                                 {"2", "55.5", "0.018018", "22.654", "50"}}));
  ASSERT_TRUE(c.factors);
  EXPECT_EQ(c.factors->rows, (Rows{{"1", "1172.1"}, {"2", "2000.5"}}));
  EXPECT_EQ(c.factorLine.substr(0, 19), "alpha_cr = 1172.1: ");
  const std::string latex = MakeReportLatex(c, "a", "b").document;
  EXPECT_NE(latex.find("1 & 20.481 & 0.048825 & 73.872 & 25"), std::string::npos);
  EXPECT_NE(latex.find("alpha\\_cr = 1172.1"), std::string::npos);

  // A buckling.csv with no positive factor says so; modes alone make no
  // factor table.
  dynamics.modes.clear();
  dynamics.factors = std::vector<double>{};
  const ReportContent ties = MakeReportContent(data, meta);
  EXPECT_FALSE(ties.modes);
  EXPECT_FALSE(ties.factors);
  EXPECT_EQ(ties.factorLine,
            "No positive critical load factor: no compressed member softens the truss.");
  meta.language = ReportLanguage::Japanese;
  EXPECT_EQ(MakeReportContent(data, meta).dynamicsSection, "振動と座屈");
}

// The lowest modes' shapes and alpha_cr's are drawn, in the PDF over the
// truss and in report.tex from picture files of their own; a shape that is
// not of this truss (or a table without shapes) draws none.
TEST(ReportDynamics, ShapesAreDrawnInBothForms) {
  const ResultsData data = Read(TriangleReport());
  ReportMeta meta{"t", "Fenrik", "0.1", ReportLanguage::English, 200000};
  const std::vector<double> sway{0, 0, 0.5, 0, 1, -0.25};  // x and z of the three nodes
  ReportDynamics dynamics;
  for (int k = 1; k <= 5; ++k) dynamics.modes.push_back({10.0 * k, 0.1 / k, 1, 1, sway});
  dynamics.modes[1].shape = {1, 2};  // of another truss
  dynamics.factors = std::vector<double>{1356.25, 2000};
  dynamics.bucklingShapes = {sway, sway};
  meta.dynamics = &dynamics;
  const ReportContent c = MakeReportContent(data, meta);
  std::vector<std::pair<int, int>> drawn;  // kind, mode
  std::vector<std::string> captions, files;
  for (const ReportFigure& f : c.views) {
    if (f.view != ReportFigure::kModeFigure && f.view != ReportFigure::kBucklingFigure) continue;
    drawn.emplace_back(f.view, f.mode);
    captions.push_back(f.caption);
    files.push_back(ReportPictureName(f));
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawReportPlot(f, {&data, &dynamics, nullptr}, c.language, canvas));
    // The undeformed truss thin, the shape thick, its nodes marked.
    int thin = 0, thick = 0, marks = 0;
    for (const RecordingCanvas::Primitive& p : canvas.Primitives()) {
      if (p.kind == RecordingCanvas::Primitive::Kind::Line) ++(p.width > 1 ? thick : thin);
      if (p.kind == RecordingCanvas::Primitive::Kind::Circle) ++marks;
    }
    EXPECT_EQ(std::tuple(thin, thick, marks), std::tuple(3, 3, 3)) << f.caption;
    const std::string picture = LatexPicture(canvas.Primitives());
    EXPECT_NE(picture.find("\\thicklines\n\\path("), std::string::npos) << picture;
    EXPECT_NE(picture.find("\\circle{60}"), std::string::npos) << picture;
  }
  const int mode = ReportFigure::kModeFigure, buckling = ReportFigure::kBucklingFigure;
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{mode, 1}, {mode, 3}, {buckling, 1}}));
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Mode 1 of vibration, 10 Hz", "Mode 3 of vibration, 30 Hz",
                                      "Buckling mode 1, α = 1356.2"}));
  const std::string latex = MakeReportLatex(c, "a", "b").document;
  for (const std::string& file : files)
    EXPECT_NE(latex.find("\\input{" + file + "}"), std::string::npos) << file;
  EXPECT_NE(latex.find("Buckling mode 1, $\\alpha$ = 1356.2\\\\\nthin lines: the members before"),
            std::string::npos);
  EXPECT_EQ(files, (std::vector<std::string>{"report-mode-1.tex", "report-mode-3.tex",
                                             "report-buckling-mode-1.tex"}));

  meta.language = ReportLanguage::Japanese;
  EXPECT_EQ(MakeReportContent(data, meta).views.back().caption, "座屈モード 1（α = 1356.2）");
  dynamics.bucklingShapes.clear();
  for (ReportModeRow& m : dynamics.modes) m.shape.clear();
  for (const ReportFigure& f : MakeReportContent(data, meta).views)
    EXPECT_TRUE(ReportPictureName(f).empty()) << f.caption;
}

// A recorded drawing as a LaTeX picture: cropped to what is drawn (texts by
// their estimated size) with a margin, y upwards, scaled to its room and no
// further than its largest scale, texts escaped as the report's.
TEST(LatexPicture, CropsScalesAndEscapes) {
  RecordingCanvas canvas;
  canvas.SetLineWidth(1);
  canvas.Line(1000, 2000, 5000, 2000);
  canvas.SetLineWidth(2);
  canvas.Line(1000, 2000, 3000, 1000);
  canvas.Text(3000, 2500, "50% & more");
  canvas.Circle(5000, 2000, 30);
  const std::string picture = LatexPicture(canvas.Primitives(), {70, 80, 1.6});
  // 940..5090 wide (the circle), 1000..2680 high (the text), 60 more around.
  EXPECT_EQ(picture.substr(0, picture.find('\n', picture.find('\n') + 1)),
            "{\\unitlength=0.016867mm\n\\begin{picture}(4150,1800)(940,-2740)");
  for (const char* part :
       {"\\thinlines\n\\path(1000,-2000)(5000,-2000)\n\\thicklines\n\\path(1000,-2000)(3000,-1000)",
        "\\put(3000,-2500){\\makebox(0,0)[tl]{\\footnotesize 50\\% \\& more}}",
        "\\put(5000,-2000){\\circle{60}}\n\\end{picture}}"})
    EXPECT_NE(picture.find(part), std::string::npos) << part << "\n" << picture;
  // A small drawing is scaled up by 1.6 at most.
  EXPECT_NE(LatexPicture(canvas.Primitives(), {500, 500, 1.6}).find("\\unitlength=0.028222mm"),
            std::string::npos);
}

// The basis of a check from its rows: the rule after its code, F, the
// factors, K and LOUT per group of members alike, the limits where the caller
// knows them, the combinations, and the assumptions; a check.csv of an
// earlier version, which records none of it, said as such.
TEST(ReportContent, BasisOfDesign) {
  std::vector<design::MemberCheck> check = TriangleCheck();
  for (design::MemberCheck& r : check) {
    r.rule = design::Rule::kEc3C;
    r.strength = 235;
    r.factors = "gamma-m0 1; gamma-m1 1.1";
    r.k = 0.9;
    r.outOfPlaneLength = r.length;
  }
  check[1].k = 1;
  check[1].outOfPlaneLength = 3000;
  const ReportBasis limits{true, true, 200, std::nullopt};
  const ReportBasis recorded{};
  const ReportBasis earlier{false};
  using Lines = std::vector<std::pair<std::string, std::string>>;
  const struct {
    ReportLanguage language;
    const ReportBasis* basis;
    Lines lines;
  } cases[] = {
      {ReportLanguage::English,
       &limits,
       {{"Compression members",
         "flexural buckling, European steel code (EN 1993-1-1 6.3.1), buckling curve c "
         "(\u03b1 = 0.49): min(F/\u03b3M0, \u03c7F/\u03b3M1)"},
        {"Tension members", "F/\u03b3M0"},
        {"strength F", "235 N/mm^2"},
        {"factors", "\u03b3M0 1, \u03b3M1 1.1"},
        {"buckling lengths (in the plane K \u00d7 length, out of it LOUT)",
         "members 1, 3: K 0.9, LOUT the member's length; members 2: K 1, LOUT 3000 mm"},
        {"slenderness limit", "200"},
        {"slenderness limit of ties", "none"}}},
      {ReportLanguage::Japanese,
       &recorded,
       {{"圧縮材の許容応力度",
         "曲げ座屈、欧州鋼構造規準（EN 1993-1-1 6.3.1）の座屈曲線 c（\u03b1 = 0.49）による "
         "min(F/\u03b3M0, \u03c7F/\u03b3M1)"},
        {"引張材の許容応力度", "F/\u03b3M0"},
        {"基準強度 F", "235 N/mm²"},
        {"係数", "\u03b3M0 1、\u03b3M1 1.1"},
        {"座屈長さ（面内 K × 部材長さ、面外 LOUT）",
         "部材 1, 3：K 0.9、LOUT 部材長さ；部材 2：K 1、LOUT 3000 mm"},
        {"細長比制限",
         "check.csv には記録されていません（制限を超えた部材は「細長比制限」で NG）"}}},
      {ReportLanguage::English,
       &earlier,
       {{"Check made against",
         "not recorded: this check.csv, of an earlier version, holds no rule, strength, factors "
         "or K; the allowable stresses are check.csv's."}}},
  };
  for (const auto& c : cases) {
    ReportMeta meta{"t", "Fenrik", "0.1", c.language, 200000};
    meta.check = &check;
    meta.basis = c.basis;
    const ReportContent content = MakeReportContent(Read(TriangleReport()), meta);
    EXPECT_EQ(content.basis, c.lines);
    EXPECT_NE(content.assumptions.find(c.language == ReportLanguage::English ? "pin-jointed"
                                                                             : "ピン接合"),
              std::string::npos);
  }
  // Rules that differ between members are each named with their members; the
  // Japanese allowables with their term; the governing combinations listed
  // and named per member in the check's table.
  for (design::MemberCheck& r : check) r.combination = "ULS1";
  check[0].rule = design::Rule::kAij;
  check[0].factors = "short term";
  check[2].combination = "ULS2";
  ReportMeta meta{"t", "Fenrik", "0.1", ReportLanguage::English, 200000};
  meta.check = &check;
  const ReportContent mixed = MakeReportContent(Read(TriangleReport()), meta);
  EXPECT_EQ(mixed.basis[0].second,
            "short-term allowable compressive stress, Japanese steel design (1.5 times the "
            "long-term one) (1); flexural buckling, European steel code (EN 1993-1-1 6.3.1), "
            "buckling curve c (\u03b1 = 0.49): min(F/\u03b3M0, \u03c7F/\u03b3M1) (2-3)");
  EXPECT_EQ(mixed.basis[1].second, "F (short-term) (1); F/\u03b3M0 (2-3)");
  EXPECT_EQ(mixed.basis[3].second, "short term (1); \u03b3M0 1, \u03b3M1 1.1 (2-3)");
  EXPECT_EQ(mixed.basis.back(),
            (std::pair<std::string, std::string>{
                "load combinations",
                "ULS1, ULS2 (the one that governs each member in the check's table)"}));
  ASSERT_TRUE(mixed.check);
  EXPECT_EQ(mixed.check->headings.back(), "combination");
  EXPECT_EQ(mixed.check->rows[2].back(), "ULS2");
  // Without a check, no basis.
  EXPECT_TRUE(Content(TriangleReport(), ReportLanguage::English).basisSection.empty());
  EXPECT_EQ(LatexText("\u03c7F/\u03b3M1 (\u03b1 = 0.49) K \u00d7 L"),
            "$\\chi$F/$\\gamma$M1 ($\\alpha$ = 0.49) K $\\times$ L");
}

// The triangle on an inclined roller at node 2 (30 degrees), its first member
// heated: the actions' table says each action, and the reactions' table
// gives the roller's reaction in x and z, normal to its surface, so that the
// reactions balance the load.
TEST(ReportContent, ActionsAndTheirReactions) {
  truss::testing::TempDir dir;
  std::string model = truss::testing::kTriangleDataFile;
  const std::string supports = " 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n";
  model.replace(model.find(supports), supports.size(), " 2 \r\n 1  1 \r\n 1  2 \r\n");
  model += "actions 1\r\nincline 2 30\r\ntemperature 1 50\r\nmisfit 3 -3\r\nend actions\r\n";
  truss::testing::WriteFile(dir.File("inclined.dat"), model);
  RecordingStatusLine status;
  static_cast<void>(RunAnalysis(dir.File("inclined.dat"), dir.File("Truss.csv"), status));
  ASSERT_EQ(status.Text(), "Analysis completed successfully.");
  const ReportContent c =
      Content(ReadWholeFile(dir.File("Truss.csv")).content, ReportLanguage::English);
  using Rows = std::vector<std::vector<std::string>>;
  ASSERT_TRUE(c.actions);
  EXPECT_EQ(c.actions->rows,
            (Rows{{"inclined roller", "node 2", "surface at 30\u00b0"},
                  {"temperature change", "member 1", "\u0394T = 50 K, \u03b1 = 1.2E-05 1/K"},
                  {"misfit", "member 3", "e = -3 mm"}}));
  EXPECT_EQ(c.reactions.caption, "Reactions (at the supported, sprung and inclined nodes)");
  // 500 / cos 30 along the normal (-sin 30, cos 30), less 1e-6 of rounding.
  EXPECT_EQ(c.reactions.rows, (Rows{{"1", "-288.68", "-500"}, {"2", "288.68", "-500"}}));
  EXPECT_EQ(c.equilibrium,
            "Sum of the loads: x 0 N, z 1000 N. Sum of the reactions: x 0 N, z -1000 N.");
  const ReportLatex latex = MakeReportLatex(c, "Truss-1.tex", "Truss-2.tex");
  EXPECT_NE(latex.body.find("surface at 30$^\\circ$\\\\\n"), std::string::npos);
  EXPECT_NE(latex.body.find("$\\Delta$T = 50 K, $\\alpha$ = 1.2E-05 1/K"), std::string::npos);
  // Without actions, no table and the reactions' caption as ever.
  EXPECT_FALSE(Content(TriangleReport(), ReportLanguage::English).actions);
}

// The empty braces after a command such as \textasciitilde end its name; without them TeX would
// swallow a following space or join a following letter to the name. A caret before a digit becomes
// a superscript, as in mm^2, and any other, as in ^z, a printed caret.
TEST(ReportLatex, EscapesAndSetsUnits) {
  EXPECT_EQ(LatexText("a_b & 100% #1 $x {y} ~\\ ^z"),
            "a\\_b \\& 100\\% \\#1 \\$x \\{y\\} \\textasciitilde{}\\textbackslash{} "
            "\\textasciicircum{}z");
  EXPECT_EQ(LatexText("ratio = |stress| <1>"),
            "ratio = \\textbar{}stress\\textbar{} \\textless{}1\\textgreater{}");
  EXPECT_EQ(LatexText("A (mm^2), I (mm^4)"),
            "A (mm\\textsuperscript{2}), I (mm\\textsuperscript{4})");
  // TeX joins two hyphens into a dash, so hyphens in the text are kept apart by {}, while the
  // kNone text is turned into an intended long dash.
  EXPECT_EQ(LatexText(std::string(ReportContent::kNone) + " --"), "--- -{}-");
}

// A column of numbers is right-aligned, negative ones included: the
// triangle's forces and stresses (two of them negative) and its z
// coordinates (one negative).
TEST(ReportLatex, NumberColumnsWithNegativeValuesAreRightAligned) {
  const ReportContent c = Content(TriangleReport(), ReportLanguage::English);
  const std::string document = MakeReportLatex(c, "a", "b").document;
  const auto alignmentOf = [&](const ReportTable& table) {
    const std::size_t caption = document.find(LatexText(table.caption));
    const std::string begin = "\\begin{longtable}{";
    const std::size_t at = document.rfind(begin, caption);
    if (caption == std::string::npos || at == std::string::npos) return std::string("(none)");
    const std::size_t from = at + begin.size();
    return document.substr(from, document.find('\n', from) - from - 1);
  };
  EXPECT_EQ(alignmentOf(c.forces), "@{}rrrl@{}");
  EXPECT_EQ(alignmentOf(c.nodes), "@{}rrrllrr@{}");
}

TEST(ReportLatex, DocumentAndBody) {
  const ReportContent en = Content(TriangleReport(), ReportLanguage::English);
  const ReportLatex latex = MakeReportLatex(en, "Truss-1.tex", "Truss-2.tex");
  for (const char* wanted :
       {"\\usepackage[margin=25mm]{geometry}", "\\usepackage{epic,eepic,eepicsup}",
        "\\usepackage{booktabs,longtable}", "\\input{Truss-1.tex}", "\\input{Truss-2.tex}",
        "\\endhead", "3 & 500 & -500 & free & free & --- & 1000\\\\"})
    EXPECT_NE(latex.document.find(wanted), std::string::npos) << wanted;
  EXPECT_EQ(latex.document.find("luatexja"), std::string::npos);
  EXPECT_EQ(latex.body.find("\\documentclass"), std::string::npos);
  EXPECT_EQ(latex.body.find("\\begin{document}"), std::string::npos);
  // The body is the document's, without the frame.
  const std::size_t begin = latex.document.find("\\begin{document}\n") + 17;
  const std::string inner =
      latex.document.substr(begin, latex.document.rfind("\\label{reportlastpage}") - begin);
  EXPECT_NE(latex.body.find(inner), std::string::npos);
  const ReportContent ja = Content(TriangleReport(), ReportLanguage::Japanese);
  EXPECT_NE(MakeReportLatex(ja, "a", "b").document.find("\\usepackage{luatexja}"),
            std::string::npos);
  // An English report of a model named in Japanese takes LuaTeX-ja under
  // lualatex; one named in Latin letters needs nothing.
  ReportContent named = en;
  named.facts[0].second = "橋.dat";
  EXPECT_NE(MakeReportLatex(named, "a", "b").document.find("\\ifLuaTeX\\usepackage{luatexja}\\fi"),
            std::string::npos);
  named.facts[0].second = "Brücke.dat";
  EXPECT_EQ(MakeReportLatex(named, "a", "b").document.find("luatexja"), std::string::npos);
}

}  // namespace
}  // namespace truss::testing
