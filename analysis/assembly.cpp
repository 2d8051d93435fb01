// The assembly of the member stiffnesses into the truss's matrix, and the
// supports written into it as unit rows and columns.
#include "analysis/assembly.h"

#include <algorithm>

#include "analysis/member_mechanics.h"

namespace truss {

Matrix AssembleStiffness(const TrussModel& m) {
  // A negative count reads no records and so has no degrees of freedom.
  Matrix k(2 * std::max<int>(m.nodeCount, 0));
  for (const Element& e : m.elements) {
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    const ElementMatrix s = MemberStiffness(a.x, a.z, b.x, b.z, e.youngRatio, e.area);
    const int ends[2] = {e.left, e.right};
    for (int g = 1; g <= 2; ++g)
      for (int h = 1; h <= 2; ++h)
        for (int p = 0; p <= 1; ++p)
          for (int q = 0; q <= 1; ++q)
            k(2 * ends[g - 1] - 1 + p, 2 * ends[h - 1] - 1 + q) +=
                s.At(2 * g - 1 + p, 2 * h - 1 + q);
  }
  return k;
}

Matrix AssembleGeometricStiffness(const TrussModel& m, std::span<const double> forces) {
  Matrix g(2 * std::max<int>(m.nodeCount, 0));
  for (std::size_t j = 0; j < m.elements.size(); ++j) {
    const Element& e = m.elements[j];
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    const MemberGeometry geometry = MemberAngle(a.x, a.z, b.x, b.z);
    // Across the member, in x and z (z down): the member runs along (c, -s).
    const double across[2] = {geometry.s, geometry.c};
    const double scale = forces[j] / geometry.length;
    const int ends[2] = {e.left, e.right};
    for (int g1 = 0; g1 <= 1; ++g1)
      for (int h = 0; h <= 1; ++h) {
        const double sign = g1 == h ? 1.0 : -1.0;
        for (int p = 0; p <= 1; ++p)
          for (int q = 0; q <= 1; ++q)
            g(2 * ends[g1] - 1 + p, 2 * ends[h] - 1 + q) += sign * scale * across[p] * across[q];
      }
  }
  return g;
}

Vector<double> LumpMemberMasses(const TrussModel& m, std::span<const double> memberMasses) {
  Vector<double> mass(2 * std::max<int>(m.nodeCount, 0));
  for (std::size_t j = 0; j < m.elements.size(); ++j) {
    const Element& e = m.elements[j];
    for (const int node : {static_cast<int>(e.left), static_cast<int>(e.right)}) {
      mass(DofNumber(node, kDirectionX)) += memberMasses[j] / 2;
      mass(DofNumber(node, kDirectionZ)) += memberMasses[j] / 2;
    }
  }
  return mass;
}

void ApplySupports(Matrix& k, const TrussModel& m) {
  const int n = k.Size();
  for (const FixedDisplacement& f : m.fixed) {
    const int i = DofNumber(f.node, f.direction);
    for (int l = 1; l <= n; ++l) k(i, l) = k(l, i) = 0;
    k(i, i) = 1.0;
  }
}

}  // namespace truss
