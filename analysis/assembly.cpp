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

void ApplySupports(Matrix& k, const TrussModel& m) {
  const int n = k.Size();
  for (const FixedDisplacement& f : m.fixed) {
    const int i = DofNumber(f.node, f.direction);
    for (int l = 1; l <= n; ++l) k(i, l) = k(l, i) = 0;
    k(i, i) = 1.0;
  }
}

}  // namespace truss
