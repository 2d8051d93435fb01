// Tests of one member's angle, length, stiffness and axial force.
#include "analysis/member_mechanics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace truss {
namespace {

// One member from its left end (x1, z1) to its right end (x2, z2), with z pointing down. The order
// of the ends matters, because it sets the quadrant of the angle; the name labels a failing case.
struct Member {
  const char* name;
  double x1, z1, x2, z2;
};

// Members in every direction, including the special vertical and horizontal ones.
constexpr Member kMembers[] = {
    {"right", 0, 0, 2000, 0},          {"left", 1000, 0, -500, 0},
    {"up", 100, 300, 100, -200},       {"down", -40, 0, -40, 750},
    {"rising right", 0, 0, 300, -400}, {"falling right", 10, 20, 610, 820},
    {"rising left", 0, 0, -300, -400}, {"falling left", 500, -500, 0, 0},
};

// Reference axial stiffness with E0 left out, so it pairs with displacements already multiplied by
// E0. A ratio of 2 and an area of 300 over 2000 mm give 0.3. It divides by the length, so the two
// ends must differ.
double Stiffness(double youngRatio, double area, const Member& m) {
  return youngRatio * area / std::hypot(m.x2 - m.x1, m.z2 - m.z1);
}

// The comparisons are exact because the cosine and sine of a zero angle carry no rounding.
TEST(MemberAngle, HorizontalRightIsZeroAngle) {
  const MemberGeometry g = MemberAngle(0, 0, 2000, 0);
  EXPECT_EQ(g.theta, 0.0);
  EXPECT_EQ(g.c, 1.0);
  EXPECT_EQ(g.s, 0.0);
  EXPECT_EQ(g.length, 2000.0);
}

TEST(MemberAngle, HorizontalLeftUsesTheApproximatePi) {
  const MemberGeometry g = MemberAngle(1000, 0, 0, 0);
  EXPECT_EQ(g.theta, kPiApprox);
  // The constant exceeds pi by about 4.64e-8, so the cosine misses -1 by half that squared, about
  // 1.08e-15. The tolerance is tight enough that a cosine of exactly -1 fails.
  EXPECT_NEAR(g.c, -0.9999999999999989, 2e-16);
  EXPECT_NEAR(g.s, -4.64102067e-8, 1e-16);
  EXPECT_EQ(g.length, 1000.0);
}

TEST(MemberAngle, VerticalAngleComesFromTheSignOfTheRiseAlone) {
  struct Case {
    const char* name;
    double x2, z2;
    double theta, s;
  };
  // Left end at (0, 0); z points down, so z2 < 0 is higher.
  const Case cases[] = {
      {"right end higher", 0, -500, kPiApprox / 2, 1.0},
      {"right end lower", 0, 500, -kPiApprox / 2, -1.0},
      {"dx at the tolerance", 1e-36, -500, kPiApprox / 2, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemberGeometry g = MemberAngle(0, 0, c.x2, c.z2);
    EXPECT_DOUBLE_EQ(g.theta, c.theta);
    // The cosine is even, so both vertical directions give the same small negative value, half the
    // constant's excess over pi. It must not be rounded to zero.
    EXPECT_NEAR(g.c, -2.3205103e-8, 1e-15);
    EXPECT_NEAR(g.s, c.s, 1e-15);
    // A dx of 1e-36 is far too small to change a length of 500, so the exact comparison holds for
    // that case too.
    EXPECT_EQ(g.length, 500.0);
  }
  // Just past the tolerance the angle comes from the arctangent: the exact pi/2.
  EXPECT_DOUBLE_EQ(MemberAngle(0, 0, 2e-36, -500).theta, std::acos(0.0));
}

// Differences of 3 and -4 give 5; swapping the ends flips both signs and leaves the length alone.
TEST(MemberAngle, LengthIsTheDistanceBetweenTheEnds) {
  EXPECT_DOUBLE_EQ(MemberAngle(1, 2, 4, -2).length, 5.0);
  EXPECT_DOUBLE_EQ(MemberAngle(4, -2, 1, 2).length, 5.0);
}

TEST(MemberStiffness, HorizontalMemberHasOnlyAxialTerms) {
  const ElementMatrix s = MemberStiffness(0, 0, 2000, 0, 2, 300);
  const double k = 0.3;
  const double expected[4][4] = {{k, 0, -k, 0}, {0, 0, 0, 0}, {-k, 0, k, 0}, {0, 0, 0, 0}};
  // At() counts from 1 while the array counts from 0. Indices 1 and 2 are x and z of the left end,
  // 3 and 4 those of the right end.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(s.At(i, j), expected[i - 1][j - 1]) << i << j;
}

TEST(MemberStiffness, FortyFiveDegreesRisingRight) {
  // This leg makes the member 1000 long, so ratio times area over length is 1 and each entry is a
  // bare product of cosine and sine, plus or minus 0.5.
  const double d = 1000 / std::sqrt(2.0);
  const ElementMatrix s = MemberStiffness(0, 0, d, -d, 1, 1000);
  // z down: a rise to the right couples x and z with a negative sign.
  const double expected[4][4] = {{0.5, -0.5, -0.5, 0.5},
                                 {-0.5, 0.5, 0.5, -0.5},
                                 {-0.5, 0.5, 0.5, -0.5},
                                 {0.5, -0.5, -0.5, 0.5}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(s.At(i, j), expected[i - 1][j - 1], 1e-12) << i << j;
}

TEST(MemberStiffness, VerticalMemberKeepsTheSmallCosine) {
  struct Case {
    const char* name;
    double z2;
    double s12;  // in units of YoungRatio x Area / L
  };
  for (const Case& c : {Case{"right end higher", -400, 2.3205103e-8},
                        Case{"right end lower", 400, -2.3205103e-8}}) {
    SCOPED_TRACE(c.name);
    const ElementMatrix s = MemberStiffness(0, 0, 0, c.z2, 2, 100);
    const double k = 0.5;
    // This is the squared cosine, (2.3205e-8)^2. The tolerance is far below it, so a cosine forced
    // to zero would fail here.
    EXPECT_NEAR(s.At(1, 1) / k, 5.3848e-16, 1e-19);
    // The term is minus cosine times sine: with the cosine negative in both cases, its sign
    // follows the sine, positive when the right end is higher.
    EXPECT_NEAR(s.At(1, 2) / k, c.s12, 1e-15);
    EXPECT_NEAR(s.At(2, 2) / k, 1.0, 1e-15);
    EXPECT_NEAR(s.At(2, 4) / k, -1.0, 1e-15);
  }
}

TEST(MemberStiffness, MatchesThePlaneTrussMatrixInEveryDirection) {
  const double youngRatio = 1.5;
  const double area = 250;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const ElementMatrix s = MemberStiffness(m.x1, m.z1, m.x2, m.z2, youngRatio, area);
    const double length = std::hypot(m.x2 - m.x1, m.z2 - m.z1);
    // Direction comes straight from the coordinates, with no angle involved, which makes the
    // expected matrix independent of the approximate pi.
    const double dir[2] = {(m.x2 - m.x1) / length, (m.z2 - m.z1) / length};
    const double k = Stiffness(youngRatio, area, m);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        // Terms within one end are positive and terms between the two ends negative, so (1, 1)
        // gets +k dx dx and (1, 3) gets -k dx dx.
        const double sign = ((i <= 2) == (j <= 2)) ? 1.0 : -1.0;
        const double expected = sign * k * dir[(i - 1) % 2] * dir[(j - 1) % 2];
        // The approximate pi shifts the angle by up to about 5e-8.
        EXPECT_NEAR(s.At(i, j), expected, 1e-7 * k) << i << j;
        // Symmetry is checked exactly, although the values themselves are allowed the angle error.
        EXPECT_EQ(s.At(i, j), s.At(j, i)) << i << j;
      }
  }
}

TEST(MemberForce, StretchedShortenedAndRigidlyMoved) {
  // E0 x displacement values; E0 = 200000, a 0.25 mm elongation of 1000 mm.
  struct Case {
    const char* name;
    double u1x, u1z, u2x, u2z;
    double force;
  };
  // The stiffness is 1 x 10 / 1000 = 0.01, so a difference of 50000 along the member gives 500,
  // and a stress of 50. Tension is positive. Movement across the member adds no force, as the
  // theory is linear.
  const Case cases[] = {
      {"stretched", 0, 0, 50000, 0, 500},
      {"shortened", 50000, 0, 0, 0, -500},
      {"rigid translation", 1234, -567, 1234, -567, 0},
      {"transverse only", 0, 0, 0, 800, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemberForceResult r = MemberForce(0, 0, 1000, 0, 1, 10, c.u1x, c.u1z, c.u2x, c.u2z);
    EXPECT_DOUBLE_EQ(r.force, c.force);
    EXPECT_DOUBLE_EQ(r.stress, c.force / 10);
  }
}

TEST(MemberForce, SignFollowsElongationInEveryDirection) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const double length = std::hypot(m.x2 - m.x1, m.z2 - m.z1);
    const double ux = (m.x2 - m.x1) / length;
    const double uz = (m.z2 - m.z1) / length;
    // Move the right end 2 (E0 x mm) along the member, then against it.
    const MemberForceResult pulled =
        MemberForce(m.x1, m.z1, m.x2, m.z2, 2, 50, 0, 0, 2 * ux, 2 * uz);
    const MemberForceResult pushed =
        MemberForce(m.x1, m.z1, m.x2, m.z2, 2, 50, 0, 0, -2 * ux, -2 * uz);
    // Stiffness 2 x 50 / L times an elongation of 2; the 2000 mm member gives 0.1.
    const double expected = 2 * 50 * 2 / length;
    EXPECT_NEAR(pulled.force, expected, 1e-7 * expected);
    EXPECT_NEAR(pushed.force, -expected, 1e-7 * expected);
    EXPECT_NEAR(pulled.stress, expected / 50, 1e-7 * expected);
    const MemberForceResult moved = MemberForce(m.x1, m.z1, m.x2, m.z2, 2, 50, 7, -3, 7, -3);
    // Equal displacements at both ends have to cancel completely, so no tolerance is given,
    // whatever the direction.
    EXPECT_EQ(moved.force, 0.0);
  }
}

TEST(MemberMechanics, SwappingTheEndsKeepsStiffnessAndForce) {
  const double u[4] = {120, -40, -75, 310};
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const MemberGeometry forward = MemberAngle(m.x1, m.z1, m.x2, m.z2);
    const MemberGeometry backward = MemberAngle(m.x2, m.z2, m.x1, m.z1);
    // Which of the two angles is larger depends on the direction, hence the absolute value; the
    // half turn between them is the approximate pi.
    EXPECT_NEAR(std::fabs(forward.theta - backward.theta), kPiApprox, 1e-12);

    const ElementMatrix s = MemberStiffness(m.x1, m.z1, m.x2, m.z2, 1.2, 80);
    const ElementMatrix t = MemberStiffness(m.x2, m.z2, m.x1, m.z1, 1.2, 80);
    const double k = Stiffness(1.2, 80, m);
    // Swapping the ends swaps DOF pairs (1, 2) and (3, 4).
    const int swapped[5] = {0, 3, 4, 1, 2};
    // For example, (1, 2) of the forward matrix is compared with (3, 4) of the backward one.
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_NEAR(s.At(i, j), t.At(swapped[i], swapped[j]), 1e-7 * k) << i << j;

    const MemberForceResult a =
        MemberForce(m.x1, m.z1, m.x2, m.z2, 1.2, 80, u[0], u[1], u[2], u[3]);
    // The displacement pairs trade places together with the coordinates, so each node keeps its
    // own movement.
    const MemberForceResult b =
        MemberForce(m.x2, m.z2, m.x1, m.z1, 1.2, 80, u[2], u[3], u[0], u[1]);
    // The two ends move apart by (-195, 350), about 400 in size, which scales the angle error to a
    // force.
    EXPECT_NEAR(a.force, b.force, 1e-7 * k * 400);
  }
}

TEST(MemberForce, TriangleExampleForces) {
  // Nodes (0, 0), (1000, 0), (500, -500); E0 = 200000; the solved
  // displacements to 8 digits, as E0 x displacement.
  const double u1[2] = {0, 0};
  const double u2[2] = {200000 * 0.25, 0};
  const double u3[2] = {200000 * 0.12500001, 200000 * 0.47855339};
  struct Case {
    const char* name;
    double x1, z1, x2, z2;
    const double* ua;
    const double* ub;
    double force;
  };
  // Each row lists the displacements in the same order as its end coordinates, so element 3-1
  // passes u3 before u1.
  const Case cases[] = {
      {"element 1-2", 0, 0, 1000, 0, u1, u2, 500},
      {"element 2-3", 1000, 0, 500, -500, u2, u3, -707.10675},
      {"element 3-1", 500, -500, 0, 0, u3, u1, -707.10681},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemberForceResult r =
        MemberForce(c.x1, c.z1, c.x2, c.z2, 1, 10, c.ua[0], c.ua[1], c.ub[0], c.ub[1]);
    // Rounding to 8 digits leaves up to 0.001 in each E0 x displacement value. Through a stiffness
    // of 10 / 707.1 and both components of a slanted member, that reaches about 2e-5 in the force.
    EXPECT_NEAR(r.force, c.force, 2e-5);
    EXPECT_NEAR(r.stress, c.force / 10, 2e-6);
  }
}

}  // namespace
}  // namespace truss
