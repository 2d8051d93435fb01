// Tests of the solve object: one factorisation serves any number of load
// vectors, and what stops it (a zero row, a mechanism, loads on supports) is
// said once, at the stage that finds it.
#include "analysis/truss_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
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

// Member elongations of a motion, each relative to its largest component.
void ExpectStrainsNoMember(const TrussModel& m, const std::vector<double>& u) {
  double largest = 0;
  for (const double v : u) largest = std::max(largest, std::fabs(v));
  ASSERT_GT(largest, 0);
  for (const Element& e : m.elements) {
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    const double stretch = ((b.x - a.x) * (u[2 * e.right - 2] - u[2 * e.left - 2]) +
                            (b.z - a.z) * (u[2 * e.right - 1] - u[2 * e.left - 1])) /
                           std::hypot(b.x - a.x, b.z - a.z);
    EXPECT_NEAR(stretch, 0, 1e-9 * largest) << e.left << "-" << e.right;
  }
  for (const FixedDisplacement& f : m.fixed) EXPECT_EQ(u[DofNumber(f.node, f.direction) - 1], 0);
}

TrussModel WithoutMember(TrussModel m, int left, int right) {
  std::erase_if(m.elements, [&](const Element& e) { return e.left == left && e.right == right; });
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  return m;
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
  const TrussModel folding = WithoutMember(Chain(40), 19, 21);
  const TrussSolver mechanism(folding);
  EXPECT_TRUE(mechanism.Factorisation());
  ASSERT_TRUE(mechanism.Motion());
  EXPECT_TRUE(mechanism.Motion()->sentence.ends_with("can move.")) << mechanism.Motion()->sentence;
  // What is named moves no support and strains no member.
  ExpectStrainsNoMember(folding, mechanism.Motion()->displacement);
  // No results stand for a mechanism: zeros, as after a zero row.
  LoadVector load = mechanism.Loads(std::vector<GivenForce>{{20, kDirectionZ, 1000}});
  EXPECT_TRUE(mechanism.Substitute(load.values));
  EXPECT_EQ(load.values(40), 0);
}

// Springs and inclined rollers on the large path. A node hung from the
// chain's end by one bar along its surface's normal slides along the
// surface: named in x and z. The chain on a spring and with its roller
// turned to 25 degrees stands, the roller pushing normal to its surface.
TEST(TrussSolverLargePath, SpringsAndInclinesHoldAndMoveAsTheyShould) {
  const double c = std::cos(25 * std::numbers::pi / 180), s = std::sin(25 * std::numbers::pi / 180);
  TrussModel sliding = Chain(40);
  sliding.nodes.push_back({19500 - 1000 * s, -1000 + 1000 * c});
  sliding.nodeCount = 41;
  sliding.elements.push_back({40, 41, 1, 10, 3.333});
  sliding.elementCount = static_cast<std::int16_t>(sliding.elements.size());
  sliding.actions.inclines = {{41, 25}};
  sliding.actions.springs = {{2, kDirectionZ, 30}};
  const TrussSolver mechanism(sliding);
  ASSERT_TRUE(mechanism.Motion());
  EXPECT_EQ(mechanism.Motion()->sentence, "Node 41 can move.");
  const std::vector<double>& u = mechanism.Motion()->displacement;
  ExpectStrainsNoMember(sliding, u);
  const double along = c * u[80] + s * u[81], normal = -s * u[80] + c * u[81];
  EXPECT_NEAR(normal, 0, 1e-9 * std::fabs(along));
  EXPECT_GT(std::fabs(along), 0);

  auto onIncline = [](TrussModel m) {
    m.fixed.pop_back();
    m.fixedCount = static_cast<std::int16_t>(m.fixed.size());
    m.actions.inclines = {{39, 25}};
    m.actions.springs = {{2, kDirectionZ, 30}};
    return m;
  };
  const TrussModel standing = onIncline(Chain(40));
  const TrussSolver solver(standing);
  ASSERT_TRUE(solver.Factorisation());
  ASSERT_FALSE(solver.Motion());
  LoadVector load = solver.Loads(std::vector<GivenForce>{{20, kDirectionZ, 1900}});
  ASSERT_TRUE(solver.Substitute(load.values));
  const AnalysisResults r = solver.Results(load);
  // The roller's reaction is normal to its surface, and the truss is in
  // equilibrium: the lines of the free directions hold their loads, those
  // of the pin, the roller and the spring their forces on the truss.
  const double rx = r.reaction[76], rz = r.reaction[77];
  EXPECT_NEAR(c * rx + s * rz, 0, 1e-9 * 1900);
  EXPECT_GT(std::fabs(rz), 100);
  EXPECT_NEAR(r.reaction[DofNumber(20, kDirectionZ) - 1], 1900, 1e-9);
  double fx = 0, fz = 0, moment = 0;
  for (int node = 1; node <= 40; ++node) {
    const NodeCoord& p = standing.nodes[static_cast<std::size_t>(node - 1)];
    const double x = r.reaction[2 * node - 2], z = r.reaction[2 * node - 1];
    fx += x;
    fz += z;
    moment += z * p.x - x * p.z;
  }
  EXPECT_NEAR(fx, 0, 1e-8 * 1900);
  EXPECT_NEAR(fz, 0, 1e-8 * 1900);
  EXPECT_NEAR(moment, 0, 1e-8 * 1900 * 19000);
  EXPECT_NE(r.displacement[DofNumber(2, kDirectionZ) - 1], 0);
  EXPECT_NEAR(r.reaction[DofNumber(2, kDirectionZ) - 1],
              -30 * r.displacement[DofNumber(2, kDirectionZ) - 1], 1e-12);
}

}  // namespace
}  // namespace truss
