// Self-weight: the members' masses, half of each weight at each end node,
// shares on supports fixed in z kept apart, and loads added to a model's own.
#include "design/self_weight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/data_file.h"

namespace truss::design {
namespace {

TrussModel Pratt() {
  const ParseResult parsed = ParseDataFileAt(std::string(FENRIK_EXAMPLES_DIR) + "/pratt-bridge.dat",
                                             ElementRecord::WithSecondMoment, ReadLimits());
  EXPECT_TRUE(parsed) << parsed.message;
  return parsed.model;
}

TEST(SelfWeight, MassesFromTheMatchingSectionElseFromTheDensity) {
  TrussModel m = Pratt();
  SectionTable table;
  // The chords' section as a model file keeps it; no section has the
  // verticals' area with their second moment.
  table.sections = {{"chord", 2400.0000000000001, 4.8e6, 21}, {"post", 1200, 9e9, 9}};
  const std::vector<double> masses = MemberMasses(m, &table);
  EXPECT_EQ(masses[0], 21);
  EXPECT_EQ(masses[9], 21);
  EXPECT_DOUBLE_EQ(masses[10], 7850 * 3200e-6);
  EXPECT_DOUBLE_EQ(masses[12], 7850 * 1200e-6);
  EXPECT_DOUBLE_EQ(MemberMasses(m, nullptr, 1000)[0], 2.4);
}

TEST(SelfWeight, HalvesAtTheEndNodesAndSharesOnZSupportsApart) {
  const TrussModel m = Pratt();
  const std::vector<double> masses(m.elements.size(), 2);  // kg/m
  const SelfWeight w = SelfWeightOf(m, masses);
  // A 3 m chord weighs 9.80665 x 2 x 3 N.
  EXPECT_DOUBLE_EQ(w.memberWeights[0], 9.80665 * 6);
  double length = 0;
  for (const double weight : w.memberWeights) length += weight / (9.80665 * 2);
  EXPECT_NEAR(length, 10 * 3 + 2 * 3 * std::sqrt(2.0) + 5 * 3 + 4 * 3 * std::sqrt(2.0), 1e-12);
  double loads = 0;
  for (const GivenForce& f : w.loads) {
    EXPECT_EQ(f.direction, kDirectionZ);
    EXPECT_NE(f.node, 1);
    EXPECT_NE(f.node, 7);
    loads += f.value;
  }
  ASSERT_EQ(w.supports.size(), 2u);
  EXPECT_EQ(w.supports[0].node, 1);
  EXPECT_EQ(w.supports[1].node, 7);
  // Node 1: half of chord 1-2 and of end post 1-8.
  EXPECT_DOUBLE_EQ(w.supports[0].force, (w.memberWeights[0] + w.memberWeights[10]) / 2);
  EXPECT_NEAR(loads + w.supports[0].force + w.supports[1].force, w.total, 1e-12 * w.total);
  EXPECT_EQ(w.loads.size(), 10u);

  const TrussModel alone = SelfWeightCase(m, w);
  EXPECT_EQ(alone.forceCount, 10);
  EXPECT_EQ(alone.elements.size(), m.elements.size());
  EXPECT_EQ(alone.fixed.size(), m.fixed.size());
}

TEST(SelfWeight, AddedLoadsJoinALoadAtTheSameNodeAndDirection) {
  const TrussModel m = Pratt();  // 10000 N in z at nodes 2 to 6
  const std::vector<GivenForce> extra = {
      {2, kDirectionZ, 5}, {8, kDirectionZ, 7}, {2, kDirectionX, 3}};
  const TrussModel loaded = WithAddedLoads(m, extra);
  ASSERT_EQ(loaded.forces.size(), 7u);
  EXPECT_EQ(loaded.forceCount, 7);
  EXPECT_EQ(loaded.forces[0].node, 2);
  EXPECT_EQ(loaded.forces[0].value, 10005);
  EXPECT_EQ(loaded.forces[5].node, 8);
  EXPECT_EQ(loaded.forces[5].value, 7);
  EXPECT_EQ(loaded.forces[6].direction, kDirectionX);
}

}  // namespace
}  // namespace truss::design
