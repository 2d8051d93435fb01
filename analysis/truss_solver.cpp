// The solve object's stages, in the order the analysis has always run them,
// so that its results are the same to the last bit.
#include "analysis/truss_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/assembly.h"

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

TrussSolver::TrussSolver(const TrussModel& model)
    : dofCount_(2 * std::max<int>(model.nodeCount, 0)),
      e0_(model.e0),
      nodes_(model.nodes),
      elements_(model.elements),
      supported_(static_cast<std::size_t>(dofCount_) + 1, false),
      stiffness_(AssembleStiffness(model)) {
  Support(model);
  Factorise();
  NameMechanism(model);
}

void TrussSolver::Support(const TrussModel& model) {
  for (const FixedDisplacement& f : model.fixed)
    supported_[static_cast<std::size_t>(DofNumber(f.node, f.direction))] = true;
  factors_ = stiffness_;
  ApplySupports(factors_, model);
}

void TrussSolver::Factorise() {
  const int n = dofCount_;
  rowScale_ = Vector<double>(n);
  // The identity where a decomposition stops early, so that the substitution
  // can still run on what it reached.
  pivots_ = PivotRecord(n);
  for (int i = 1; i <= n; ++i) pivots_(i) = static_cast<std::int16_t>(i);
  factorisation_ = LuDecompose(factors_, rowScale_, pivots_, n);
}

void TrussSolver::NameMechanism(const TrussModel& model) {
  if (factorisation_) motion_ = FindFreeMotion(model);
}

LoadVector TrussSolver::Loads(std::span<const GivenForce> forces) const {
  LoadVector load{Vector<double>(dofCount_), {}};
  for (const GivenForce& f : forces) {
    const int i = DofNumber(f.node, f.direction);
    if (Supported(i)) {
      load.onSupports.push_back(i);
      load.values(i) = 0;
    } else {
      load.values(i) = f.value;
    }
  }
  return load;
}

LoadVector TrussSolver::UnitLoad(int dof) const {
  LoadVector load{Vector<double>(dofCount_), {}};
  load.values(dof) = 1;
  return load;
}

LuOutcome TrussSolver::Substitute(Vector<double>& b) const {
  if (factorisation_.kind == LuKind::kSingularRow) {
    for (int i = 1; i <= dofCount_; ++i) b(i) = 0;
    return {LuKind::kOkay, 0};
  }
  return LuSubstitute(factors_, b, pivots_, dofCount_);
}

MemberForceResult TrussSolver::MemberForce(int member, const Vector<double>& x) const {
  const Element& e = elements_[static_cast<std::size_t>(member - 1)];
  const NodeCoord& a = nodes_[static_cast<std::size_t>(e.left - 1)];
  const NodeCoord& c = nodes_[static_cast<std::size_t>(e.right - 1)];
  return truss::MemberForce(a.x, a.z, c.x, c.z, e.youngRatio, e.area, x(2 * e.left - 1),
                            x(2 * e.left), x(2 * e.right - 1), x(2 * e.right));
}

double TrussSolver::Reaction(int dof, const Vector<double>& x) const {
  double sum = 0;
  for (int j = 1; j <= dofCount_; ++j) sum = sum + stiffness_(dof, j) * x(j);
  return sum;
}

AnalysisResults TrussSolver::Results(const Vector<double>& x) const {
  AnalysisResults r;
  for (int i = 1; i <= dofCount_; ++i) r.displacement.push_back(x(i) / e0_);
  for (std::size_t j = 1; j <= elements_.size(); ++j)
    r.members.push_back(MemberForce(static_cast<int>(j), x));
  for (int row = 1; row <= dofCount_; ++row) r.reaction.push_back(Reaction(row, x));
  return r;
}

}  // namespace truss
