// One member's angle and length, its stiffness in global axes, and its axial
// force and stress from the end displacements.
#include "analysis/member_mechanics.h"

#include <cmath>

namespace truss {

// Below this |dx| the member is taken as vertical and its angle comes from
// the sign of the rise alone.
static constexpr double kVerticalTolerance = 1e-36;

MemberGeometry MemberAngle(double x1, double z1, double x2, double z2) {
  const double dx = x2 - x1;
  const double dz = z1 - z2;  // z points down: this is the rise to the right end
  MemberGeometry g;
  if (std::fabs(dx) <= kVerticalTolerance) {
    g.theta = dz * kPiApprox / 2 / std::fabs(dz);
  } else {
    g.theta = std::atan(dz / dx);
    if (dx < 0) g.theta = kPiApprox + g.theta;
  }
  g.c = std::cos(g.theta);
  g.s = std::sin(g.theta);
  g.length = std::sqrt(dx * dx + dz * dz);
  return g;
}

ElementMatrix MemberStiffness(double x1, double z1, double x2, double z2, double youngRatio,
                              double area) {
  const MemberGeometry g = MemberAngle(x1, z1, x2, z2);
  const double c = g.c;
  const double s = g.s;

  ElementMatrix m;
  m.At(1, 1) = c * c;
  m.At(1, 2) = -s * c;
  m.At(1, 3) = -c * c;
  m.At(1, 4) = s * c;
  m.At(2, 2) = s * s;
  m.At(2, 3) = s * c;
  m.At(2, 4) = -s * s;
  m.At(3, 3) = c * c;
  m.At(3, 4) = -s * c;
  m.At(4, 4) = s * s;

  // One factor at a time, in this order: the results are written to 15
  // digits, so the rounding of each step shows.
  for (int i = 1; i <= 4; ++i) {
    for (int j = i; j <= 4; ++j) {
      double v = m.At(i, j);
      v = v * youngRatio;
      v = v * area;
      v = v / g.length;
      m.At(i, j) = v;
    }
  }
  for (int i = 1; i <= 4; ++i) {
    for (int j = i + 1; j <= 4; ++j) m.At(j, i) = m.At(i, j);
  }
  return m;
}

MemberForceResult MemberForce(double x1, double z1, double x2, double z2, double youngRatio,
                              double area, double u1x, double u1z, double u2x, double u2z) {
  const MemberGeometry g = MemberAngle(x1, z1, x2, z2);
  // Elongation per unit length (times E0); the z term is reversed because z
  // points down while the angle is measured upward.
  const double e = (g.c * (u2x - u1x) + g.s * (u1z - u2z)) / g.length;
  MemberForceResult r;
  r.force = (youngRatio * area) * e;
  r.stress = r.force / area;
  return r;
}

}  // namespace truss
