// Geometry, stiffness and axial force of one pin-jointed member in the x-z
// plane (x to the right, z downward).
#pragma once

#include <array>

#include "model/truss_model.h"

namespace truss {

struct MemberGeometry {
  double theta = 0;
  double c = 0;
  double s = 0;
  double length = 0;
};
MemberGeometry MemberAngle(double x1, double z1, double x2, double z2);

// 4 x 4, 1-based through At(); DOF order: left x, left z, right x, right z.
// Entries in units of E0 (mm).
struct ElementMatrix {
  std::array<double, 16> a{};
  double& At(int row, int col) { return a[(row - 1) * 4 + (col - 1)]; }
  double At(int row, int col) const { return a[(row - 1) * 4 + (col - 1)]; }
};
ElementMatrix MemberStiffness(double x1, double z1, double x2, double z2, double youngRatio,
                              double area);

struct MemberForceResult {
  double force = 0;   // N, positive in tension
  double stress = 0;  // N/mm^2
};
// u values are E0 x displacement, as the solver leaves them.
MemberForceResult MemberForce(double x1, double z1, double x2, double z2, double youngRatio,
                              double area, double u1x, double u1z, double u2x, double u2z);

}  // namespace truss
