// The solve: assembles and supports the stiffness, applies the loads, runs
// the LU solver and derives displacements, member forces and reactions.
#include "analysis/solve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/dense.h"

namespace truss {

bool AnalysisResults::AllFinite() const {
  for (double v : displacement)
    if (!std::isfinite(v)) return false;
  for (const MemberForceResult& f : members)
    if (!std::isfinite(f.force) || !std::isfinite(f.stress)) return false;
  for (double v : reaction)
    if (!std::isfinite(v)) return false;
  return true;
}

SolveOutcome Solve(const TrussModel& m) {
  SolveOutcome outcome;
  const int n = 2 * std::max<int>(m.nodeCount, 0);
  Matrix k = AssembleStiffness(m);
  const Matrix k0 = k;
  ApplySupports(k, m);
  std::vector<bool> supported(n + 1, false);
  for (const FixedDisplacement& f : m.fixed) supported[DofNumber(f.node, f.direction)] = true;

  outcome.motion = FindFreeMotion(m);
  Vector<double> b(n);  // first the row scales, then the loads, then the solution
  // The identity where a decomposition stops early, so that the substitution
  // can still run on what it reached.
  PivotRecord pivots(n);
  for (int i = 1; i <= n; ++i) pivots(i) = static_cast<std::int16_t>(i);
  outcome.decomposition = LuDecompose(k, b, pivots, n);

  for (int i = 1; i <= n; ++i) b(i) = 0;
  for (const GivenForce& f : m.forces) {
    const int i = DofNumber(f.node, f.direction);
    if (supported[i]) {
      outcome.loadsOnFixedPoints.push_back(i);
      b(i) = 0;
    } else {
      b(i) = f.value;
    }
  }
  // After a singular row the matrix was never factorised; the solution stays 0.
  outcome.substitution = {LuKind::kOkay, 0};
  if (outcome.decomposition.kind == LuKind::kSingularRow)
    for (int i = 1; i <= n; ++i) b(i) = 0;
  else
    outcome.substitution = LuSubstitute(k, b, pivots, n);

  AnalysisResults& r = outcome.results;
  for (int i = 1; i <= n; ++i) r.displacement.push_back(b(i) / m.e0);
  for (const Element& e : m.elements) {
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& c = m.nodes[e.right - 1];
    r.members.push_back(MemberForce(a.x, a.z, c.x, c.z, e.youngRatio, e.area, b(2 * e.left - 1),
                                    b(2 * e.left), b(2 * e.right - 1), b(2 * e.right)));
  }
  for (int row = 1; row <= n; ++row) {
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum = sum + k0(row, j) * b(j);
    r.reaction.push_back(sum);
  }
  return outcome;
}

}  // namespace truss
