// Tests of the solve object: one factorisation serves any number of load
// vectors, and what stops it (a zero row, a mechanism, loads on supports) is
// said once, at the stage that finds it.
#include "analysis/truss_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace truss {
namespace {

TrussModel Model(const std::vector<NodeCoord>& nodes,
                 const std::vector<std::pair<int, int>>& members,
                 const std::vector<std::pair<int, int>>& supports) {
  TrussModel m;
  m.nodeCount = static_cast<std::int16_t>(nodes.size());
  m.nodes = nodes;
  for (const auto& [a, b] : members)
    m.elements.push_back(
        {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 1, 10, 3.333});
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  for (const auto& [node, direction] : supports)
    m.fixed.push_back({static_cast<std::int16_t>(node), static_cast<std::int16_t>(direction)});
  m.fixedCount = static_cast<std::int16_t>(m.fixed.size());
  m.e0 = 200000;
  return m;
}

// The README's triangle: pinned at 1, on a z roller at 2, loaded at 3.
TrussModel Triangle() {
  return Model({{0, 0}, {1000, 0}, {500, -500}}, {{1, 2}, {2, 3}, {3, 1}},
               {{1, 1}, {1, 2}, {2, 2}});
}

TEST(TrussSolver, OneFactorisationSolvesEveryLoadVectorAsIfAlone) {
  const TrussModel m = Triangle();
  const TrussSolver solver(m);
  ASSERT_TRUE(solver.Factorisation());
  EXPECT_FALSE(solver.Motion());

  // 1000 N down at node 3: the closed form of the statically determinate
  // triangle (EA = 200000 x 10 N for every member), within what the
  // analysis's angle constant leaves (a few 1e-8 of each value).
  LoadVector down = solver.Loads(std::vector<GivenForce>{{3, kDirectionZ, 1000}});
  ASSERT_TRUE(solver.Substitute(down.values));
  const AnalysisResults r = solver.Results(down.values);
  const double ea = 200000.0 * 10;
  EXPECT_NEAR(r.members[0].force, 500, 1e-4);
  EXPECT_NEAR(r.members[1].force, -500 * std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(r.members[2].force, -500 * std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(r.members[0].stress, 50, 1e-5);
  // Node 3 moves half the stretch of member 1 to the right, and down by
  // virtual work: the sum of N n L / EA.
  EXPECT_NEAR(r.displacement[4], 500 * 1000 / ea / 2, 1e-7);
  EXPECT_NEAR(r.displacement[5], (500 * 0.5 * 1000 + 2 * 500 * 1000 * 0.5 * std::sqrt(2.0)) / ea,
              1e-7);
  // The supports push back what the load pushes: 500 N up at 1 and at 2,
  // nothing in x; at free directions the rows give the loads themselves.
  EXPECT_NEAR(r.reaction[0], 0, 1e-9);
  EXPECT_NEAR(r.reaction[1], -500, 1e-4);
  EXPECT_NEAR(r.reaction[3], -500, 1e-4);
  EXPECT_NEAR(r.reaction[1] + r.reaction[3], -1000, 1e-9);
  EXPECT_NEAR(r.reaction[5], 1000, 1e-9);

  // A second vector after the first, then the first again: the substitution
  // leaves the factorisation as it was.
  LoadVector across = solver.UnitLoad(DofNumber(3, kDirectionX));
  ASSERT_TRUE(solver.Substitute(across.values));
  const TrussSolver fresh(m);
  LoadVector acrossAlone = fresh.UnitLoad(DofNumber(3, kDirectionX));
  ASSERT_TRUE(fresh.Substitute(acrossAlone.values));
  for (int i = 1; i <= solver.DofCount(); ++i) EXPECT_EQ(across.values(i), acrossAlone.values(i));
  LoadVector again = solver.Loads(std::vector<GivenForce>{{3, kDirectionZ, 1000}});
  ASSERT_TRUE(solver.Substitute(again.values));
  EXPECT_EQ(solver.Results(again.values).displacement, r.displacement);
}

TEST(TrussSolver, LoadsOnSupportsAreListedAndLeftOut) {
  const TrussSolver solver(Triangle());
  LoadVector load = solver.Loads(std::vector<GivenForce>{
      {2, kDirectionZ, 300}, {3, kDirectionZ, 1000}, {1, kDirectionX, -50}});
  EXPECT_EQ(load.onSupports, (std::vector<int>{4, 1}));
  EXPECT_EQ(load.values(4), 0);
  EXPECT_EQ(load.values(1), 0);
  EXPECT_EQ(load.values(6), 1000);
}

TEST(TrussSolver, AZeroRowStopsBeforeTheMechanismAndSolvesToZero) {
  // Node 4 is reached by no member.
  const TrussModel m = Model({{0, 0}, {1000, 0}, {500, -500}, {2000, 0}}, {{1, 2}, {2, 3}, {3, 1}},
                             {{1, 1}, {1, 2}, {2, 2}});
  const TrussSolver solver(m);
  EXPECT_EQ(solver.Factorisation(), (LuOutcome{LuKind::kSingularRow, 7}));
  EXPECT_FALSE(solver.Motion());
  LoadVector load = solver.Loads(std::vector<GivenForce>{{3, kDirectionZ, 1000}});
  EXPECT_TRUE(solver.Substitute(load.values));
  for (int i = 1; i <= solver.DofCount(); ++i) EXPECT_EQ(load.values(i), 0) << i;
}

TEST(TrussSolver, AMechanismIsNamedAfterAFactorisationOnFlooredPivots) {
  // The square panel without its diagonal sways.
  const TrussModel m = Model({{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}},
                             {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{1, 1}, {1, 2}, {2, 2}});
  const TrussSolver solver(m);
  EXPECT_TRUE(solver.Factorisation());
  ASSERT_TRUE(solver.Motion());
  EXPECT_EQ(solver.Motion()->sentence, "Nodes 3 and 4 can move in x.");
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// The triangle chain of tests/support/chain_model.h, 40 nodes: past the
// windows, so the sparse path.
TrussModel Chain(int nodes) {
  std::vector<NodeCoord> xz;
  std::vector<std::pair<int, int>> members;
  for (int i = 0; i < nodes; ++i)
    xz.push_back({1000.0 * (i / 2) + 500 * (i % 2), i % 2 ? -1000.0 : 0});
  for (int n = 2; n <= nodes; ++n) {
    members.push_back({n - 1, n});
    if (n >= 3) members.push_back({n - 2, n});
  }
  return Model(xz, members, {{1, 1}, {1, 2}, {nodes - 1, 2}});
}

TEST(TrussSolverLargePath, SolvesAsTheWindowsPathWouldInEveryWordAndNumber) {
  TrussModel m = Chain(40);
  ASSERT_TRUE(TrussSolver::IsLarge(m));
  const TrussSolver solver(m);
  ASSERT_TRUE(solver.Factorisation());
  EXPECT_FALSE(solver.Motion());
  // Statically determinate: the reactions of a simply supported span
  // (nodes 1 and 39 on the bottom chord, 19 000 mm apart), load at node 20.
  LoadVector load = solver.Loads(std::vector<GivenForce>{{20, kDirectionZ, 1900}});
  ASSERT_TRUE(solver.Substitute(load.values));
  const AnalysisResults r = solver.Results(load.values);
  const double x20 = 9500;  // node 20 (index 19) is a top node at x = 9500
  EXPECT_NEAR(r.reaction[DofNumber(1, kDirectionZ) - 1], -1900 * (19000 - x20) / 19000, 1e-6);
  EXPECT_NEAR(r.reaction[DofNumber(39, kDirectionZ) - 1], -1900 * x20 / 19000, 1e-6);
  EXPECT_NEAR(r.reaction[DofNumber(20, kDirectionZ) - 1], 1900, 1e-9);
  // The node hanging past the support carries nothing.
  EXPECT_NEAR(r.members.back().force, 0, 1e-6);
}

TEST(TrussSolverLargePath, AZeroRowAndAMechanismAreFoundAndNamed) {
  TrussModel unconnected = Chain(40);
  unconnected.nodes.push_back({50000, 0});
  unconnected.nodeCount = 41;
  const TrussSolver zeroRow(unconnected);
  EXPECT_EQ(zeroRow.Factorisation(), (LuOutcome{LuKind::kSingularRow, 81}));
  EXPECT_EQ(SingularRowSentence(unconnected, zeroRow.Factorisation().row),
            "Node 41 is not connected.");

  // Without the diagonal 20-21 the chain folds at node 21 and what is right
  // of it swings.
  TrussModel folding = Chain(40);
  for (std::size_t j = 0; j < folding.elements.size(); ++j)
    if (folding.elements[j].left == 19 && folding.elements[j].right == 21) {
      folding.elements.erase(folding.elements.begin() + static_cast<std::ptrdiff_t>(j));
      break;
    }
  folding.elementCount = static_cast<std::int16_t>(folding.elements.size());
  const TrussSolver mechanism(folding);
  EXPECT_TRUE(mechanism.Factorisation());
  ASSERT_TRUE(mechanism.Motion());
  EXPECT_TRUE(mechanism.Motion()->sentence.ends_with("can move.")) << mechanism.Motion()->sentence;
  // What is named moves no support and strains no member.
  const std::vector<double>& u = mechanism.Motion()->displacement;
  double largest = 0;
  for (const double v : u) largest = std::max(largest, std::fabs(v));
  for (const Element& e : folding.elements) {
    const NodeCoord& a = folding.nodes[e.left - 1];
    const NodeCoord& b = folding.nodes[e.right - 1];
    const double stretch = ((b.x - a.x) * (u[2 * e.right - 2] - u[2 * e.left - 2]) +
                            (b.z - a.z) * (u[2 * e.right - 1] - u[2 * e.left - 1])) /
                           std::hypot(b.x - a.x, b.z - a.z);
    EXPECT_NEAR(stretch, 0, 1e-9 * largest) << e.left << "-" << e.right;
  }
  for (const FixedDisplacement& f : folding.fixed)
    EXPECT_EQ(u[DofNumber(f.node, f.direction) - 1], 0);
  // No results stand for a mechanism: zeros, as after a zero row.
  LoadVector load = mechanism.Loads(std::vector<GivenForce>{{20, kDirectionZ, 1000}});
  EXPECT_TRUE(mechanism.Substitute(load.values));
  EXPECT_EQ(load.values(40), 0);
}

}  // namespace
}  // namespace truss
