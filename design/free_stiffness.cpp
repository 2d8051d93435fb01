// The free directions' stiffness, from the one solve of the truss.
#include "design/free_stiffness.h"

#include "analysis/run_analysis.h"
#include "analysis/truss_solver.h"
#include "model/unreachable.h"

namespace truss::design {

FreeStiffness StiffnessOnFreeDirections(const TrussModel& model) {
  FreeStiffness out;
  if (out.model = ModelFault(model); !out.model) {
    out.fault = StiffnessFault::kModel;
    return out;
  }
  const TrussSolver solver(model);
  const int n = solver.DofCount();
  const LuOutcome& factorised = solver.Factorisation();
  if (factorised.kind == LuKind::kSingularRow) {
    out.fault = StiffnessFault::kSingularRow;
    out.singularRow = factorised.row;
    return out;
  }
  if (!factorised) return out;  // kUnstable
  if (solver.Motion()) {
    out.motion = solver.Motion();
    out.fault = StiffnessFault::kMechanism;
    return out;
  }
  for (int dof = 1; dof <= n; ++dof)
    if (!solver.Supported(dof)) out.dofs.push_back(dof);
  if (out.dofs.empty()) {
    out.fault = StiffnessFault::kNoFreeDirection;
    return out;
  }
  if (static_cast<int>(out.dofs.size()) > kDenseEigenLimit) {
    out.fault = StiffnessFault::kTooLarge;
    return out;
  }
  out.k = OnDirections(solver.Stiffness(), out.dofs, solver.E0());
  out.fault = StiffnessFault::kNone;
  return out;
}

std::string StiffnessFaultText(const FreeStiffness& stiffness, const TrussModel& model) {
  switch (stiffness.fault) {
    case StiffnessFault::kNone:
      return {};
    case StiffnessFault::kModel:
      return ModelFaultText(stiffness.model);
    case StiffnessFault::kSingularRow:
      return std::string(kMsgSingularRow) + " " + SingularRowSentence(model, stiffness.singularRow);
    case StiffnessFault::kMechanism:
      if (stiffness.motion && !stiffness.motion->sentence.empty())
        return std::string(kMsgUnstable) + " " + stiffness.motion->sentence;
      return kMsgUnstable;
    case StiffnessFault::kUnstable:
      return kMsgUnstable;
    case StiffnessFault::kNoFreeDirection:
      return "the truss has no free direction: every node is supported in x and z";
    case StiffnessFault::kTooLarge:
      return "the truss has " + std::to_string(stiffness.dofs.size()) +
             " free directions, more than the " + std::to_string(kDenseEigenLimit) +
             " the dense eigen-solver takes";
  }
  Unreachable();
}

Matrix OnDirections(const Matrix& full, std::span<const int> dofs, double scale) {
  const int n = static_cast<int>(dofs.size());
  Matrix m(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = scale * full(dofs[i - 1], dofs[j - 1]);
  return m;
}

std::string DirectionName(int dof) {
  return "node " + std::to_string((dof + 1) / 2) + " " + (dof % 2 == 1 ? "x" : "z");
}

}  // namespace truss::design
