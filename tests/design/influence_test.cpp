// Influence lines against the analysis itself: every ordinate is what
// Analyze reports for a single 1 N load at that path node, on the examples
// and on generated bridges; and the Pratt bridge's ordinates against the
// method of sections.
#include "design/influence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "design/influence_file.h"
#include "model/data_file.h"
#include "model/status_line.h"
#include "support/report_values.h"
#include "support/temp_dir.h"

namespace truss::design {
namespace {

using testing::ParseReport;
using testing::ReportValues;
using testing::TempDir;

// The model as an analysis of the file sees it: read into the panels and
// written out again, as Analyze writes its scratch file.
TrussModel ModelOfPanels(const PanelTexts& panel) {
  const DataFileText text = FormatDataFile(panel);
  EXPECT_TRUE(text) << DataRefusalText(text.refusal);
  const ParseResult parsed = ParseDataFile(text.content, ElementRecord::WithSecondMoment, {});
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model;
}

TrussModel Example(const std::string& name) {
  PanelTexts panel;
  const DataFileReadResult read =
      ReadDataFile(std::string(FENRIK_EXAMPLES_DIR) + "/" + name, panel);
  EXPECT_TRUE(read) << read.message;
  return ModelOfPanels(panel);
}

// Analyze's report of the model with one load of 1 N at node in direction,
// its own loads gone.
ReportValues AnalyzeUnitLoad(TrussModel model, int node, std::int16_t direction) {
  model.forces = {{static_cast<std::int16_t>(node), direction, 1.0}};
  model.forceCount = 1;
  PanelTexts panel;
  FillPanels(model, ElementRecord::WithSecondMoment, panel);
  TempDir dir;
  RecordingStatusLine status;
  const AnalysisOutcome outcome =
      AnalyzePanels(panel, dir.File("Truss_x.$$$"), dir.File("Truss.csv"), status);
  EXPECT_EQ(status.Text(), "Analysis completed successfully.");
  EXPECT_TRUE(outcome.report.has_value());
  return ParseReport(outcome.report.value_or(""));
}

// Equal within 1e-9 of the larger of the value and the largest of its kind
// in that report: the report's 15 digits, and forces that are zero but for
// rounding (1e-13 beside 1) compared on the scale of the others.
void ExpectClose(double ordinate, double reported, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(ordinate - reported), 1e-9 * std::max(std::fabs(reported), scale))
      << what << ": influence " << ordinate << ", analyze " << reported;
}

bool Supported(const TrussModel& m, int node, std::int16_t direction) {
  return std::any_of(m.fixed.begin(), m.fixed.end(), [&](const FixedDisplacement& f) {
    return f.node == node && f.direction == direction;
  });
}

// Every ordinate of every path node against analyze's report for it.
void ExpectOrdinatesAsAnalyzed(const TrussModel& model, const std::vector<int>& path,
                               std::int16_t direction, const std::string& name) {
  SCOPED_TRACE(name);
  const InfluenceOutcome outcome = ComputeInfluence(model, path, direction);
  ASSERT_TRUE(outcome) << static_cast<int>(outcome.fault);
  const InfluenceLines& lines = outcome.lines;
  ASSERT_EQ(lines.positions.size(), path.size());
  for (std::size_t column = 0; column < path.size(); ++column) {
    const int node = path[column];
    const std::string at = "load at node " + std::to_string(node);
    if (Supported(model, node, direction)) {
      // Into the support: nothing else feels it.
      for (const Quantity& q : lines.quantities) {
        const bool own =
            q.kind == QuantityKind::kReaction && q.number == node && q.direction == direction;
        EXPECT_EQ(q.ordinates[column], own ? -1.0 : 0.0) << at;
      }
      continue;
    }
    const ReportValues report = AnalyzeUnitLoad(model, node, direction);
    double forceScale = 0, reactionScale = 0, displacementScale = 0;
    for (const auto& [force, stress] : report.members)
      forceScale = std::max(forceScale, std::fabs(force));
    for (const auto& [x, z] : report.reactions)
      reactionScale = std::max({reactionScale, std::fabs(x), std::fabs(z)});
    for (const auto& [x, z] : report.displacements)
      displacementScale = std::max({displacementScale, std::fabs(x), std::fabs(z)});
    std::size_t members = 0, reactions = 0, displacements = 0;
    for (const Quantity& q : lines.quantities) {
      const double v = q.ordinates[column];
      const auto& pair = q.kind == QuantityKind::kMemberForce ? report.members[q.number - 1]
                         : q.kind == QuantityKind::kReaction  ? report.reactions[q.number - 1]
                                                              : report.displacements[q.number - 1];
      const double reported = q.kind == QuantityKind::kMemberForce || q.direction == kDirectionX
                                  ? pair.first
                                  : pair.second;
      switch (q.kind) {
        case QuantityKind::kMemberForce:
          ++members;
          ExpectClose(v, reported, forceScale, at + ", member " + std::to_string(q.number));
          break;
        case QuantityKind::kReaction:
          ++reactions;
          EXPECT_TRUE(Supported(model, q.number, q.direction));
          ExpectClose(v, reported, reactionScale, at + ", reaction " + std::to_string(q.number));
          break;
        case QuantityKind::kDisplacement:
          ++displacements;
          EXPECT_EQ(q.direction, direction);
          ExpectClose(v, reported, displacementScale, at + ", node " + std::to_string(q.number));
          break;
      }
    }
    EXPECT_EQ(members, model.elements.size());
    EXPECT_EQ(reactions, model.fixed.size());  // the examples name each support once
    EXPECT_EQ(displacements, path.size());
  }
}

TEST(InfluenceTest, OrdinatesAreAnalyzeWithOneNewtonAtEachPathNode) {
  const struct {
    const char* file;
    std::vector<int> path;
    std::int16_t direction;
  } cases[] = {
      {"pratt-bridge.dat", {1, 2, 3, 4, 5, 6, 7}, kDirectionZ},
      {"pratt-bridge.dat", {7, 6, 5, 4, 3, 2, 1}, kDirectionX},  // reversed, along the deck
      {"pratt-bridge.dat", {8, 9, 10, 11, 12}, kDirectionZ},     // the top chord
      {"triangle.dat", {1, 3, 2}, kDirectionZ},
      {"warren-full-capacity.dat", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, kDirectionX},
      {"warren-full-capacity.dat",
       {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
       kDirectionZ},
  };
  for (const auto& c : cases)
    ExpectOrdinatesAsAnalyzed(Example(c.file), c.path, c.direction,
                              std::string(c.file) + " along " + std::to_string(c.path.front()) +
                                  ".." + std::to_string(c.path.back()));
}

// A bridge of `panels` panels with verticals at every panel point and one
// diagonal per panel, leaning either way, pinned at one end and on a roller
// in z at the other; the panels' widths, the depth, the sections and a few
// extra diagonals drawn at random. The numbers are typed numbers.
TrussModel RandomBridge(std::mt19937_64& rng, int panels) {
  const auto uniform = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  TrussModel m;
  m.title = "Data (N mm)";
  m.e0 = 200000 + 1000 * uniform(0, 10);
  const double depth = 500 * uniform(2, 8);
  double x = 0;
  std::vector<double> xs;
  for (int i = 0; i <= panels; ++i) {
    xs.push_back(x);
    x += 250 * uniform(4, 16);
  }
  for (const double at : xs) m.nodes.push_back({at, 0});  // 1..p+1, the deck
  for (const double at : xs) m.nodes.push_back({at, -depth + 100 * uniform(-2, 2)});  // the top
  const int top = panels + 1;
  auto member = [&](int a, int b) {
    m.elements.push_back({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                          0.5 * uniform(1, 4), 100.0 * uniform(5, 40), 1e6});
  };
  for (int i = 1; i <= panels; ++i) member(i, i + 1);
  for (int i = 1; i <= panels; ++i) member(top + i, top + i + 1);
  for (int i = 1; i <= panels + 1; ++i) member(i, top + i);
  for (int i = 1; i <= panels; ++i) {
    const bool rising = uniform(0, 1) == 1;
    member(rising ? i : i + 1, top + (rising ? i + 1 : i));
    if (uniform(0, 3) == 0) member(rising ? i + 1 : i, top + (rising ? i : i + 1));  // crossed
  }
  const bool pinnedLeft = uniform(0, 1) == 1;
  const std::int16_t pin = static_cast<std::int16_t>(pinnedLeft ? 1 : panels + 1);
  const std::int16_t roller = static_cast<std::int16_t>(pinnedLeft ? panels + 1 : 1);
  m.fixed = {{pin, kDirectionX}, {pin, kDirectionZ}, {roller, kDirectionZ}};
  m.nodeCount = static_cast<std::int16_t>(m.nodes.size());
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  m.fixedCount = 3;
  PanelTexts panel;
  FillPanels(m, ElementRecord::WithSecondMoment, panel);
  return ModelOfPanels(panel);
}

TEST(InfluenceTest, OrdinatesAreAnalyzeWithOneNewtonOnGeneratedBridges) {
  std::mt19937_64 rng(20240611);
  for (int trial = 0; trial < 12; ++trial) {
    const int panels = 2 + trial % 7;
    const TrussModel model = RandomBridge(rng, panels);
    std::vector<int> path;
    const bool deck = trial % 3 != 2;  // else the top chord
    for (int i = 1; i <= panels + 1; ++i) path.push_back(deck ? i : panels + 1 + i);
    if (trial % 2 == 1) std::reverse(path.begin(), path.end());
    ExpectOrdinatesAsAnalyzed(model, path, trial % 4 == 3 ? kDirectionX : kDirectionZ,
                              "bridge " + std::to_string(trial));
  }
}

// The Pratt bridge: span L = 18 m of six 3 m panels, h = 3 m deep; bottom
// nodes 1..7 at x = 0, 3000, ..., 18000, top nodes 8..12 above nodes 2..6;
// pinned at node 1, on a roller at node 7. A unit load (downward) at x = a
// gives the supports R1 = (L - a) / L and R7 = a / L upward, so the reports'
// reactions are -(L - a) / L and -a / L.
//
// Cut through the third panel (6 to 9 m): top chord 8 (nodes 9-10), diagonal
// 19 (9-4) and bottom chord 3 (nodes 3-4); nodes 1, 2, 3, 8, 9 lie left of it.
// - Top chord 8, moments about node 4 (9000, 0), forces N positive in tension:
//   load right of the cut (a >= 9000), left part: -9000 R1 - 3000 N = 0, so
//   N = -3 (L - a) / L; load left (a <= 6000), right part: 9000 R7 + 3000 N =
//   0, so N = -3 a / L. At the nodes: 0, -1/2, -1, -3/2, -1, -1/2, 0.
// - Bottom chord 3, moments about node 9 (6000, -3000): a >= 6000, left part:
//   -6000 R1 + 3000 N = 0, N = 2 (L - a) / L; a <= 3000, right part: 12000 R7
//   - 3000 N = 0, N = 4 a / L. At the nodes: 0, 2/3, 4/3, 1, 2/3, 1/3, 0.
// - Diagonal 19, vertical forces on the left part, the diagonal pulling it
//   down along (1, -1) / sqrt 2: a >= 9000: R1 - N / sqrt 2 = 0, N = sqrt 2
//   (L - a) / L; a <= 6000: R1 - 1 - N / sqrt 2 = 0, N = -sqrt 2 a / L. At the
//   nodes: 0, -sqrt 2 / 6, -sqrt 2 / 3, sqrt 2 / 2, sqrt 2 / 3, sqrt 2 / 6, 0.
// The analysis's angle constant 3.1415927 keeps them within about 1e-7.
TEST(InfluenceTest, PrattBridgeOrdinatesAreTheMethodOfSections) {
  const InfluenceOutcome outcome = ComputeInfluence(
      Example("pratt-bridge.dat"), std::vector<int>{1, 2, 3, 4, 5, 6, 7}, kDirectionZ);
  ASSERT_TRUE(outcome);
  const InfluenceLines& lines = outcome.lines;
  EXPECT_EQ(lines.positions, (std::vector<double>{0, 3000, 6000, 9000, 12000, 15000, 18000}));
  const double r2 = std::sqrt(2.0);
  const auto find = [&](QuantityKind kind, int number, std::int16_t direction) -> const Quantity& {
    for (const Quantity& q : lines.quantities)
      if (q.kind == kind && q.number == number &&
          (kind == QuantityKind::kMemberForce || q.direction == direction))
        return q;
    ADD_FAILURE() << "no quantity " << number;
    return lines.quantities.front();
  };
  const struct {
    QuantityKind kind;
    int number;
    std::int16_t direction;
    std::vector<double> expected;
  } cases[] = {
      {QuantityKind::kMemberForce, 8, kDirectionZ, {0, -0.5, -1, -1.5, -1, -0.5, 0}},
      {QuantityKind::kMemberForce, 9, kDirectionZ, {0, -0.5, -1, -1.5, -1, -0.5, 0}},
      {QuantityKind::kMemberForce, 3, kDirectionZ, {0, 2. / 3, 4. / 3, 1, 2. / 3, 1. / 3, 0}},
      {QuantityKind::kMemberForce,
       19,
       kDirectionZ,
       {0, -r2 / 6, -r2 / 3, r2 / 2, r2 / 3, r2 / 6, 0}},
      {QuantityKind::kReaction, 1, kDirectionZ, {-1, -5. / 6, -4. / 6, -0.5, -2. / 6, -1. / 6, 0}},
      {QuantityKind::kReaction, 7, kDirectionZ, {0, -1. / 6, -2. / 6, -0.5, -4. / 6, -5. / 6, -1}},
      {QuantityKind::kReaction, 1, kDirectionX, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Quantity& q = find(c.kind, c.number, c.direction);
    for (std::size_t k = 0; k < c.expected.size(); ++k)
      EXPECT_NEAR(q.ordinates[k], c.expected[k], 1e-6) << QuantityName(q) << " at node " << k + 1;
  }
  // Between nodes the deck shares the load: the top chord at 7.5 m.
  EXPECT_DOUBLE_EQ(lines.OrdinateAt(find(QuantityKind::kMemberForce, 8, kDirectionZ), 7500),
                   (find(QuantityKind::kMemberForce, 8, kDirectionZ).ordinates[2] +
                    find(QuantityKind::kMemberForce, 8, kDirectionZ).ordinates[3]) /
                       2);
  EXPECT_EQ(lines.OrdinateAt(find(QuantityKind::kMemberForce, 8, kDirectionZ), 18000.5), 0);
  // A quarter along the third panel the nearer node takes three quarters;
  // at the path's ends, the end nodes' own ordinates.
  const Quantity& chord = find(QuantityKind::kMemberForce, 3, kDirectionZ);
  EXPECT_DOUBLE_EQ(lines.OrdinateAt(chord, 6750),
                   0.75 * chord.ordinates[2] + 0.25 * chord.ordinates[3]);
  EXPECT_NEAR(lines.OrdinateAt(chord, 6750), 1.25, 1e-6);
  const Quantity& right = find(QuantityKind::kReaction, 7, kDirectionZ);
  const Quantity& left = find(QuantityKind::kReaction, 1, kDirectionZ);
  EXPECT_EQ(lines.OrdinateAt(right, 18000), right.ordinates[6]);
  EXPECT_EQ(lines.OrdinateAt(left, 0), left.ordinates[0]);
  EXPECT_NEAR(lines.OrdinateAt(right, 18000), -1, 1e-6);
}

// Along a deck that climbs, the positions are the lengths travelled: the top
// chord of the Pratt bridge reached up its end posts at 45 degrees.
TEST(InfluenceTest, PositionsAlongAnInclinedPathAreItsLengths) {
  const InfluenceOutcome outcome = ComputeInfluence(
      Example("pratt-bridge.dat"), std::vector<int>{1, 8, 9, 10, 11, 12, 7}, kDirectionZ);
  ASSERT_TRUE(outcome);
  const double post = std::hypot(3000.0, 3000.0);
  const std::vector<double> expected{0,           post,         post + 3000,        post + 6000,
                                     post + 9000, post + 12000, post + 12000 + post};
  ASSERT_EQ(outcome.lines.positions.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_DOUBLE_EQ(outcome.lines.positions[k], expected[k]) << "path node " << k + 1;
  EXPECT_DOUBLE_EQ(outcome.lines.Length(), 2 * post + 12000);
}

TEST(InfluenceTest, RefusesWhatAnalyzeRefusesAndPathsThatCannotCarryALoad) {
  const TrussModel pratt = Example("pratt-bridge.dat");
  // No diagonal in the third panel: that panel can shear.
  TrussModel sheared = pratt;
  sheared.elements.erase(sheared.elements.begin() + 18);
  sheared.elementCount = 20;
  TrussModel unconnected = pratt;
  unconnected.nodes.push_back({21000, 0});
  unconnected.nodeCount = 13;
  TrussModel badArea = pratt;
  badArea.elements[4].area = 0;
  TrussModel unused = pratt;
  unused.nodes.push_back({-10, 0});
  unused.nodeCount = 13;

  const std::vector<int> deck{1, 2, 3, 4, 5, 6, 7};
  const struct {
    const char* what;
    const TrussModel& model;
    std::vector<int> path;
    InfluenceFault fault;
    PathFault pathFault;
    int node;  // the path's node, or the singular row's DOF
  } cases[] = {
      {"mechanism", sheared, deck, InfluenceFault::kMechanism, PathFault::kNone, 0},
      {"unconnected node", unconnected, deck, InfluenceFault::kSingularRow, PathFault::kNone, 25},
      {"model fault", badArea, deck, InfluenceFault::kModel, PathFault::kNone, 0},
      {"one node", pratt, {3}, InfluenceFault::kPath, PathFault::kTooShort, 0},
      {"no such node", pratt, {1, 2, 13}, InfluenceFault::kPath, PathFault::kNodeNotInUse, 13},
      {"node 0", pratt, {0, 1}, InfluenceFault::kPath, PathFault::kNodeNotInUse, 0},
      {"row not in use", unused, {12, 13}, InfluenceFault::kPath, PathFault::kNodeNotInUse, 13},
      {"twice", pratt, {1, 2, 3, 2}, InfluenceFault::kPath, PathFault::kRepeated, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InfluenceOutcome outcome = ComputeInfluence(c.model, c.path, kDirectionZ);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.fault, c.fault);
    EXPECT_EQ(outcome.path.fault, c.pathFault);
    if (c.fault == InfluenceFault::kPath) {
      EXPECT_EQ(outcome.path.node, c.node);
    }
    if (c.fault == InfluenceFault::kSingularRow) {
      EXPECT_EQ(outcome.singularRow, c.node);
    }
    if (c.fault == InfluenceFault::kModel) {
      EXPECT_EQ(ModelFaultText(outcome.model), "Element 5: area is not positive.");
    }
    EXPECT_TRUE(outcome.lines.quantities.empty());
  }
  // The mechanism is named as the analysis names it.
  const InfluenceOutcome sheared3 = ComputeInfluence(sheared, deck, kDirectionZ);
  ASSERT_TRUE(sheared3.motion.has_value());
  EXPECT_FALSE(sheared3.motion->sentence.empty());
  TrussModel twin = pratt;  // a node where node 2 stands, on the path after it
  twin.nodes.push_back({3000, 0});
  twin.nodeCount = 13;
  const PathCheck samePlace = CheckPath(twin, std::vector<int>{1, 2, 13});
  EXPECT_EQ(samePlace.fault, PathFault::kSamePlace);
  EXPECT_EQ(samePlace.node, 13);
}

}  // namespace
}  // namespace truss::design
