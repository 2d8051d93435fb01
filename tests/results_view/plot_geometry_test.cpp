// Tests of the plot geometry: extents, scales, points and stress classes.
#include "results_view/plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results_fixtures.h"

namespace truss {
namespace {

using testing::Model;
using testing::TriangleResults;

TEST(PlotGeometry, ObliqueAnglesInSinglePrecision) {
  EXPECT_EQ(kObliqueAngleX, -0.0872664675f);
  EXPECT_EQ(kObliqueAngleZ, 0.87266463f);
}

TEST(PlotGeometry, TriangleScalesAndPoints) {
  const ResultsData d = TriangleResults();
  const PlotGeometry g(d);
  // x: 5695 / 1000 limits (z would allow 3575 / 500).
  EXPECT_EQ(g.PlanScale(), 5.695f);
  // u runs over 996.19 mm, v over 426.60 mm: 5695 / 996.19 limits.
  EXPECT_FLOAT_EQ(g.ObliqueScale(), 5.716754f);
  EXPECT_EQ(g.Extent().xmin, 0);
  EXPECT_EQ(g.Extent().zmin, -500);
  EXPECT_EQ(g.Extent().zmax, 0);

  const struct {
    int node;
    Point plan, label, oblique, deformed;
  } cases[] = {
      // 5.695 x 500 = 2847.5001 and 150 + that = 2997.5001 both round up.
      {1, {150, 3198}, {0, 3248}, {150, 3089}, {150, 3198}},
      {2, {5845, 3198}, {5695, 3248}, {5845, 2591}, {5923, 3198}},
      {3, {2998, 350}, {2848, 400}, {1160, 650}, {3037, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    EXPECT_EQ(g.PlanPoint(c.node), c.plan);
    EXPECT_EQ(g.LabelPoint(c.node), c.label);
    EXPECT_EQ(g.ObliquePoint(c.node), c.oblique);
    EXPECT_EQ(g.DeformedPoint(c.node), c.deformed);
  }
  // Node 3's uz is the largest component: drawn exactly 150 twips down.
  EXPECT_EQ(g.Dmax(), static_cast<float>(.478553390593273));
  EXPECT_EQ(g.DeformedPoint(3).y - g.PlanPoint(3).y, 150);

  EXPECT_EQ(g.Nmax(), static_cast<float>(707.106814003519));
  EXPECT_NEAR(g.BarHeight(1), 600 * 500 / 707.1068, 1e-3);
  EXPECT_NEAR(g.BarHeight(3), -600, 1e-5);
  EXPECT_EQ(g.ClassOf(1), StressClass::Low);
  EXPECT_EQ(g.ClassOf(2), StressClass::High);
  EXPECT_EQ(g.ClassOf(3), StressClass::High);
}

TEST(PlotGeometry, ExtentsStartAtTheirStartingValues) {
  // Every x below -100: the x extent runs to -100, and the drawing is
  // narrower than the picture allows.
  const ResultsData d = Model({{-300, 0}, {-200, 100}});
  const PlotGeometry g(d);
  EXPECT_EQ(g.Extent().xmin, -300);
  EXPECT_EQ(g.Extent().xmax, -100);
  EXPECT_EQ(g.Extent().umax, -100);
  EXPECT_EQ(g.PlanScale(), static_cast<float>(5695.0 / 200));
  EXPECT_EQ(g.PlanPoint(2).x, 2998);  // 150 + 28.475 x 100
}

TEST(PlotGeometry, TheLongerAxisLimitsTheScale) {
  const ResultsData deep = Model({{0, 0}, {100, 1000}}), wide = Model({{0, 0}, {10000, 1}});
  EXPECT_EQ(PlotGeometry(deep).PlanScale(), static_cast<float>(3575.0 / 1000));
  EXPECT_EQ(PlotGeometry(wide).PlanScale(), static_cast<float>(5695.0 / 10000));
}

TEST(PlotGeometry, AZeroExtentLeavesTheOtherAxisAlone) {
  const struct {
    const char* what;
    ResultsData model;
    float plan, oblique;
  } cases[] = {
      {"one z", Model({{0, 0}, {1000, 0}}), static_cast<float>(5695.0 / 1000), 0},
      {"one x", Model({{0, 0}, {0, 1000}}), static_cast<float>(3575.0 / 1000), 0},
      {"one node", Model({{5, 5}}), 1, 1},
      {"no node", Model({}), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PlotGeometry g(c.model);
    EXPECT_EQ(g.PlanScale(), c.plan);
    if (c.oblique != 0) {
      EXPECT_EQ(g.ObliqueScale(), c.oblique);
    }
    EXPECT_TRUE(std::isfinite(g.ObliqueScale()) && g.ObliqueScale() > 0);
  }
  const ResultsData empty = Model({});
  const PlotGeometry none(empty);
  EXPECT_EQ(none.Extent().xmax - none.Extent().xmin, 0);
  EXPECT_EQ(none.Extent().vmax - none.Extent().vmin, 0);

  // A single node lies at the picture's top-left corner plus the margins.
  const ResultsData one = Model({{5, 5}});
  EXPECT_EQ(PlotGeometry(one).PlanPoint(1), (Point{150, 350}));
  EXPECT_EQ(PlotGeometry(one).ObliquePoint(1), (Point{150, 650}));
}

TEST(PlotGeometry, NothingMovesAndNothingCarriesAForce) {
  const ResultsData d = Model({{0, 0}, {1000, 0}, {500, -500}}, {{1, 2}, {2, 3}, {3, 1}});
  const PlotGeometry g(d);
  EXPECT_EQ(g.Dmax(), 0);
  EXPECT_EQ(g.Nmax(), 0);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(g.DeformedPoint(n), g.PlanPoint(n));
  for (int e = 1; e <= 3; ++e) {
    EXPECT_EQ(g.BarHeight(e), 0);
    EXPECT_EQ(g.ClassOf(e), StressClass::Low);  // all equal: band 0
  }
}

TEST(PlotGeometry, StressClassesByMagnitude) {
  const struct {
    std::vector<double> stresses;
    std::vector<StressClass> classes;
  } cases[] = {
      // Smin 10, Smax 40, band 10: blue up to 20, red above 30.
      {{10, -20, 30, -40, 25},
       {StressClass::Low, StressClass::Low, StressClass::Middle, StressClass::High,
        StressClass::Middle}},
      {{-5, 5, 5}, {StressClass::Low, StressClass::Low, StressClass::Low}},
      // Smin starts at 1e6 and only moves down.
      {{2e6, 3e6}, {StressClass::Middle, StressClass::High}},
  };
  for (const auto& c : cases) {
    std::vector<NodeCoord> nodes(c.stresses.size() + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i] = {100.0 * i, 0};
    std::vector<std::pair<int, int>> members;
    for (std::size_t i = 1; i <= c.stresses.size(); ++i) members.push_back({int(i), int(i + 1)});
    ResultsData d = Model(nodes, members);
    for (std::size_t i = 0; i < c.stresses.size(); ++i) d.members[i].memberStress = c.stresses[i];
    const PlotGeometry g(d);
    for (std::size_t i = 0; i < c.stresses.size(); ++i)
      EXPECT_EQ(g.ClassOf(int(i + 1)), c.classes[i]) << "stress " << c.stresses[i];
  }
  EXPECT_EQ(StressColour(StressClass::Low), 0x00FF0000u);
  EXPECT_EQ(StressColour(StressClass::Middle), 0x0000FFFFu);
  EXPECT_EQ(StressColour(StressClass::High), 0x000000FFu);
}

TEST(PlotGeometry, NearestRoundsHalvesToEvenAndClamps) {
  const struct {
    double t;
    int expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {2.4999, 2},
      {2.5001, 3},
      {1e300, 1000000000},
      {-1e300, -1000000000},
      {std::numeric_limits<double>::infinity(), 1000000000},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Nearest(c.t), c.expected) << c.t;
  EXPECT_EQ(Midpoint({5845, 3198}, {2998, 350}), (Point{4422, 1774}));  // 4421.5 to even
}

TEST(PlotGeometry, AbsurdCoordinatesStayFinite) {
  const double big = std::numeric_limits<double>::max();
  const ResultsData d = Model({{-big, big}, {big, -big}, {1e-300, 0}}, {{1, 2}, {2, 3}});
  const PlotGeometry g(d);
  EXPECT_TRUE(std::isfinite(g.PlanScale()));
  EXPECT_TRUE(std::isfinite(g.ObliqueScale()));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_LE(std::abs(g.PlanPoint(n).x), 1000000000);
    EXPECT_LE(std::abs(g.ObliquePoint(n).y), 1000000000);
  }
}

}  // namespace
}  // namespace truss
