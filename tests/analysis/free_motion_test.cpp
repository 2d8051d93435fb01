// Tests of naming a mechanism's free motion: each sentence form on a small
// truss, the motion named being free, and the node of a zero row.
#include "analysis/free_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/null_space.h"

namespace truss {
namespace {

// Builds small plane trusses from node, member and support lists and checks what FindFreeMotion
// and SingularRowSentence say about them. Nodes count from 1, and direction 1 is x, 2 is z. For a
// mechanism, the sentence is compared word for word, and the displacement goes to ExpectFree,
// which tests it against the geometry independently of the wording. Stable trusses must give no
// motion at all.
struct Support {
  int node, direction;
};

TrussModel Model(const std::vector<NodeCoord>& nodes,
                 const std::vector<std::pair<int, int>>& members,
                 const std::vector<Support>& supports) {
  TrussModel m;
  // The counts are taken from the lists, so they agree with them as long as the sizes fit 16 bits.
  m.nodeCount = static_cast<std::int16_t>(nodes.size());
  m.nodes = nodes;
  for (const auto& [a, b] : members)
    m.elements.push_back(
        {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 1, 10, 3.333});
  m.elementCount = static_cast<std::int16_t>(m.elements.size());
  for (const Support& s : supports)
    m.fixed.push_back({static_cast<std::int16_t>(s.node), static_cast<std::int16_t>(s.direction)});
  m.fixedCount = static_cast<std::int16_t>(m.fixed.size());
  m.e0 = 200000;
  return m;
}

const std::vector<NodeCoord> kTriangle = {{0, 0}, {1000, 0}, {500, -500}};
const std::vector<std::pair<int, int>> kTriangleMembers = {{1, 2}, {2, 3}, {3, 1}};
const std::vector<NodeCoord> kSquare = {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}};
const std::vector<std::pair<int, int>> kSquareMembers = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

// The square panel's upper edge carried by a stiff block of `blockNodes`
// nodes (3 to 5) that sways on the two legs.
TrussModel SwayingBlock(int blockNodes) {
  std::vector<NodeCoord> nodes = kSquare;
  std::vector<std::pair<int, int>> members = kSquareMembers;
  // Entry k of `above` becomes node 5 + k, and entry k of `bracing` holds its two members. Both
  // end at nodes already in the block and are not in one line, so the block stays rigid as it
  // grows.
  const NodeCoord above[] = {{250, -1250}, {750, -1250}, {500, -1500}};
  const std::pair<int, int> bracing[][2] = {{{4, 5}, {3, 5}}, {{5, 6}, {3, 6}}, {{5, 7}, {6, 7}}};
  for (int k = 0; k < blockNodes - 2; ++k) {
    nodes.push_back(above[k]);
    members.push_back(bracing[k][0]);
    members.push_back(bracing[k][1]);
  }
  // The bottom edge is held: node 1 is pinned, node 2 rests in z and member 1-2 fixes its x. Both
  // legs are upright, so nodes 3 and 4 can only move sideways, and the block shifts in x without
  // turning.
  return Model(nodes, members, {{1, 1}, {1, 2}, {2, 2}});
}

// The motion strains no member and moves no support, on the exact geometry.
void ExpectFree(const TrussModel& m, const std::vector<double>& u, const std::string& where) {
  // Entry 2 * node - 2 is the node's x and 2 * node - 1 its z, so a wrong size must stop the
  // helper before it indexes.
  ASSERT_EQ(u.size(), 2 * m.nodes.size()) << where;
  double largest = 0;
  for (double v : u) largest = std::max(largest, std::fabs(v));
  // A motion of all zeros would pass every check below, so it is ruled out here.
  EXPECT_GT(largest, 0) << where;
  for (const FixedDisplacement& f : m.fixed)
    EXPECT_EQ(u[DofNumber(f.node, f.direction) - 1], 0) << where;
  for (const Element& e : m.elements) {
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    const double l = std::hypot(b.x - a.x, b.z - a.z);
    // First-order change of length: the ends' relative displacement projected on the member's
    // direction. For a member from (0, 0) to (1000, 0) whose right end moves by (0, 1), it is
    // (1000 * 0 + 0 * 1) / 1000 = 0, so a turn counts as free.
    const double stretch = ((b.x - a.x) * (u[2 * e.right - 2] - u[2 * e.left - 2]) +
                            (b.z - a.z) * (u[2 * e.right - 1] - u[2 * e.left - 1])) /
                           l;
    // A free motion has no size of its own, so the tolerance grows with its largest component.
    EXPECT_NEAR(stretch, 0, 1e-12 * largest) << where;
  }
}

// The turning centre follows from the supports: an x roller puts it at that node's z, a z roller
// at that node's x. Rollers in x at 3 and in z at 2 give (1000, -500), where no node lies, hence
// no node in the sentence. In the long flat truss the centre is (10000, 0), 0.005 from node 2,
// which is near enough to be named. In the four-bar linkage node 2 moves 0.4 times as far as node
// 3, and only node 3 is named.
TEST(FreeMotion, NamesWhatMoves) {
  const struct {
    const char* what;
    TrussModel model;
    const char* sentence;
  } cases[] = {
      {"triangle on z rollers at 1 and 2", Model(kTriangle, kTriangleMembers, {{1, 2}, {2, 2}}),
       "The whole truss can move in x."},
      {"triangle on x rollers at 1 and 3", Model(kTriangle, kTriangleMembers, {{1, 1}, {3, 1}}),
       "The whole truss can move in z."},
      {"triangle pinned at 1 only", Model(kTriangle, kTriangleMembers, {{1, 1}, {1, 2}}),
       "The whole truss can turn about node 1."},
      {"triangle on an x roller at 3 and a z roller at 2",
       Model(kTriangle, kTriangleMembers, {{3, 1}, {2, 2}}), "The whole truss can turn."},
      {"triangle on one roller", Model(kTriangle, kTriangleMembers, {{2, 2}}),
       "The whole truss can move and turn."},
      {"triangle without supports", Model(kTriangle, kTriangleMembers, {}),
       "The truss has no supports."},
      {"square panel without its diagonal",
       Model(kSquare, kSquareMembers, {{1, 1}, {1, 2}, {2, 2}}), "Nodes 3 and 4 can move in x."},
      {"straight chain between two pins",
       Model({{0, 0}, {1000, 0}, {2000, 0}}, {{1, 2}, {2, 3}}, {{1, 1}, {1, 2}, {3, 1}, {3, 2}}),
       "Node 2 can move in z."},
      {"a block of three on two legs", SwayingBlock(3), "Nodes 3, 4 and 5 can move in x."},
      {"a block of four on two legs", SwayingBlock(4), "Nodes 3, 4, 5 and 6 can move in x."},
      {"a block of five on two legs", SwayingBlock(5),
       "Nodes 3, 4, 5, 6 and others can move in x."},
      {"a four-bar linkage whose two moving nodes move unequal amounts",
       Model({{0, 0}, {0, -1000}, {1000, -1000}, {1916.5, -600}}, {{1, 2}, {2, 3}, {3, 4}},
             {{1, 1}, {1, 2}, {4, 1}, {4, 2}}),
       "Node 3 can move."},
      {"a long flat truss turning about a centre within the tolerance of node 2",
       Model({{0, 0}, {10000, 0.005}, {5000, 1}}, kTriangleMembers, {{1, 1}, {2, 2}}),
       "The whole truss can turn about node 2."},
      {"a slanted member's free end",
       Model({{0, 0}, {1000, 0}, {500, -500}, {1300, -900}}, {{1, 2}, {2, 3}, {3, 1}, {3, 4}},
             {{1, 1}, {1, 2}, {2, 2}}),
       "Node 4 can move."},
  };
  for (const auto& c : cases) {
    const std::optional<FreeMotion> motion = FindFreeMotion(c.model);
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(motion) << c.what;
    EXPECT_EQ(motion->sentence, c.sentence) << c.what;
    ExpectFree(c.model, motion->displacement, c.what);
  }
}

TEST(FreeMotion, AStableTrussHasNone) {
  EXPECT_FALSE(FindFreeMotion(Model(kTriangle, kTriangleMembers, {{1, 1}, {1, 2}, {2, 2}})));
  std::vector<std::pair<int, int>> braced = kSquareMembers;
  // The diagonal splits the square into two triangles: five members and three supports now hold
  // the eight displacements of four nodes.
  braced.push_back({1, 3});
  EXPECT_FALSE(FindFreeMotion(Model(kSquare, braced, {{1, 1}, {1, 2}, {2, 2}})));
}

TEST(FreeMotion, OfSeveralMechanismsTheSameOneIsNamedEveryTime) {
  // The square panel sways, and a node hung on one member swings.
  std::vector<NodeCoord> nodes = kSquare;
  nodes.push_back({1600, -1800});
  std::vector<std::pair<int, int>> members = kSquareMembers;
  members.push_back({3, 5});
  // Five nodes have ten displacements, and five members with three supports hold only eight, so
  // two independent motions exist and any mix of them is free too. The choice among them must not
  // vary between runs.
  const TrussModel m = Model(nodes, members, {{1, 1}, {1, 2}, {2, 2}});
  const std::optional<FreeMotion> first = FindFreeMotion(m);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->sentence, "Nodes 3, 4 and 5 can move in x.");
  ExpectFree(m, first->displacement, "hung node");
  for (int run = 0; run < 3; ++run) {
    const std::optional<FreeMotion> again = FindFreeMotion(m);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sentence, first->sentence);
    // Compared without tolerance: a different mix of the two motions would fail even if the
    // sentence stayed the same.
    EXPECT_EQ(again->displacement, first->displacement);
  }
}

// Supports that hold a turn only within the tolerance (x rollers at two
// nodes 0.005 apart in z, on a truss 10 m long) leave it free; the motion
// named keeps them exactly where they are.
TEST(FreeMotion, SupportsHeldWithinTheToleranceAreHeldExactly) {
  // Without a member 1-2, two members and three supports leave one of six displacements free. A
  // rigid turn about node 2 would shift node 1 in x by 0.005 / 10000 of its z movement, which its
  // roller forbids.
  const TrussModel m =
      Model({{0, 0}, {10000, 0.005}, {5000, 1}}, {{1, 3}, {3, 2}}, {{1, 1}, {2, 1}, {2, 2}});
  const std::optional<FreeMotion> motion = FindFreeMotion(m);
  ASSERT_TRUE(motion);
  EXPECT_EQ(motion->sentence, "The whole truss can turn about node 2.");
  for (const FixedDisplacement& f : m.fixed)
    EXPECT_EQ(motion->displacement[DofNumber(f.node, f.direction) - 1], 0) << f.node;
}

TEST(FreeMotion, ANearZeroLastPivotLeavesItsColumnFree) {
  // The nine values form a 3 by 3 diagonal matrix. After the pivot 1, the largest entry left is
  // 1e-12, below the 1e-10 tolerance, so the rank stays 1. Columns 2 and 3 are both free, and the
  // vector expected is the one for column 3.
  const Elimination e = EliminateWithFullPivoting({1, 0, 0, 0, 0, 0, 0, 0, 1e-12}, 3, 3, 1e-10);
  EXPECT_EQ(e.rank, 1);
  EXPECT_EQ(e.nullVector, (std::vector<double>{0, 0, 1}));
}

TEST(FreeMotion, AZeroRowNamesItsNode) {
  // Node 2 lies on a straight line between its neighbours, and node 4 has no member.
  TrussModel m = Model({{0, 0}, {1000, 0}, {2000, 0}, {500, 700}}, {{1, 2}, {2, 3}},
                       {{1, 1}, {1, 2}, {3, 1}, {3, 2}});
  EXPECT_EQ(SingularRowSentence(m, DofNumber(2, 2)), "Node 2 has no stiffness in z.");
  // The members at node 2 run along x, yet the sentence still says x: the direction comes from the
  // row number passed in.
  EXPECT_EQ(SingularRowSentence(m, DofNumber(2, 1)), "Node 2 has no stiffness in x.");
  // For a node without members the direction no longer matters, and both its rows give the same
  // sentence.
  EXPECT_EQ(SingularRowSentence(m, DofNumber(4, 1)), "Node 4 is not connected.");
  EXPECT_EQ(SingularRowSentence(m, DofNumber(4, 2)), "Node 4 is not connected.");
}

}  // namespace
}  // namespace truss
