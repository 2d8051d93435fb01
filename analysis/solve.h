// The analysis's solve of a checked model: the model's loads through the
// solve object, with what it came to for the status line.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/free_motion.h"
#include "analysis/lu_solver.h"
#include "analysis/truss_solver.h"
#include "model/truss_model.h"

namespace truss {

// What the solve came to, for the caller to word; the results are there
// whatever it came to.
struct [[nodiscard]] SolveOutcome {
  // The decomposition of the supported stiffness. Its row is a degree of
  // freedom (2 node - 1 for x, 2 node for z).
  LuOutcome decomposition;
  // What the supported truss can do without straining a member, when it is
  // a mechanism (the decomposition then usually succeeds on floored pivots).
  std::optional<FreeMotion> motion;
  // The degrees of freedom of loads given on supported ones, in the order of
  // the loads; those loads were taken as 0.
  std::vector<int> loadsOnFixedPoints;
  // The substitution; not run (and kOkay) after a singular row, whose
  // displacements are all 0.
  LuOutcome substitution;
  AnalysisResults results;
  // For a decomposition of kind kTooLarge.
  std::size_t bytesNeeded = 0, bytesAvailable = 0;
};

// Expects a model that passed ModelFault.
SolveOutcome Solve(const TrussModel& m);

}  // namespace truss
