// The exact-geometry stability check of a supported truss and its free motion.
#include "analysis/stability.h"

#include <algorithm>
#include <cmath>

#include "analysis/null_space.h"

namespace truss {

std::optional<std::vector<double>> MechanismMotion(const TrussModel& model) {
  const int dofCount = 2 * std::max<int>(model.nodeCount, 0);
  std::vector<bool> fixed(dofCount + 1, false);
  for (const FixedDisplacement& f : model.fixed) fixed[DofNumber(f.node, f.direction)] = true;

  // Free degrees of freedom renumbered 0..m-1.
  std::vector<int> freeIndex(dofCount + 1, -1), freeDof;
  for (int dof = 1; dof <= dofCount; ++dof)
    if (!fixed[dof]) {
      freeIndex[dof] = static_cast<int>(freeDof.size());
      freeDof.push_back(dof);
    }
  const int m = static_cast<int>(freeDof.size());
  if (m == 0) return std::nullopt;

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

  std::vector<double> motion(dofCount, 0.0);
  // Symmetric scaling to a unit diagonal, so the pivot threshold is relative.
  std::vector<double> scale(m);
  for (int i = 0; i < m; ++i) {
    if (!(at(i, i) > 0)) {
      motion[freeDof[i] - 1] = 1;
      return motion;
    }
    scale[i] = 1.0 / std::sqrt(at(i, i));
  }
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) at(i, j) *= scale[i] * scale[j];

  const Elimination elimination = EliminateWithFullPivoting(std::move(k), m, m, kMechanismPivot);
  if (elimination.rank == m) return std::nullopt;
  // Back to displacements: the scaled matrix is D K D with D the scales.
  for (int i = 0; i < m; ++i) motion[freeDof[i] - 1] = scale[i] * elimination.nullVector[i];
  return motion;
}

}  // namespace truss
