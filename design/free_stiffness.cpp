// The free directions' stiffness, from the one solve of the truss.
#include "design/free_stiffness.h"

#include <algorithm>
#include <utility>

#include "analysis/run_analysis.h"
#include "analysis/truss_solver.h"
#include "model/unreachable.h"

namespace truss::design {

FreeStiffness StiffnessOnFreeDirections(const TrussModel& model) {
  FreeStiffness out;
  if (out.model = ModelFault(model, kFileFormatCapacity); !out.model) {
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
  const Actions& held = solver.HeldBy();
  auto inclineAt = [&held](int node) -> const Incline* {
    for (const Incline& c : held.inclines)
      if (c.node == node) return &c;
    return nullptr;
  };
  for (int dof = 1; dof <= n; ++dof) {
    if (solver.Supported(dof)) continue;
    const bool x = dof % 2 == 1;
    if (const Incline* c = inclineAt((dof + 1) / 2)) {
      if (!x) continue;  // held normal to its surface
      out.dofs.push_back(dof);
      out.along.push_back(SurfaceAxesOf(c->angle));
      continue;
    }
    out.dofs.push_back(dof);
    out.along.push_back(x ? SurfaceAxes{1, 0} : SurfaceAxes{0, 1});
  }
  if (out.dofs.empty()) {
    out.fault = StiffnessFault::kNoFreeDirection;
    return out;
  }
  if (static_cast<int>(out.dofs.size()) > kDenseEigenLimit) {
    out.fault = StiffnessFault::kTooLarge;
    return out;
  }
  // The stiffness on every degree of freedom the directions touch.
  std::vector<int> touched;
  for (const int dof : out.dofs) {
    touched.push_back(dof);
    if (dof % 2 == 1 && inclineAt((dof + 1) / 2)) touched.push_back(dof + 1);
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  out.k = OnDirections(solver.StiffnessOn(touched), touched, out, solver.E0());
  for (const Spring& s : held.springs) {
    const int dof = DofNumber(s.node, s.direction);
    const auto at = std::lower_bound(out.dofs.begin(), out.dofs.end(), dof) - out.dofs.begin();
    out.k(static_cast<int>(at) + 1, static_cast<int>(at) + 1) += s.stiffness;
  }
  out.fault = StiffnessFault::kNone;
  return out;
}

std::vector<double> FreeStiffness::Spread(const std::vector<double>& v, int nodeCount) const {
  std::vector<double> out(2 * static_cast<std::size_t>(nodeCount), 0.0);
  for (std::size_t i = 0; i < dofs.size(); ++i) {
    const std::size_t x = static_cast<std::size_t>(dofs[i] - 1 - (dofs[i] - 1) % 2);
    if (along[i].cos != 0) out[x] += along[i].cos * v[i];
    if (along[i].sin != 0) out[x + 1] += along[i].sin * v[i];
  }
  return out;
}

std::vector<double> FreeStiffness::Component(int direction) const {
  std::vector<double> out;
  for (const SurfaceAxes& a : along) out.push_back(direction == kDirectionX ? a.cos : a.sin);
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

Matrix OnDirections(const Matrix& full, std::span<const int> rows, const FreeStiffness& directions,
                    double scale) {
  // Each direction as (row of full, component) pairs, the zero ones left
  // out, so that a direction as it is takes its entry exactly.
  struct Part {
    int row;
    double component;
  };
  const std::size_t n = directions.dofs.size();
  std::vector<std::vector<Part>> parts(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int x = directions.dofs[i] - (directions.dofs[i] - 1) % 2;
    const SurfaceAxes& a = directions.along[i];
    for (const auto& [dof, component] : {std::pair{x, a.cos}, std::pair{x + 1, a.sin}}) {
      if (component == 0) continue;
      const auto at = std::lower_bound(rows.begin(), rows.end(), dof) - rows.begin();
      parts[i].push_back({static_cast<int>(at) + 1, component});
    }
  }
  Matrix m(static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      double sum = 0;
      for (const Part& p : parts[i])
        for (const Part& q : parts[j]) sum += p.component * q.component * full(p.row, q.row);
      m(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = scale * sum;
    }
  return m;
}

Matrix OnDirections(const Matrix& full, const FreeStiffness& directions, double scale) {
  std::vector<int> every(static_cast<std::size_t>(full.Size()));
  for (std::size_t d = 0; d < every.size(); ++d) every[d] = static_cast<int>(d) + 1;
  return OnDirections(full, every, directions, scale);
}

std::string DirectionName(int dof) {
  return "node " + std::to_string((dof + 1) / 2) + " " + (dof % 2 == 1 ? "x" : "z");
}

}  // namespace truss::design
