// Tests of the actions in the solve against references no one here wrote: a
// published truss with a support settlement, the closed form of three bars
// with one heated, and statics of springs and inclined rollers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "analysis/run_analysis.h"
#include "analysis/solve.h"
#include "model/status_line.h"
#include "results/results_data.h"
#include "support/temp_dir.h"

namespace truss {
namespace {

struct Bar {
  int left, right;
  double area;
};

TrussModel Model(std::vector<NodeCoord> nodes, const std::vector<Bar>& bars,
                 const std::vector<std::pair<int, int>>& supports,
                 const std::vector<GivenForce>& loads, double e0) {
  TrussModel m;
  m.title = "Data (N mm)";
  m.nodeCount = static_cast<std::int16_t>(nodes.size());
  m.nodes = std::move(nodes);
  for (const Bar& b : bars)
    m.elements.push_back(
        {static_cast<std::int16_t>(b.left), static_cast<std::int16_t>(b.right), 1, b.area, 1});
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  for (const auto& [node, direction] : supports)
    m.fixed.push_back({static_cast<std::int16_t>(node), static_cast<std::int16_t>(direction)});
  m.fixedCount = static_cast<std::int16_t>(m.fixed.size());
  m.forces = loads;
  m.forceCount = static_cast<std::int16_t>(loads.size());
  m.e0 = e0;
  return m;
}

double Ux(const AnalysisResults& r, int node) { return r.displacement[2 * node - 2]; }
double Uz(const AnalysisResults& r, int node) { return r.displacement[2 * node - 1]; }
double Rx(const AnalysisResults& r, int node) { return r.reaction[2 * node - 2]; }
double Rz(const AnalysisResults& r, int node) { return r.reaction[2 * node - 1]; }

AnalysisResults Solved(const TrussModel& m) {
  const SolveOutcome s = Solve(m);
  EXPECT_TRUE(s.decomposition);
  EXPECT_FALSE(s.motion) << s.motion->sentence;
  EXPECT_TRUE(s.substitution);
  return s.results;
}

// Twelve joints, 21 bars, panels 12 x 12: bottom chord 1..7, top chord 8..12
// (z up is negative); E 10000, A 30; 20, 40, 30, 10, 30 down at 2..6;
// joint 1 pinned, 7 on a roller, 8 held in x and moved 0.01 to the right.
TrussModel SettledBridge() {
  std::vector<NodeCoord> nodes;
  for (int i = 0; i < 7; ++i) nodes.push_back({12.0 * i, 0});
  for (int i = 1; i <= 5; ++i) nodes.push_back({12.0 * i, -12});
  std::vector<Bar> bars;
  const int ends[21][2] = {{1, 2},  {2, 3},  {3, 4},  {4, 5}, {5, 6},  {6, 7},   {1, 8},
                           {2, 8},  {2, 9},  {3, 9},  {4, 9}, {4, 10}, {4, 11},  {5, 11},
                           {6, 11}, {6, 12}, {7, 12}, {8, 9}, {9, 10}, {10, 11}, {11, 12}};
  for (const auto& e : ends) bars.push_back({e[0], e[1], 30});
  std::vector<GivenForce> loads;
  const double down[] = {20, 40, 30, 10, 30};
  for (int j = 2; j <= 6; ++j)
    loads.push_back({static_cast<std::int16_t>(j), kDirectionZ, down[j - 2]});
  TrussModel m = Model(nodes, bars, {{1, 1}, {1, 2}, {7, 2}, {8, 1}}, loads, 10000);
  m.actions.settlements.push_back({8, kDirectionX, 0.01});
  return m;
}

TEST(ActionsSolve, APublishedTrussWithASettlementGivesItsReactionsAndDeflection) {
  const AnalysisResults r = Solved(SettledBridge());
  // The published values (z down here, up there), from a frame code whose
  // members keep a tiny bending stiffness.
  EXPECT_NEAR(Rx(r, 1), 60.633, 1e-4 * 60.633);
  EXPECT_NEAR(Rz(r, 1), -76.772, 1e-4 * 76.772);
  EXPECT_NEAR(Rz(r, 7), -53.228, 1e-4 * 53.228);
  EXPECT_NEAR(Rx(r, 8), -60.633, 1e-4 * 60.633);
  EXPECT_NEAR(Uz(r, 4), 0.041661, 1e-4 * 0.041661);
  EXPECT_DOUBLE_EQ(Ux(r, 8), 0.01);
  // Every other line of the reactions is the load applied there.
  EXPECT_NEAR(Rz(r, 3), 40, 1e-9);
  EXPECT_NEAR(Rx(r, 10), 0, 1e-9);
}

// One vertical bar heated 50 K between two bars at 30 degrees to it, all
// hung from the ground at their upper ends and meeting at node 4; E 200000,
// A 1000, alpha 1.2e-5, the vertical bar 1000 long. Compatibility and
// equilibrium give d = alpha dT L / (1 + 2 cos^3 30).
TEST(ActionsSolve, AHeatedBarBetweenTwoOthersMatchesItsClosedForm) {
  const double t30 = std::tan(std::numbers::pi / 6);
  TrussModel m = Model({{-1000 * t30, 0}, {0, 0}, {1000 * t30, 0}, {0, 1000}},
                       {{1, 4, 1000}, {2, 4, 1000}, {3, 4, 1000}},
                       {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}, {}, 200000);
  m.actions.temperatures.push_back({2, 50, std::nullopt});
  const AnalysisResults r = Solved(m);
  const double c = std::cos(std::numbers::pi / 6);
  const double d = 1.2e-5 * 50 * 1000 / (1 + 2 * c * c * c);
  EXPECT_NEAR(d, 0.26098, 5e-6);
  EXPECT_NEAR(r.members[1].force, -67804, 1);
  EXPECT_NEAR(r.members[0].force, 39147, 1);
  EXPECT_NEAR(r.members[2].force, 39147, 1);
  // Within what the analysis's angle constant leaves (a few 1e-8).
  EXPECT_NEAR(Uz(r, 4), d, 1e-7 * d);
  EXPECT_NEAR(r.members[1].force, 200000 * 1000 * (d / 1000 - 1.2e-5 * 50), 1e-7 * 67804);
  EXPECT_NEAR(r.members[1].stress, r.members[1].force / 1000, 1e-9);
  // The supports hold what the bars push: nothing is loaded.
  EXPECT_NEAR(Rz(r, 2), -r.members[1].force, 1e-6);
  EXPECT_NEAR(Rz(r, 1) + Rz(r, 2) + Rz(r, 3), 0, 1e-6);
  // A misfit of the same elongation is the same action.
  TrussModel misfit = m;
  misfit.actions.temperatures.clear();
  misfit.actions.misfits.push_back({2, 1.2e-5 * 50 * 1000});
  const AnalysisResults same = Solved(misfit);
  EXPECT_NEAR(same.members[1].force, r.members[1].force, 1e-6);
  EXPECT_NEAR(Uz(same, 4), Uz(r, 4), 1e-12);
}

// A statically determinate truss free to expand moves without stress.
TEST(ActionsSolve, ADeterminateTrussTakesItsInitialStrainsWithoutForce) {
  TrussModel m = Model({{0, 0}, {1000, 0}, {500, -500}}, {{1, 2, 10}, {2, 3, 10}, {3, 1, 10}},
                       {{1, 1}, {1, 2}, {2, 2}}, {{3, kDirectionZ, 1000}}, 200000);
  const AnalysisResults loaded = Solved(m);
  m.actions.temperatures.push_back({1, 40, 1e-5});
  m.actions.misfits.push_back({2, -3});
  const AnalysisResults r = Solved(m);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.members[j].force, loaded.members[j].force, 1e-6);
  EXPECT_NEAR(Ux(r, 2), Ux(loaded, 2) + 1e-5 * 40 * 1000, 1e-9);
  for (int dof = 0; dof < 6; ++dof) EXPECT_NEAR(r.reaction[dof], loaded.reaction[dof], 1e-6);
}

// A bar hung from a spring: the spring takes the load, its force on the
// truss is -k u, and a truss held only by springs stands.
TEST(ActionsSolve, SpringsHoldTheTrussAndPushBackMinusKU) {
  // Node 1 on springs in x and z, node 2 on a spring in z; a bar between.
  TrussModel m = Model({{0, 0}, {1000, 0}}, {{1, 2, 100}}, {}, {{2, kDirectionZ, 600}}, 200000);
  m.actions.springs = {{1, kDirectionX, 50}, {1, kDirectionZ, 200}, {2, kDirectionZ, 300}};
  const AnalysisResults r = Solved(m);
  EXPECT_NEAR(Uz(r, 2), 2, 1e-12);  // 600 / 300
  EXPECT_NEAR(Uz(r, 1), 0, 1e-12);
  EXPECT_NEAR(Rz(r, 2), -600, 1e-9);
  EXPECT_NEAR(r.members[0].force, 0, 1e-9);

  // Springs alone that leave the truss free to turn: named as a support
  // would be.
  TrussModel turning = m;
  turning.actions.springs = {{1, kDirectionX, 50}, {1, kDirectionZ, 200}};
  const SolveOutcome s = Solve(turning);
  EXPECT_FALSE(s.decomposition);
  EXPECT_EQ(s.decomposition.row, DofNumber(2, kDirectionZ));
  // A square on three springs that cannot hold it against turning.
  TrussModel square =
      Model({{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}},
            {{1, 2, 10}, {2, 3, 10}, {3, 4, 10}, {4, 1, 10}, {1, 3, 10}}, {}, {}, 200000);
  square.actions.springs = {{1, kDirectionX, 50}, {2, kDirectionX, 50}, {3, kDirectionX, 50}};
  const SolveOutcome free = Solve(square);
  ASSERT_TRUE(free.motion);
  EXPECT_EQ(free.motion->sentence, "The whole truss can move in z.");
  square.actions.springs.push_back({2, kDirectionZ, 10});
  Solved(square);
}

// A node on a surface at 30 degrees: its reaction is normal to the surface
// and it moves along it.
TEST(ActionsSolve, AnInclinedRollerPushesNormalToItsSurface) {
  // Two bars from pins at 1 and 3 to node 2, which also rests on a surface.
  TrussModel m = Model({{0, 0}, {1000, 0}, {2000, -1000}}, {{1, 2, 10}, {2, 3, 10}},
                       {{1, 1}, {1, 2}}, {{2, kDirectionZ, 1000}, {2, kDirectionX, 300}}, 200000);
  m.actions.inclines.push_back({2, 30});
  // Node 3 is free and held by its bar only along it: pin it instead.
  m.fixed.push_back({3, kDirectionX});
  m.fixed.push_back({3, kDirectionZ});
  m.fixedCount = 4;
  const AnalysisResults r = Solved(m);
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  // The reaction is along the normal (-sin, cos).
  EXPECT_NEAR(Rx(r, 2) * c + Rz(r, 2) * s, 0, 1e-9);
  // The node moves along the surface.
  EXPECT_NEAR(-Ux(r, 2) * s + Uz(r, 2) * c, 0, 1e-12);
  // Equilibrium of node 2: the bars, the roller and the load.
  double fx = 300 + Rx(r, 2), fz = 1000 + Rz(r, 2);
  const NodeCoord p[] = {{0, 0}, {1000, 0}, {2000, -1000}};
  for (int j = 0; j < 2; ++j) {
    const NodeCoord other = p[j == 0 ? 0 : 2];
    const double dx = other.x - p[1].x, dz = other.z - p[1].z, l = std::hypot(dx, dz);
    fx += r.members[j].force * dx / l;
    fz += r.members[j].force * dz / l;
  }
  EXPECT_NEAR(fx, 0, 1e-8);
  EXPECT_NEAR(fz, 0, 1e-8);

  // 0 degrees is a z support, 90 an x support, to the last bit.
  for (const auto& [angle, direction] : {std::pair{0.0, kDirectionZ}, {90.0, kDirectionX}}) {
    TrussModel inclined = m, held = m;
    inclined.actions.inclines = {{2, angle}};
    held.actions.inclines.clear();
    held.fixed.push_back({2, direction});
    held.fixedCount = 5;
    const AnalysisResults a = Solved(inclined), b = Solved(held);
    for (std::size_t i = 0; i < a.displacement.size(); ++i)
      EXPECT_NEAR(a.displacement[i], b.displacement[i], 1e-12 * (1 + std::fabs(b.displacement[i])));
    for (std::size_t j = 0; j < a.members.size(); ++j)
      EXPECT_NEAR(a.members[j].force, b.members[j].force, 1e-9);
  }
}

// The report of a model with actions: their lines after the loads, read back
// by the results reader, and the settled support's reaction.
TEST(ActionsSolve, TheReportEchoesTheActionsAndTheReaderTakesThemBack) {
  testing::TempDir dir;
  testing::WriteFile(dir.File("m.dat"),
                     "Data (N mm)\r\n    3    3       200000\r\n         0         0\r\n"
                     "      1000         0\r\n       500      -500\r\n"
                     "    1    2   1        10     3.333\r\n    2    3   1        10     3.333\r\n"
                     "    3    1   1        10     3.333\r\n 3 \r\n 1  1 \r\n 1  2 \r\n 2  2 \r\n"
                     " 1 \r\n 3  2  1000 \r\nend\r\nactions 1\r\nsettlement 2 z 5\r\n"
                     "spring 3 x 100\r\ntemperature 1 40\r\nmisfit 2 -0.5\r\nend actions\r\n");
  RecordingStatusLine status;
  const AnalysisOutcome outcome = RunAnalysis(dir.File("m.dat"), dir.File("Truss.csv"), status);
  ASSERT_TRUE(outcome.completed) << status.Text();
  const std::string& report = *outcome.report;
  EXPECT_NE(report.find("# of given forces =, 1 \r\nz-component at node #, 3  (value=, 1000 , )\r\n"
                        "\r\n# of actions =, 4 \r\n"
                        "settlement z-component at node #, 2  (value=, 5 , )\r\n"
                        "spring x-component at node #, 3  (stiffness=, 100 , )\r\n"
                        "temperature at elmt no., 1  (change=, 40 , alpha=, 1.2E-05 , )\r\n"
                        "misfit at elmt no., 2  (value=,-.5 , )\r\n\r\n--- Results ---\r\n"),
            std::string::npos)
      << report;
  const ResultsReadResult read = ParseResultsFile(report);
  ASSERT_TRUE(read) << ReportFaultReason(read.fault);
  EXPECT_EQ(read.data.actions.settlements, (std::vector<Settlement>{{2, kDirectionZ, 5}}));
  EXPECT_EQ(read.data.actions.springs, (std::vector<Spring>{{3, kDirectionX, 100}}));
  ASSERT_EQ(read.data.actions.temperatures.size(), 1u);
  EXPECT_EQ(read.data.actions.temperatures[0].Expansion(), 1.2e-5);
  EXPECT_EQ(read.data.actions.misfits, (std::vector<Misfit>{{2, -0.5}}));
  EXPECT_EQ(read.data.displacements[1].uz, 5.0f);
}

}  // namespace
}  // namespace truss
