// Tests of the result lists' lines and of the buckling test.
#include "results_view/result_lists.h"

#include <gtest/gtest.h>

#include <cmath>

#include "results_fixtures.h"

namespace truss {
namespace {

using testing::Model;
using testing::TriangleResults;

TEST(ResultLists, LineFormats) {
  const struct {
    int item;
    double value;
    bool marked;
    const char* line;
  } cases[] = {
      {12, -12.5, true, "  12     -12.5(*)\r\n"},
      {3, 0.5, false, "   3      .5\r\n"},
      {1, 0.0125, false, "   1      .0125\r\n"},
      {27, -0.5, false, "  27     -.5\r\n"},
      {1, 0, false, "   1      0\r\n"},
      // The value in single precision: 7 significant digits.
      {2, -70.7106748369575, false, "   2     -70.71068\r\n"},
      {51, 123456789, false, "  51      1.234568E+08\r\n"},
      {4, -1.93789e-14, false, "   4     -1.93789E-14\r\n"},
      // Four columns for the item: a longer number keeps its last four digits.
      {12345, 1, false, "2345      1\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListLine(c.item, c.value, c.marked), c.line);
  EXPECT_EQ(ListHeading(kStressListHeading), " Stress (N/mm^2)\r\n\r\n");
}

TEST(Buckling, CriticalStressOfTheTriangleMembers) {
  const ResultsData d = TriangleResults();
  // pi^2 with pi = 3.1415927, x E0 x I / A / L^2 for L^2 = 500000 and 1000000.
  EXPECT_NEAR(*BucklingStress(d, 2, 200000), -9.86960469269329 * 200000 * 3.333 / 10 / 500000,
              1e-12);
  EXPECT_NEAR(*BucklingStress(d, 1, 200000), -0.6579078488149347, 1e-12);
  EXPECT_FALSE(Buckles(d, 1, 200000));  // tension
  EXPECT_TRUE(Buckles(d, 2, 200000));
  // The program's E0, not the report's: a stiffer material holds.
  EXPECT_FALSE(Buckles(d, 2, 1e8));
}

TEST(Buckling, OnlyStressesStrictlyBelowTheCriticalOneAreMarked) {
  ResultsData d = Model({{0, 0}, {1000, 0}}, {{1, 2}});
  d.elements[0].secondMoment = 1000;
  const double critical = *BucklingStress(d, 1, 200000);
  ASSERT_LT(critical, 0);
  const struct {
    double stress;
    bool marked;
  } cases[] = {
      {critical, false},
      {std::nextafter(critical, 0.0), false},
      {std::nextafter(critical, -1e300), true},
      {-1e6, true},
      {0, false},
      {50, false},
  };
  for (const auto& c : cases) {
    d.members[0].memberStress = c.stress;
    EXPECT_EQ(Buckles(d, 1, 200000), c.marked) << c.stress;
  }
}

TEST(Buckling, DegenerateMembers) {
  ResultsData d = Model({{0, 0}, {1000, 0}, {0, 0}}, {{1, 2}, {1, 3}});
  d.members[0].memberStress = d.members[1].memberStress = -1e-9;
  // No second moment: any compression buckles, a zero stress does not.
  d.elements[0].secondMoment = 0;
  EXPECT_TRUE(Buckles(d, 1, 200000));
  d.members[0].memberStress = 0;
  EXPECT_FALSE(Buckles(d, 1, 200000));
  // Zero length (nodes 1 and 3 coincide) or zero area: no critical stress.
  EXPECT_FALSE(BucklingStress(d, 2, 200000));
  EXPECT_FALSE(Buckles(d, 2, 200000));
  d.elements[0].area = 0;
  d.members[0].memberStress = -1e9;
  EXPECT_FALSE(BucklingStress(d, 1, 200000));
  EXPECT_FALSE(Buckles(d, 1, 200000));
}

}  // namespace
}  // namespace truss
