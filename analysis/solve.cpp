// The solve: assembles and supports the stiffness, applies the loads, runs
// the LU solver and derives displacements, member forces and reactions.
#include "analysis/solve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/dense.h"
#include "analysis/free_motion.h"
#include "analysis/lu_solver.h"

namespace truss {
namespace {

// The decomposition's report, held until its outcome is known. A mechanism's
// success becomes instability, and that and a singular row are reported with
// what can move or which node has no stiffness; anything else is passed on.
void ReportDecomposition(const RecordingStatusLine& held, const LuOutcome& outcome,
                         const TrussModel& m, const std::optional<FreeMotion>& motion,
                         StatusLine& line) {
  if (outcome.result == SolveResult::kOkay && motion) {
    ShowError(line, motion->sentence.empty() ? std::string(kMsgUnstable)
                                             : std::string(kMsgUnstable) + " " + motion->sentence);
    return;
  }
  if (outcome.result == SolveResult::kSingularRow) {
    ShowError(line,
              std::string(kMsgSingularRow) + " " + SingularRowSentence(m, outcome.singularRow));
    return;
  }
  for (const RecordingStatusLine::Event& e : held.Events()) {
    if (e.kind == RecordingStatusLine::Event::Kind::Beep)
      line.Beep();
    else
      line.Show(e.colour, e.text);
  }
}

}  // namespace

bool AnalysisResults::AllFinite() const {
  for (double v : displacement)
    if (!std::isfinite(v)) return false;
  for (const MemberForceResult& f : members)
    if (!std::isfinite(f.force) || !std::isfinite(f.stress)) return false;
  for (double v : reaction)
    if (!std::isfinite(v)) return false;
  return true;
}

AnalysisResults Solve(const TrussModel& m, StatusLine& status) {
  const int n = 2 * std::max<int>(m.nodeCount, 0);
  Matrix k = AssembleStiffness(m);
  const Matrix k0 = k;
  ApplySupports(k, m);
  std::vector<bool> supported(n + 1, false);
  for (const FixedDisplacement& f : m.fixed) supported[DofNumber(f.node, f.direction)] = true;

  const std::optional<FreeMotion> motion = FindFreeMotion(m);
  RecordingStatusLine held;
  Vector<double> b(n);  // first the row scales, then the loads, then the solution
  PivotRecord pivots(n);
  for (int i = 1; i <= n; ++i) pivots(i) = static_cast<std::int16_t>(i);
  const LuOutcome decomposed = LuDecompose(k, b, pivots, n, held);
  ReportDecomposition(held, decomposed, m, motion, status);

  for (int i = 1; i <= n; ++i) b(i) = 0;
  for (const GivenForce& f : m.forces) {
    const int i = DofNumber(f.node, f.direction);
    if (supported[i]) {
      ShowError(status, kMsgLoadOnFixedPoint);
      b(i) = 0;
    } else {
      b(i) = f.value;
    }
  }
  // After a singular row the matrix was never factorised; the solution stays 0.
  if (decomposed.result == SolveResult::kSingularRow)
    for (int i = 1; i <= n; ++i) b(i) = 0;
  else
    LuSubstitute(k, b, pivots, n, status);

  AnalysisResults r;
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
  return r;
}

}  // namespace truss
