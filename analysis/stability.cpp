// The exact-geometry stability check of a supported truss and its free motion.
#include "analysis/stability.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/null_space.h"

namespace truss {
namespace {

// An inclined roller's motion along its surface, into x and z.
void ToGlobalAxes(const std::vector<std::optional<SurfaceAxes>>& surface,
                  std::vector<double>& motion) {
  for (std::size_t node = 1; node < surface.size(); ++node) {
    if (!surface[node]) continue;
    const double along = motion[2 * node - 2];
    motion[2 * node - 2] = along * surface[node]->cos;
    motion[2 * node - 1] = along * surface[node]->sin;
  }
}

}  // namespace

std::optional<std::vector<double>> MechanismMotion(const TrussModel& model) {
  const int dofCount = 2 * std::max<int>(model.nodeCount, 0);
  std::vector<bool> fixed(dofCount + 1, false);
  for (const FixedDisplacement& f : model.fixed) fixed[DofNumber(f.node, f.direction)] = true;
  // A spring holds its direction as a support does; an inclined roller's
  // node moves only along its surface, which its x slot stands for.
  for (const Spring& s : model.actions.springs) fixed[DofNumber(s.node, s.direction)] = true;
  std::vector<std::optional<SurfaceAxes>> surface(static_cast<std::size_t>(dofCount / 2) + 1);
  for (const Incline& c : model.actions.inclines) {
    fixed[DofNumber(c.node, kDirectionZ)] = true;
    surface[static_cast<std::size_t>(c.node)] = SurfaceAxesOf(c.angle);
  }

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
    double direction[4] = {c, s, -c, -s};
    for (const int end : {0, 1}) {
      const auto& axes = surface[static_cast<std::size_t>(end == 0 ? e.left : e.right)];
      if (axes)
        direction[2 * end] = direction[2 * end] * axes->cos + direction[2 * end + 1] * axes->sin;
    }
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
      ToGlobalAxes(surface, motion);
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
  ToGlobalAxes(surface, motion);
  return motion;
}

}  // namespace truss
