// Tests of the analysis run: the report byte for byte, the model checks, the
// solver's messages and the Analyze command.
#include "analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/lu_solver.h"
#include "model/data_file.h"
#include "support/report_values.h"
#include "support/temp_dir.h"
#include "support/triangle.h"

namespace truss {
namespace {

using testing::ParseReport;
using testing::ReadFile;
using testing::ReportLines;
using testing::TempDir;
using testing::WriteFile;
using Event = RecordingStatusLine::Event;

// The member angle constant differs from pi by about 4.6e-8, so forces and
// displacements carry relative errors of that order.
constexpr double kRelative = 1e-6;

void ExpectNear(double actual, double expected, double scale, const std::string& what) {
  EXPECT_NEAR(actual, expected, kRelative * scale) << what;
}

struct AnalysisRun {
  TempDir dir;
  RecordingStatusLine status;
  std::string Scratch() const { return dir.File("Truss_x.$$$"); }
  std::string Results() const { return dir.File("Truss.csv"); }
  std::string Report() const { return ReadFile(Results()); }
  void Analyze(PanelTexts& panel) {
    static_cast<void>(AnalyzePanels(panel, Scratch(), Results(), status));
  }
  void AnalyzeFile(const std::string& content) {
    WriteFile(Scratch(), content);
    static_cast<void>(RunAnalysis(Scratch(), Results(), status));
  }
};

Event Message(Colour c, const std::string& text) { return {Event::Kind::Message, c, text}; }
const Event kBeep{Event::Kind::Beep, kBlack, {}};

TEST(RunAnalysis, TriangleReport) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  run.Analyze(panel);
  EXPECT_EQ(run.status.Events(),
            (std::vector<Event>{Message(kBlack, ""), Message(kBlack, kMsgAnalysisCompleted)}));
  const std::string report = run.Report();
  // Layout, zones, blanks and CR LF as kept in the fixture.
  EXPECT_EQ(report, ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv"));
  const auto lines = ReportLines(report);
  EXPECT_EQ(lines.at(27), "Node,         x-dir,        z-dir,");
  EXPECT_EQ(lines.at(33), "Element,      Tension,      Stress");
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");

  // The values to eight significant digits.
  const auto v = ParseReport(report);
  auto eight = [](double actual, double expected) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-8 + 1e-12) << expected;
  };
  eight(v.displacements[1].first, 0.25);
  eight(v.displacements[2].first, 0.12500001);
  eight(v.displacements[2].second, 0.47855339);
  eight(v.members[0].first, 500);
  eight(v.members[0].second, 50);
  eight(v.members[1].first, -707.10675);
  eight(v.members[1].second, -70.710675);
  eight(v.members[2].first, -707.10681);
  eight(v.members[2].second, -70.710681);
  eight(v.reactions[0].second, -500.00005);
  eight(v.reactions[1].second, -499.99995);
  eight(v.reactions[2].second, 1000);
  for (const auto& r : v.reactions) EXPECT_LT(std::fabs(r.first), 1e-12);
}

TEST(RunAnalysis, TakesTheE0ItReadIntoThePanels) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetE0Value(200000.00000000003);  // written with 15 digits
  run.Analyze(panel);
  EXPECT_EQ(panel.E0Value(), 200000);
  EXPECT_EQ(panel.E0Text(), "200000");
}

TEST(RunAnalysis, EmptyModelWritesEveryFixedLine) {
  AnalysisRun run;
  PanelTexts panel;
  panel.SetText(1, ElementText::Left, "-1");
  run.Analyze(panel);
  EXPECT_EQ(run.status.Text(), kMsgAnalysisCompleted);
  EXPECT_EQ(run.Report(),
            "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n---\r\nData (N mm)\r\n---\r\n"
            "# of nodes =, 0 , , # of elements =, 0 \r\nYoung-s modulus =, 200000 \r\n\r\n\r\n\r\n"
            "# of fixed disp. =, 0 \r\n\r\n# of given forces =, 0 \r\n\r\n--- Results ---\r\n"
            "Displacements:\r\nNode,         x-dir,        z-dir,\r\n\r\nTension/Stress\r\n"
            "Element,      Tension,      Stress\r\n\r\nReaction (or Applied) forces:\r\n"
            "Node,         x-dir,        z-dir,\r\n");
}

TEST(RunAnalysis, AnUntouchedFreeNodeIsASingularRowAndTheReportIsComplete) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetText(4, NodeText::X, "2000");
  panel.SetFlag(4, NodeFlag::FixZ, true);
  run.Analyze(panel);
  EXPECT_EQ(run.status.Events().back(), kBeep);
  EXPECT_EQ(run.status.Text(), std::string(kMsgSingularRow) + " Node 4 is not connected.");
  EXPECT_EQ(run.status.CurrentColour(), kRed);
  const auto v = ParseReport(run.Report());
  EXPECT_EQ(v.displacements.size(), 4u);
  EXPECT_EQ(v.reactions.size(), 4u);
}

TEST(RunAnalysis, ALoadOnASupportIsDroppedWithTheMessage) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetText(2, NodeText::LoadZ, "300");  // node 2 is fixed in z
  run.Analyze(panel);
  EXPECT_EQ(run.status.Messages().back(), kMsgLoadOnFixedPoint);
  EXPECT_EQ(run.status.CurrentColour(), kRed);
  EXPECT_EQ(run.status.BeepCount(), 2);
  const auto v = ParseReport(run.Report());
  EXPECT_EQ(v.displacements[1].second, 0);
  // The reactions are those of the triangle without that load.
  EXPECT_NEAR(v.reactions[1].second, -500, 1e-3);
  EXPECT_NEAR(v.reactions[0].second + v.reactions[1].second, -1000, 1e-9);
}

TEST(RunAnalysis, AFreeDegreeOfFreedomWithAUnitRowStillTakesItsLoad) {
  // A horizontal member of unit stiffness leaves the free x of node 2 with
  // nothing but 1 on its diagonal, the pattern of a support; its load counts.
  AnalysisRun run;
  PanelTexts panel;
  panel.SetText(1, NodeText::X, "0");
  panel.SetText(1, NodeText::Z, "0");
  panel.SetText(2, NodeText::X, "1000");
  panel.SetText(2, NodeText::Z, "0");
  panel.SetText(1, ElementText::Right, "2");
  panel.SetText(1, ElementText::Area, "1000");
  panel.SetFlag(1, NodeFlag::FixX, true);
  panel.SetFlag(1, NodeFlag::FixZ, true);
  panel.SetFlag(2, NodeFlag::FixZ, true);
  panel.SetText(2, NodeText::LoadX, "1000");
  run.Analyze(panel);
  EXPECT_EQ(run.status.Text(), kMsgAnalysisCompleted);
  const auto v = ParseReport(run.Report());
  EXPECT_DOUBLE_EQ(v.displacements[1].first, 1000.0 * 1000 / (200000.0 * 1000));
  EXPECT_DOUBLE_EQ(v.members[0].first, 1000);
  EXPECT_DOUBLE_EQ(v.reactions[0].first, -1000);
}

TEST(RunAnalysis, ValuesBeyondTheDoubleRangeNeverReachTheReport) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetText(1, ElementText::Area, "1e300");
  panel.SetText(1, ElementText::YoungRatio, "1e300");
  run.Analyze(panel);
  EXPECT_EQ(run.status.Text(), kMsgUnstable);
  EXPECT_EQ(run.status.CurrentColour(), kRed);
  const std::string report = run.Report();
  EXPECT_EQ(report.find("--- Results ---"), std::string::npos);
  for (const char* word : {"inf", "nan", "INF", "NAN"})
    EXPECT_EQ(report.find(word), std::string::npos);
}

// A truss as typed into the panels.
struct Typed {
  std::vector<std::pair<const char*, const char*>> nodes;  // x, z
  std::vector<std::pair<int, int>> members;
  std::vector<std::pair<int, NodeFlag>> supports;
  std::vector<std::pair<int, NodeText>> loads;  // 100 N each
};

void Type(const Typed& t, PanelTexts& panel) {
  for (std::size_t i = 0; i < t.nodes.size(); ++i) {
    panel.SetText(static_cast<int>(i) + 1, NodeText::X, t.nodes[i].first);
    panel.SetText(static_cast<int>(i) + 1, NodeText::Z, t.nodes[i].second);
  }
  for (std::size_t i = 0; i < t.members.size(); ++i) {
    panel.SetText(static_cast<int>(i) + 1, ElementText::Left, std::to_string(t.members[i].first));
    panel.SetText(static_cast<int>(i) + 1, ElementText::Right, std::to_string(t.members[i].second));
  }
  for (const auto& [node, flag] : t.supports) panel.SetFlag(node, flag, true);
  for (const auto& [node, box] : t.loads) panel.SetText(node, box, "100");
}

const std::vector<std::pair<const char*, const char*>> kTriangle = {
    {"0", "0"}, {"1000", "0"}, {"500", "-500"}};
const std::vector<std::pair<int, int>> kTriangleMembers = {{1, 2}, {2, 3}, {3, 1}};
// A square panel without its diagonal, on a pin and a roller. The vertical
// members' cross terms keep every pivot of the analysis matrix away from zero.
const Typed kSquarePanel = {{{"0", "0"}, {"1000", "0"}, {"1000", "-1000"}, {"0", "-1000"}},
                            {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
                            {{1, NodeFlag::FixX}, {1, NodeFlag::FixZ}, {2, NodeFlag::FixZ}},
                            {{3, NodeText::LoadX}}};

Typed WithHungNode(Typed t) {
  t.nodes.push_back({"1600", "-1800"});
  t.members.push_back({3, 5});
  return t;
}

// A straight chain along z = 0 between two pins, loaded across at node 2.
Typed Chain(bool pointingRight) {
  return {{{"0", "0"}, {"1000", "0"}, {"2000", "0"}},
          pointingRight ? std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}
                        : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}},
          {{1, NodeFlag::FixX}, {1, NodeFlag::FixZ}, {3, NodeFlag::FixX}, {3, NodeFlag::FixZ}},
          {{2, NodeText::LoadZ}}};
}

TEST(RunAnalysis, AMechanismOrAZeroRowSaysWhatIsWrong) {
  const std::string unstable = std::string(kMsgUnstable) + " ";
  const std::string singular = std::string(kMsgSingularRow) + " ";
  const struct {
    const char* what;
    Typed truss;
    std::string message;
  } cases[] = {
      {"triangle on z rollers at 1 and 2",
       {kTriangle,
        kTriangleMembers,
        {{1, NodeFlag::FixZ}, {2, NodeFlag::FixZ}},
        {{3, NodeText::LoadZ}}},
       unstable + "The whole truss can move in x."},
      {"triangle on x rollers at 1 and 3",
       {kTriangle,
        kTriangleMembers,
        {{1, NodeFlag::FixX}, {3, NodeFlag::FixX}},
        {{3, NodeText::LoadZ}}},
       unstable + "The whole truss can move in z."},
      {"triangle pinned at 1 only",
       {kTriangle,
        kTriangleMembers,
        {{1, NodeFlag::FixX}, {1, NodeFlag::FixZ}},
        {{3, NodeText::LoadZ}}},
       unstable + "The whole truss can turn about node 1."},
      {"triangle without supports",
       {kTriangle, kTriangleMembers, {}, {{3, NodeText::LoadZ}}},
       unstable + "The truss has no supports."},
      {"square panel without its diagonal", kSquarePanel,
       unstable + "Nodes 3 and 4 can move in x."},
      // Exact angles give the members pointing right no z terms at all.
      {"chain with members pointing right", Chain(true),
       singular + "Node 2 has no stiffness in z."},
      {"chain with members pointing left", Chain(false), unstable + "Node 2 can move in z."},
      {"a node no member reaches",
       {{{"0", "0"}, {"1000", "0"}, {"500", "-500"}, {"2000", "0"}},
        kTriangleMembers,
        {{1, NodeFlag::FixX}, {1, NodeFlag::FixZ}, {2, NodeFlag::FixZ}},
        {{3, NodeText::LoadZ}}},
       singular + "Node 4 is not connected."},
      // Two mechanisms: the panel sways, the hung node swings.
      {"square panel with a hung node", WithHungNode(kSquarePanel),
       unstable + "Nodes 3, 4 and 5 can move in x."},
  };
  for (const auto& c : cases) {
    for (int repeat = 0; repeat < 2; ++repeat) {
      AnalysisRun run;
      PanelTexts panel;
      Type(c.truss, panel);
      run.Analyze(panel);
      EXPECT_EQ(run.status.Events(),
                (std::vector<Event>{Message(kBlack, ""), kBeep, Message(kRed, c.message), kBeep}))
          << c.what;
      // The sections are still written, with what the solver computed.
      EXPECT_TRUE(ParseReport(run.Report()).hasResults) << c.what;
    }
  }

  // The square panel with its diagonal is stable.
  AnalysisRun braced;
  Typed t = kSquarePanel;
  t.members.push_back({1, 3});
  PanelTexts panel;
  Type(t, panel);
  braced.Analyze(panel);
  EXPECT_EQ(braced.status.Text(), kMsgAnalysisCompleted);
}

TEST(RunAnalysis, ModelFaultsLeaveTheEchoOnly) {
  const std::string head = "Data (N mm)\r\n 3 3 200000\r\n 0 0\r\n 1000 0\r\n 500 -500\r\n";
  const std::string members = " 1 2 1 10 1\r\n 2 3 1 10 1\r\n 3 1 1 10 1\r\n";
  const std::string tail = " 3\r\n 1 1\r\n 1 2\r\n 2 2\r\n 1\r\n 3 2 1000\r\n";
  const struct {
    std::string content;
    std::string message;
  } cases[] = {
      {head + " 1 2 1 10 1\r\n 2 9 1 10 1\r\n 3 1 1 10 1\r\n" + tail,
       "Element 2: node 9 does not exist."},
      {head + " 1 2 1 10 1\r\n 2 2 1 10 1\r\n 3 1 1 10 1\r\n" + tail, "Element 2: zero length."},
      {head + " 1 2 1 0 1\r\n 2 3 1 10 1\r\n 3 1 1 10 1\r\n" + tail,
       "Element 1: area is not positive."},
      {head + " 1 2 -1 10 1\r\n 2 3 1 10 1\r\n 3 1 1 10 1\r\n" + tail,
       "Element 1: E/E0 is not positive."},
      {"Data (N mm)\r\n 3 3 0\r\n 0 0\r\n 1000 0\r\n 500 -500\r\n" + members + tail,
       "E0 is not positive."},
      {head + members + " 1\r\n 4 1\r\n 0\r\n", "Support 1: node 4 does not exist."},
      {head + members + " 1\r\n 1 3\r\n 0\r\n", "Support 1: direction 3 is not 1 or 2."},
      {head + members + " 0\r\n 1\r\n 3 0 5\r\n", "Load 1: direction 0 is not 1 or 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    AnalysisRun run;
    WriteFile(run.Results(), "results of another model");
    run.AnalyzeFile(c.content);
    EXPECT_EQ(run.status.Text(), c.message);
    EXPECT_EQ(run.status.CurrentColour(), kRed);
    EXPECT_EQ(run.status.BeepCount(), 2);
    const std::string report = run.Report();
    EXPECT_EQ(report.find("--- Results ---"), std::string::npos);
    EXPECT_NE(report.find("# of given forces =,"), std::string::npos);
  }
}

TEST(RunAnalysis, NegativeCountsAreEchoedAsReadAndNotAnalysed) {
  const struct {
    const char* content;
    const char* message;
  } cases[] = {
      {"Data (N mm)\r\n -3 0 200000\r\n 0\r\n 0\r\n", "The node count is negative."},
      {"Data (N mm)\r\n 0 -2 200000\r\n 0\r\n 0\r\n", "The element count is negative."},
      {"Data (N mm)\r\n 0 0 200000\r\n -1\r\n 0\r\n", "The support count is negative."},
      {"Data (N mm)\r\n 0 0 200000\r\n 0\r\n -1\r\n", "The load count is negative."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    AnalysisRun run;
    run.AnalyzeFile(c.content);
    EXPECT_EQ(run.status.Text(), c.message);
    EXPECT_EQ(run.status.CurrentColour(), kRed);
    const std::string report = run.Report();
    EXPECT_EQ(report.find("--- Results ---"), std::string::npos);
    EXPECT_NE(report.find("# of given forces =,"), std::string::npos);
  }
  AnalysisRun run;
  run.AnalyzeFile("Data (N mm)\r\n -3 -2 200000\r\n -1\r\n -1\r\n");
  EXPECT_NE(run.Report().find("# of nodes =,-3 , , # of elements =,-2 \r\n"), std::string::npos);
  EXPECT_NE(run.Report().find("# of fixed disp. =,-1 \r\n"), std::string::npos);
}

TEST(RunAnalysis, AnUnreadableScratchFileLeavesNoStaleResults) {
  AnalysisRun run;
  WriteFile(run.Results(), "results of another model");
  static_cast<void>(RunAnalysis(run.dir.File("missing.$$$"), run.Results(), run.status));
  EXPECT_EQ(run.status.Text(), "Cannot read missing.$$$: No such file or directory.");
  EXPECT_EQ(run.status.CurrentColour(), kRed);
  EXPECT_EQ(run.Report(), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
}

class RenameFails : public FileSystem {
  int Rename(const std::string&, const std::string&) override { return errno = EROFS, -1; }
};

TEST(RunAnalysis, AReportThatCannotBeWrittenKeepsTheOldOne) {
  AnalysisRun run;
  PanelTexts panel;
  testing::TypeTriangle(panel);
  ASSERT_TRUE(WriteDataFile(run.Scratch(), panel));
  WriteFile(run.Results(), "old report");
  RenameFails fs;
  static_cast<void>(RunAnalysis(run.Scratch(), run.Results(), run.status, fs));
  EXPECT_EQ(run.status.Text(), "Cannot write Truss.csv: Read-only file system.");
  EXPECT_EQ(run.status.CurrentColour(), kRed);
  EXPECT_EQ(run.Report(), "old report");
}

TEST(AnalyzePanels, ARefusedModelIsNotAnalysed) {
  AnalysisRun run;
  WriteFile(run.Results(), "old report");
  PanelTexts panel;
  testing::TypeTriangle(panel);
  panel.SetText(1, ElementText::Right, "99999");
  run.Analyze(panel);
  EXPECT_EQ(
      run.status.Events(),
      (std::vector<Event>{kBeep, Message(kRed, "Element 1: right node is out of range."), kBeep}));
  // No earlier model's results may look current: the report's head alone.
  EXPECT_EQ(run.Report(), "FEM, /plane truss/, 04-09-1990\r\n\r\n\r\n");
  EXPECT_FALSE(testing::Exists(run.Scratch()));
}

// Trusses whose answers are derived by hand, not taken from the engine.

TEST(HandChecked, SymmetricTwoBarTruss) {
  // Supports at (0,0) and (2a,0), apex a above the middle at height h
  // (z = -h), load P downward: each bar carries -P / (2 sin alpha) and the
  // apex sinks by P L / (2 E A sin^2 alpha).
  const double a = 3000, h = 4000, length = 5000, sinAlpha = h / length, p = 24000;
  const double e0 = 210000, area = 400;
  AnalysisRun run;
  PanelTexts panel;
  panel.SetE0Text("210000");
  panel.SetText(1, NodeText::X, "0");
  panel.SetText(1, NodeText::Z, "0");
  panel.SetText(2, NodeText::X, "6000");
  panel.SetText(2, NodeText::Z, "0");
  panel.SetText(3, NodeText::X, "3000");
  panel.SetText(3, NodeText::Z, "-4000");
  for (int node : {1, 2}) {
    panel.SetFlag(node, NodeFlag::FixX, true);
    panel.SetFlag(node, NodeFlag::FixZ, true);
  }
  panel.SetText(1, ElementText::Right, "3");
  panel.SetText(2, ElementText::Left, "2");
  panel.SetText(2, ElementText::Right, "3");
  for (int e : {1, 2}) panel.SetText(e, ElementText::Area, "400");
  panel.SetText(3, NodeText::LoadZ, "24000");
  run.Analyze(panel);
  ASSERT_EQ(run.status.Text(), kMsgAnalysisCompleted);
  const auto v = ParseReport(run.Report());
  const double force = -p / (2 * sinAlpha);
  for (int e : {0, 1}) {
    ExpectNear(v.members[e].first, force, p, "force");
    ExpectNear(v.members[e].second, force / area, p / area, "stress");
  }
  const double sink = p * length / (2 * e0 * area * sinAlpha * sinAlpha);
  ExpectNear(v.displacements[2].second, sink, sink, "apex sink");
  ExpectNear(v.displacements[2].first, 0, sink, "apex sideways");
  ExpectNear(v.reactions[0].second, -p / 2, p, "left reaction");
  ExpectNear(v.reactions[0].first, p / 2 * a / h, p, "left thrust");
}

TEST(HandChecked, ThreeBarTrussWithAVerticalMiddleBar) {
  // Three bars from supports on one line (z = -h) down to one node, the outer
  // ones at theta from the vertical; a load P down: the vertical bar carries
  // P / (1 + 2 cos^3 theta), each outer one P cos^2 theta / (1 + 2 cos^3
  // theta), and the node sinks by P h / (E A (1 + 2 cos^3 theta)).
  const double h = 2000, offset = 2000, p = 90000, e0 = 200000, area = 500;
  const double cosTheta = h / std::hypot(h, offset);
  const double denominator = 1 + 2 * std::pow(cosTheta, 3);
  AnalysisRun run;
  PanelTexts panel;
  const char* x[] = {"0", "2000", "4000", "2000"};
  const char* z[] = {"-2000", "-2000", "-2000", "0"};
  for (int n = 1; n <= 4; ++n) {
    panel.SetText(n, NodeText::X, x[n - 1]);
    panel.SetText(n, NodeText::Z, z[n - 1]);
  }
  for (int n = 1; n <= 3; ++n) {
    panel.SetFlag(n, NodeFlag::FixX, true);
    panel.SetFlag(n, NodeFlag::FixZ, true);
    panel.SetText(n, ElementText::Left, std::to_string(n));
    panel.SetText(n, ElementText::Right, "4");
    panel.SetText(n, ElementText::Area, "500");
  }
  panel.SetText(4, NodeText::LoadZ, "90000");
  run.Analyze(panel);
  ASSERT_EQ(run.status.Text(), kMsgAnalysisCompleted);
  EXPECT_EQ(panel.IndeterminacyText(), "1");
  const auto v = ParseReport(run.Report());
  ExpectNear(v.members[1].first, p / denominator, p, "vertical bar");
  ExpectNear(v.members[0].first, p * cosTheta * cosTheta / denominator, p, "outer bar");
  ExpectNear(v.members[2].first, p * cosTheta * cosTheta / denominator, p, "outer bar");
  const double sink = p * h / (e0 * area * denominator);
  ExpectNear(v.displacements[3].second, sink, sink, "sink");
  ExpectNear(v.displacements[3].first, 0, sink, "sideways");
}

TEST(HandChecked, PrattBridgeExample) {
  // 18 m span in six 3 m panels, 3 m deep, 10 kN at each inner bottom node.
  // Method of sections: reactions 25 kN; bottom chord 25, 25, 40 kN; top chord
  // -40, -45 kN; end posts -25 sqrt 2; diagonals 15 sqrt 2 and 5 sqrt 2 kN;
  // verticals 10 (next to the supports), -5 and 0 kN.
  AnalysisRun run;
  PanelTexts panel;
  ASSERT_TRUE(ReadDataFile(FENRIK_EXAMPLES_DIR "/pratt-bridge.dat", panel));
  run.Analyze(panel);
  ASSERT_EQ(run.status.Text(), kMsgAnalysisCompleted);
  const auto v = ParseReport(run.Report());
  ASSERT_EQ(v.members.size(), 21u);
  const double k = 1000, r2 = std::sqrt(2.0);
  // In the order of the example's element rows.
  const double expected[21] = {
      25 * k,       25 * k,       40 * k,     40 * k,     25 * k, 25 * k,  // bottom chord
      -40 * k,      -45 * k,      -45 * k,    -40 * k,                     // top chord
      -25 * k * r2, -25 * k * r2,                                          // end posts
      10 * k,       -5 * k,       0,          -5 * k,     10 * k,          // verticals
      15 * k * r2,  5 * k * r2,   5 * k * r2, 15 * k * r2};                // diagonals
  for (int e = 0; e < 21; ++e)
    ExpectNear(v.members[e].first, expected[e], 45 * k, "member " + std::to_string(e + 1));
  ExpectNear(v.reactions[0].second, -25 * k, 25 * k, "left reaction");
  ExpectNear(v.reactions[6].second, -25 * k, 25 * k, "right reaction");
  ExpectNear(v.reactions[0].first, 0, 25 * k, "no thrust");
  // Midspan deflection by virtual work: the sum of N n L / (E A), with n the
  // member forces under a unit load at the middle bottom node (by sections:
  // bottom .5 .5 1 1 .5 .5, top -1 -1.5 -1.5 -1, end posts -.5 sqrt 2,
  // verticals 0 -.5 0 -.5 0, diagonals .5 sqrt 2).
  const double unit[21] = {.5,   .5,   1,  1,        .5,       .5,      -1,
                           -1.5, -1.5, -1, -.5 * r2, -.5 * r2, 0,       -.5,
                           0,    -.5,  0,  .5 * r2,  .5 * r2,  .5 * r2, .5 * r2};
  double sink = 0;
  for (int e = 0; e < 21; ++e) {
    const bool chord = e < 10, post = e == 10 || e == 11, vertical = e >= 12 && e <= 16;
    const double length = (chord || vertical) ? 3000 : 3000 * r2;
    const double area = chord ? 2400 : post ? 3200 : 1200;
    sink += expected[e] * unit[e] * length / (205000 * area);
  }
  ExpectNear(v.displacements[3].second, sink, sink, "midspan sink");
  // The roller end moves by the bottom chord's elongation.
  const double stretch = (25 + 25 + 40 + 40 + 25 + 25) * k * 3000 / (205000 * 2400);
  ExpectNear(v.displacements[6].first, stretch, stretch, "roller travel");
}

}  // namespace
}  // namespace truss
