// The solve: assembles and supports the stiffness, applies the loads, runs
// the LU solver and derives displacements, member forces and reactions.
#include "analysis/solve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/dense.h"
#include "analysis/lu_solver.h"
#include "analysis/stability.h"

namespace truss {
namespace {

// Passes the decomposition's report through, except for a mechanism: its
// report is held until the outcome is known, and a success is then reported
// as instability instead.
class SolverStatus : public StatusLine {
 public:
  SolverStatus(StatusLine& line, bool mechanism) : line_(line), mechanism_(mechanism) {}
  void Show(Colour colour, std::string_view text) override {
    if (mechanism_)
      held_.Show(colour, text);
    else
      line_.Show(colour, text);
  }
  void Beep() override {
    if (mechanism_)
      held_.Beep();
    else
      line_.Beep();
  }
  void Settle(SolveResult result) {
    if (!mechanism_) return;
    if (result == SolveResult::kOkay) {
      ShowError(line_, kMsgUnstable);
      return;
    }
    for (const RecordingStatusLine::Event& e : held_.Events()) {
      if (e.kind == RecordingStatusLine::Event::Kind::Beep)
        line_.Beep();
      else
        line_.Show(e.colour, e.text);
    }
  }

 private:
  StatusLine& line_;
  bool mechanism_;
  RecordingStatusLine held_;
};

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

  SolverStatus solverStatus(status, IsMechanism(m));
  Vector<double> b(n);  // first the row scales, then the loads, then the solution
  PivotRecord pivots(n);
  for (int i = 1; i <= n; ++i) pivots(i) = static_cast<std::int16_t>(i);
  const LuOutcome decomposed = LuDecompose(k, b, pivots, n, solverStatus);
  solverStatus.Settle(decomposed.result);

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
