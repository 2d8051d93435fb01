// The mechanism test: elimination on the supported stiffness built from the
// exact member directions.
#include "analysis/stability.h"

#include <cmath>
#include <utility>
#include <vector>

namespace truss {

bool IsMechanism(const TrussModel& model) {
  const int dofCount = 2 * std::max<int>(model.nodeCount, 0);
  std::vector<bool> fixed(dofCount + 1, false);
  for (const FixedDisplacement& f : model.fixed) fixed[DofNumber(f.node, f.direction)] = true;

  // Free degrees of freedom renumbered 0..m-1.
  std::vector<int> freeIndex(dofCount + 1, -1);
  int m = 0;
  for (int dof = 1; dof <= dofCount; ++dof)
    if (!fixed[dof]) freeIndex[dof] = m++;
  if (m == 0) return false;

  std::vector<double> k(static_cast<std::size_t>(m) * m, 0.0);
  auto at = [&](int i, int j) -> double& { return k[static_cast<std::size_t>(i) * m + j]; };
  for (const Element& e : model.elements) {
    const NodeCoord& a = model.nodes[e.left - 1];
    const NodeCoord& b = model.nodes[e.right - 1];
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double length = std::hypot(dx, dz);
    const double c = dx / length, s = dz / length;
    const double stiffness = e.youngRatio * e.area / length;
    const int dofs[4] = {freeIndex[DofNumber(e.left, 1)], freeIndex[DofNumber(e.left, 2)],
                         freeIndex[DofNumber(e.right, 1)], freeIndex[DofNumber(e.right, 2)]};
    const double direction[4] = {c, s, -c, -s};
    for (int p = 0; p < 4; ++p)
      for (int q = 0; q < 4; ++q)
        if (dofs[p] >= 0 && dofs[q] >= 0)
          at(dofs[p], dofs[q]) += stiffness * direction[p] * direction[q];
  }

  // Symmetric scaling to a unit diagonal, so the pivot threshold is relative.
  std::vector<double> scale(m);
  for (int i = 0; i < m; ++i) {
    if (!(at(i, i) > 0)) return true;
    scale[i] = 1.0 / std::sqrt(at(i, i));
  }
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) at(i, j) *= scale[i] * scale[j];

  // Gaussian elimination with full pivoting.
  std::vector<int> rows(m), cols(m);
  for (int i = 0; i < m; ++i) rows[i] = cols[i] = i;
  for (int step = 0; step < m; ++step) {
    int pivotRow = step, pivotCol = step;
    double best = -1;
    for (int i = step; i < m; ++i)
      for (int j = step; j < m; ++j) {
        const double v = std::fabs(at(rows[i], cols[j]));
        if (v > best) best = v, pivotRow = i, pivotCol = j;
      }
    if (!(best >= kMechanismPivot)) return true;
    std::swap(rows[step], rows[pivotRow]);
    std::swap(cols[step], cols[pivotCol]);
    const double pivot = at(rows[step], cols[step]);
    for (int i = step + 1; i < m; ++i) {
      const double factor = at(rows[i], cols[step]) / pivot;
      if (factor == 0) continue;
      for (int j = step + 1; j < m; ++j) at(rows[i], cols[j]) -= factor * at(rows[step], cols[j]);
    }
  }
  return false;
}

}  // namespace truss
