// The analysis's solve: the model's own loads, one substitution.
#include "analysis/solve.h"

#include <utility>

namespace truss {

SolveOutcome Solve(const TrussModel& m) {
  const TrussSolver solver(m);
  SolveOutcome outcome;
  outcome.decomposition = solver.Factorisation();
  outcome.motion = solver.Motion();
  LoadVector load = solver.Loads(m.forces);
  outcome.loadsOnFixedPoints = std::move(load.onSupports);
  outcome.substitution = solver.Substitute(load.values);
  outcome.results = solver.Results(load);
  outcome.bytesNeeded = solver.BytesNeeded();
  outcome.bytesAvailable = solver.BytesAvailable();
  return outcome;
}

}  // namespace truss
