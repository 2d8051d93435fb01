// The solve object's stages, in the order the analysis has always run them,
// so that its results are the same to the last bit.
#include "analysis/truss_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/assembly.h"
#include "model/unreachable.h"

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
      actions_(model.actions) {
  for (const FixedDisplacement& f : model.fixed)
    supported_[static_cast<std::size_t>(DofNumber(f.node, f.direction))] = true;
  if (IsLarge(model)) {
    TakeActions();
    FactoriseSparse(model);
    return;
  }
  stiffness_ = AssembleStiffness(model);
  Support(model);
  Factorise();
  NameMechanism(model);
}

TrussSolver::~TrussSolver() = default;
TrussSolver::TrussSolver(TrussSolver&&) noexcept = default;
TrussSolver& TrussSolver::operator=(TrussSolver&&) noexcept = default;

bool TrussSolver::IsLarge(const TrussModel& model) {
  return model.nodeCount > kMaxNodes || model.elementCount > kMaxElements;
}

void TrussSolver::Support(const TrussModel& model) {
  factors_ = stiffness_;
  ApplySupports(factors_, model);
  if (actions_.Empty()) return;
  TakeActions();
  SupportActions();
}

void TrussSolver::TakeActions() {
  if (actions_.Empty()) return;
  springOf_.assign(static_cast<std::size_t>(dofCount_) + 1, 0.0);
  for (const Spring& s : actions_.springs)
    springOf_[static_cast<std::size_t>(DofNumber(s.node, s.direction))] = s.stiffness / e0_;
  initialStrain_.assign(elements_.size() + 1, 0.0);
  for (const TemperatureChange& t : actions_.temperatures)
    initialStrain_[static_cast<std::size_t>(t.element)] += t.Expansion() * t.change * e0_;
  for (const Misfit& m : actions_.misfits) {
    const Element& e = elements_[static_cast<std::size_t>(m.element - 1)];
    const NodeCoord& a = nodes_[static_cast<std::size_t>(e.left - 1)];
    const NodeCoord& b = nodes_[static_cast<std::size_t>(e.right - 1)];
    initialStrain_[static_cast<std::size_t>(m.element)] +=
        m.excess / MemberAngle(a.x, a.z, b.x, b.z).length * e0_;
  }
}

void TrussSolver::SupportActions() {
  const int n = dofCount_;
  for (const Spring& s : actions_.springs) {
    const int i = DofNumber(s.node, s.direction);
    factors_(i, i) += s.stiffness / e0_;
  }
  for (const Incline& c : actions_.inclines) {
    // Rows and columns of the node turned to (along, normal), then the
    // normal one held.
    const int ix = DofNumber(c.node, kDirectionX), iz = DofNumber(c.node, kDirectionZ);
    const auto [cs, sn] = SurfaceAxesOf(c.angle);
    for (int l = 1; l <= n; ++l) {
      const double x = factors_(ix, l), z = factors_(iz, l);
      factors_(ix, l) = cs * x + sn * z;
      factors_(iz, l) = -sn * x + cs * z;
    }
    for (int l = 1; l <= n; ++l) {
      const double x = factors_(l, ix), z = factors_(l, iz);
      factors_(l, ix) = cs * x + sn * z;
      factors_(l, iz) = -sn * x + cs * z;
    }
    for (int l = 1; l <= n; ++l) factors_(iz, l) = factors_(l, iz) = 0;
    factors_(iz, iz) = 1.0;
  }
}

void TrussSolver::ToSurfaceAxes(Vector<double>& v) const {
  for (const Incline& c : actions_.inclines) {
    const int ix = DofNumber(c.node, kDirectionX), iz = DofNumber(c.node, kDirectionZ);
    const auto [cs, sn] = SurfaceAxesOf(c.angle);
    const double x = v(ix), z = v(iz);
    v(ix) = cs * x + sn * z;
    v(iz) = -sn * x + cs * z;
  }
}

void TrussSolver::FromSurfaceAxes(Vector<double>& v) const {
  for (const Incline& c : actions_.inclines) {
    const int ix = DofNumber(c.node, kDirectionX), iz = DofNumber(c.node, kDirectionZ);
    const auto [cs, sn] = SurfaceAxesOf(c.angle);
    const double t = v(ix), nrm = v(iz);
    v(ix) = cs * t - sn * nrm;
    v(iz) = sn * t + cs * nrm;
  }
}

double TrussSolver::InitialStrain(int member) const {
  return initialStrain_.empty() ? 0.0 : initialStrain_[static_cast<std::size_t>(member)];
}

bool TrussSolver::Held(int dof) const {
  if (Supported(dof)) return true;
  if (!springOf_.empty() && springOf_[static_cast<std::size_t>(dof)] != 0) return true;
  const int node = (dof + 1) / 2;
  for (const Incline& c : actions_.inclines)
    if (c.node == node) return true;
  return false;
}

void TrussSolver::FactoriseSparse(const TrussModel& model) {
  sparse_ = std::make_unique<SparseStiffness>(model, supported_);
  const SparseFactorisation& f = sparse_->Factorisation();
  using K = SparseFactorisation::Kind;
  switch (f.kind) {
    case K::kOkay:
      factorisation_ = {LuKind::kOkay, 0};
      return;
    case K::kSingularRow:
      factorisation_ = {LuKind::kSingularRow, f.row};
      return;
    case K::kMechanism:
      // Worded as the dense path words a decomposition on floored pivots.
      factorisation_ = {LuKind::kOkay, 0};
      motion_ = NameFreeMotion(model, f.motion);
      return;
    case K::kTooLarge:
      factorisation_ = {LuKind::kTooLarge, 0};
      return;
    case K::kUnstable:
      factorisation_ = {LuKind::kUnstable, 0};
      return;
  }
  Unreachable();
}

Matrix TrussSolver::StiffnessOn(std::span<const int> dofs) const {
  const int n = static_cast<int>(dofs.size());
  Matrix k(n);
  if (!sparse_) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) k(i, j) = stiffness_(dofs[i - 1], dofs[j - 1]);
    return k;
  }
  std::vector<double> column(static_cast<std::size_t>(dofCount_), 0.0);
  for (int j = 1; j <= n; ++j) {
    sparse_->AddColumn(dofs[j - 1], 1, column);
    for (int i = 1; i <= n; ++i) k(i, j) = column[static_cast<std::size_t>(dofs[i - 1] - 1)];
    std::fill(column.begin(), column.end(), 0.0);
  }
  return k;
}

std::size_t TrussSolver::BytesNeeded() const {
  return sparse_ ? sparse_->Factorisation().bytesNeeded : 0;
}

std::size_t TrussSolver::BytesAvailable() const {
  return sparse_ ? sparse_->Factorisation().bytesAvailable : 0;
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
  if (actions_.Empty()) return load;
  load.withActions = true;
  load.applied = load.values;
  const int n = dofCount_;
  // The initial strains' equivalent nodal forces, E A e0 along each member
  // pushing its ends apart.
  for (std::size_t j = 1; j <= elements_.size(); ++j) {
    const double strain = InitialStrain(static_cast<int>(j));
    if (strain == 0) continue;
    const Element& e = elements_[j - 1];
    const NodeCoord& a = nodes_[static_cast<std::size_t>(e.left - 1)];
    const NodeCoord& b = nodes_[static_cast<std::size_t>(e.right - 1)];
    const MemberGeometry g = MemberAngle(a.x, a.z, b.x, b.z);
    const double force = e.youngRatio * e.area * strain;
    const double along[4] = {-g.c, g.s, g.c, -g.s};
    const int dofs[4] = {2 * e.left - 1, 2 * e.left, 2 * e.right - 1, 2 * e.right};
    for (int p = 0; p < 4; ++p) load.values(dofs[p]) += force * along[p];
  }
  // The settlements: their columns' forces moved to the right-hand side, the
  // settled rows holding the displacement itself (times E0).
  Vector<double> settled(n);
  for (const Settlement& s : actions_.settlements)
    settled(DofNumber(s.node, s.direction)) = s.value * e0_;
  for (const Settlement& s : actions_.settlements) {
    const int i = DofNumber(s.node, s.direction);
    if (sparse_)
      sparse_->AddColumn(i, -settled(i), load.values.Values());
    else
      for (int l = 1; l <= n; ++l) load.values(l) -= stiffness_(l, i) * settled(i);
  }
  for (int i = 1; i <= n; ++i)
    if (Supported(i)) load.values(i) = settled(i);
  return load;
}

LoadVector TrussSolver::UnitLoad(int dof) const {
  LoadVector load{Vector<double>(dofCount_), {}};
  load.values(dof) = 1;
  return load;
}

LuOutcome TrussSolver::Substitute(Vector<double>& b) const {
  if (sparse_ ? sparse_->Factorisation().kind != SparseFactorisation::Kind::kOkay
              : factorisation_.kind == LuKind::kSingularRow) {
    for (int i = 1; i <= dofCount_; ++i) b(i) = 0;
    return {LuKind::kOkay, 0};
  }
  // A load's component normal to an inclined surface goes into the roller.
  ToSurfaceAxes(b);
  for (const Incline& c : actions_.inclines) b(DofNumber(c.node, kDirectionZ)) = 0;
  LuOutcome outcome{LuKind::kOkay, 0};
  if (!sparse_)
    outcome = LuSubstitute(factors_, b, pivots_, dofCount_);
  else if (!sparse_->Solve(b.Values()))
    outcome = {LuKind::kUnstable, 0};
  FromSurfaceAxes(b);
  return outcome;
}

MemberForceResult TrussSolver::MemberForce(int member, const Vector<double>& x) const {
  const Element& e = elements_[static_cast<std::size_t>(member - 1)];
  const NodeCoord& a = nodes_[static_cast<std::size_t>(e.left - 1)];
  const NodeCoord& c = nodes_[static_cast<std::size_t>(e.right - 1)];
  return truss::MemberForce(a.x, a.z, c.x, c.z, e.youngRatio, e.area, x(2 * e.left - 1),
                            x(2 * e.left), x(2 * e.right - 1), x(2 * e.right));
}

double TrussSolver::Reaction(int dof, const Vector<double>& x) const {
  if (sparse_) return sparse_->RowTimes(dof, x.Values());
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

AnalysisResults TrussSolver::Results(const LoadVector& solved) const {
  if (!solved.withActions) return Results(solved.values);
  const Vector<double>& x = solved.values;
  AnalysisResults r;
  for (int i = 1; i <= dofCount_; ++i) r.displacement.push_back(x(i) / e0_);
  // The equivalent nodal forces of the initial strains, for the reactions.
  Vector<double> initial(dofCount_);
  for (std::size_t j = 1; j <= elements_.size(); ++j) {
    const Element& e = elements_[j - 1];
    MemberForceResult f = MemberForce(static_cast<int>(j), x);
    const double strain = InitialStrain(static_cast<int>(j));
    if (strain != 0) {
      const NodeCoord& a = nodes_[static_cast<std::size_t>(e.left - 1)];
      const NodeCoord& b = nodes_[static_cast<std::size_t>(e.right - 1)];
      const MemberGeometry g = MemberAngle(a.x, a.z, b.x, b.z);
      const double free = e.youngRatio * e.area * strain;
      f.force -= free;
      f.stress = f.force / e.area;
      const double along[4] = {-g.c, g.s, g.c, -g.s};
      const int dofs[4] = {2 * e.left - 1, 2 * e.left, 2 * e.right - 1, 2 * e.right};
      for (int p = 0; p < 4; ++p) initial(dofs[p]) += free * along[p];
    }
    r.members.push_back(f);
  }
  for (int row = 1; row <= dofCount_; ++row) {
    double value = Reaction(row, x) - initial(row);
    if (!springOf_.empty() && springOf_[static_cast<std::size_t>(row)] != 0)
      value = -springOf_[static_cast<std::size_t>(row)] * x(row);
    else if (Held(row))
      value -= solved.applied(row);
    r.reaction.push_back(value);
  }
  return r;
}

}  // namespace truss
