// The solve of a checked model: stiffness, supports, loads, the LU solver,
// and the displacements, member forces and reactions that follow.
#pragma once

#include <vector>

#include "analysis/member_mechanics.h"
#include "model/status_line.h"
#include "model/truss_model.h"

namespace truss {

inline constexpr const char* kMsgLoadOnFixedPoint = " Error! Load applied on fixed point!";

struct AnalysisResults {
  std::vector<double> displacement;  // ux, uz per node, mm
  std::vector<MemberForceResult> members;
  std::vector<double> reaction;  // x, z per node, N
  bool AllFinite() const;
};

// Expects a model that passed ModelFault. Reports the solver's outcome, and a
// load on a supported degree of freedom, on the status line.
AnalysisResults Solve(const TrussModel& m, StatusLine& status);

}  // namespace truss
