// The large path of the solve object. The free stiffness is scaled to a unit
// diagonal, ordered by approximate minimum degree (Eigen's AMD), and
// factorised as L D L' by the up-looking algorithm, whose symbolic pass
// counts the factor's entries first, so that a model too large for the
// machine is said before anything of that size is allocated. A pivot below
// kSparseMechanismPivot of its diagonal is a mechanism: the factor's rows
// up to it give the free motion. The member forces are the analysis's own
// (member_mechanics.h); the stiffness takes the exact member directions.
#include "analysis/sparse_stiffness.h"

#include <sys/resource.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "analysis/lu_solver.h"

namespace truss {
namespace {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
using Permutation = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;

// The scaled free stiffness has a unit diagonal, so its pivots lie in
// (0, 1]; a truss that can move leaves one at the level of round-off.
constexpr double kSparseMechanismPivot = 1e-12;

// Bytes of the factor and the work arrays for m unknowns and entries of L.
std::size_t FactorBytes(std::size_t m, std::size_t entries) {
  return entries * (sizeof(double) + sizeof(int)) + m * (4 * sizeof(double) + 6 * sizeof(int));
}

std::size_t MemInfoAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::size_t kib = 0;
  while (meminfo >> key >> kib) {
    if (key == "MemAvailable:") return kib * 1024;
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::numeric_limits<std::size_t>::max();
}

// What a limit leaves of its resource, given what is in use.
std::size_t Left(int resource, const char* statusKey) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<std::size_t>::max();
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t used = 0;
  for (std::string line; std::getline(status, line);)
    if (line.rfind(statusKey, 0) == 0)
      used = std::stoull(line.substr(std::string(statusKey).size())) * 1024;
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

std::size_t AvailableMemory() {
  return std::min({MemInfoAvailable(), Left(RLIMIT_AS, "VmSize:"), Left(RLIMIT_DATA, "VmData:")});
}

struct SparseStiffness::Parts {
  // An inclined roller's node: its x slot (ix, 0-based) turned along the
  // surface, its z slot (iz) normal to it.
  struct Turn {
    int ix = 0, iz = 0;
    double cos = 1, sin = 0;
  };

  int dofs = 0;
  SparseMatrix full;           // every degree of freedom, both triangles
  SparseMatrix held;           // with the springs and inclines, when there are any
  bool heldByActions = false;  // whether held is the one factorised
  std::vector<Turn> turns;
  std::vector<int> freeDof;    // free index -> dof - 1
  std::vector<int> freeIndex;  // dof - 1 -> free index, -1 where held
  std::vector<double> scale;   // of the free ones: 1 / sqrt(K_ii)
  Permutation order, inverse;  // c' = order * c; x = inverse * z
  SparseMatrix ordered;        // the scaled free stiffness, ordered, both triangles
  // The factor: L by columns (unit diagonal not stored), and D.
  std::vector<int> lp, li, parent;
  std::vector<double> lx, d;

  // The stiffness whose free part is factorised.
  const SparseMatrix& Supported() const { return heldByActions ? held : full; }

  // A motion in the surface axes back in x and z.
  void ToGlobal(std::vector<double>& v) const {
    for (const Turn& t : turns) {
      const double along = v[static_cast<std::size_t>(t.ix)],
                   normal = v[static_cast<std::size_t>(t.iz)];
      v[static_cast<std::size_t>(t.ix)] = t.cos * along - t.sin * normal;
      v[static_cast<std::size_t>(t.iz)] = t.sin * along + t.cos * normal;
    }
  }

  // Row dof - 1 of the supported stiffness on the free columns, times x.
  double FreeRowTimes(int dof, const std::vector<double>& x) const {
    double sum = 0;
    for (SparseMatrix::InnerIterator it(Supported(), dof); it; ++it)
      if (freeIndex[static_cast<std::size_t>(it.row())] >= 0)
        sum += it.value() * x[static_cast<std::size_t>(it.row())];
    return sum;
  }

  // Counts the entries of each column of L (the elimination tree's pass).
  std::vector<int> ColumnCounts() {
    const int m = static_cast<int>(ordered.cols());
    std::vector<int> flag(static_cast<std::size_t>(m)), counts(static_cast<std::size_t>(m), 0);
    parent.assign(static_cast<std::size_t>(m), -1);
    for (int k = 0; k < m; ++k) {
      flag[k] = k;
      for (SparseMatrix::InnerIterator it(ordered, k); it; ++it)
        for (int i = it.row(); i < k && flag[i] != k; i = parent[i]) {
          if (parent[i] == -1) parent[i] = k;
          ++counts[i];
          flag[i] = k;
        }
    }
    return counts;
  }

  // L D L' up to the first pivot below the threshold; its index, or -1.
  int Factorise() {
    const int m = static_cast<int>(ordered.cols());
    std::vector<double> y(static_cast<std::size_t>(m), 0.0);
    std::vector<int> pattern(static_cast<std::size_t>(m)), flag(static_cast<std::size_t>(m)),
        filled(static_cast<std::size_t>(m), 0);
    d.assign(static_cast<std::size_t>(m), 0.0);
    for (int k = 0; k < m; ++k) {
      int top = m;
      flag[k] = k;
      for (SparseMatrix::InnerIterator it(ordered, k); it; ++it) {
        int i = it.row();
        if (i > k) continue;
        y[i] += it.value();
        int length = 0;
        for (; flag[i] != k; i = parent[i]) {
          pattern[length++] = i;
          flag[i] = k;
        }
        while (length > 0) pattern[--top] = pattern[--length];
      }
      double dk = y[k];
      y[k] = 0;
      for (; top < m; ++top) {
        const int i = pattern[top];
        const double yi = y[i];
        y[i] = 0;
        const int end = lp[i] + filled[i];
        for (int p = lp[i]; p < end; ++p) y[li[p]] -= lx[p] * yi;
        const double lki = yi / d[i];
        dk -= lki * yi;
        li[end] = k;
        lx[end] = lki;
        ++filled[i];
      }
      d[k] = dk;
      if (!(dk >= kSparseMechanismPivot)) return k;
    }
    return -1;
  }

  // The motion that the pivot at k leaves free: L' w = e_k over the rows up
  // to k (the factor holds no other yet), in displacements of every DOF.
  std::vector<double> FreeMotion(int k) const {
    Eigen::VectorXd w = Eigen::VectorXd::Zero(ordered.cols());
    w[k] = 1;
    for (int i = k - 1; i >= 0; --i) {
      double sum = 0;
      for (int p = lp[i]; p < lp[i + 1] && li[p] <= k; ++p) sum += lx[p] * w[li[p]];
      w[i] = -sum;
    }
    const Eigen::VectorXd v = inverse * w;
    std::vector<double> motion(static_cast<std::size_t>(dofs), 0.0);
    for (std::size_t f = 0; f < freeDof.size(); ++f)
      motion[static_cast<std::size_t>(freeDof[f])] = scale[f] * v[static_cast<int>(f)];
    ToGlobal(motion);
    return motion;
  }

  // Solves the scaled, ordered system in place.
  void Substitute(Eigen::VectorXd& c) const {
    const int m = static_cast<int>(ordered.cols());
    for (int j = 0; j < m; ++j)
      for (int p = lp[j]; p < lp[j + 1]; ++p) c[li[p]] -= lx[p] * c[j];
    for (int j = 0; j < m; ++j) c[j] /= d[j];
    for (int j = m - 1; j >= 0; --j)
      for (int p = lp[j]; p < lp[j + 1]; ++p) c[j] -= lx[p] * c[li[p]];
  }

  // The free displacements (times E0) of the free loads.
  Eigen::VectorXd SolveFree(const Eigen::VectorXd& loads) const {
    Eigen::VectorXd c(loads.size());
    for (Eigen::Index f = 0; f < loads.size(); ++f) c[f] = scale[f] * loads[f];
    c = order * c;
    Substitute(c);
    c = inverse * c;
    for (Eigen::Index f = 0; f < c.size(); ++f) c[f] *= scale[f];
    return c;
  }
};

SparseStiffness::SparseStiffness(const TrussModel& model, const std::vector<bool>& supported)
    : parts_(std::make_unique<Parts>()) {
  Parts& s = *parts_;
  SparseFactorisation& f = factorisation_;
  s.dofs = 2 * std::max<int>(model.nodeCount, 0);
  std::vector<Eigen::Triplet<double, int>> entries;
  entries.reserve(16 * model.elements.size());
  // On the exact member directions, as the mechanism check of the windows'
  // size judges: the angle constant's cross terms of some 1e-8 would stiffen
  // a mechanism past any pivot threshold.
  for (const Element& e : model.elements) {
    const NodeCoord& a = model.nodes[e.left - 1];
    const NodeCoord& b = model.nodes[e.right - 1];
    const double dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
    const double direction[4] = {-dx / length, -dz / length, dx / length, dz / length};
    const double stiffness = e.youngRatio * e.area / length;
    const int dof[4] = {2 * e.left - 2, 2 * e.left - 1, 2 * e.right - 2, 2 * e.right - 1};
    for (int p = 0; p < 4; ++p)
      for (int q = 0; q < 4; ++q)
        entries.emplace_back(dof[p], dof[q], stiffness * direction[p] * direction[q]);
  }
  s.full.resize(s.dofs, s.dofs);
  s.full.setFromTriplets(entries.begin(), entries.end());
  entries = {};
  for (int j = 0; j < s.full.outerSize(); ++j)
    for (SparseMatrix::InnerIterator it(s.full, j); it; ++it)
      if (!std::isfinite(it.value())) return;  // kUnstable

  // The springs and inclined rollers, as the dense path takes them: an
  // inclined node's rows and columns turned to its surface's axes (T K T'),
  // the normal one held; a spring's k on its diagonal.
  std::vector<bool> isHeld(supported.begin() + 1, supported.end());
  const Actions& actions = model.actions;
  if (!actions.springs.empty() || !actions.inclines.empty()) {
    s.heldByActions = true;
    if (actions.inclines.empty()) {
      s.held = s.full;
    } else {
      std::vector<Eigen::Triplet<double, int>> turn;
      std::vector<bool> turned(static_cast<std::size_t>(s.dofs), false);
      for (const Incline& c : actions.inclines) {
        const auto [cs, sn] = SurfaceAxesOf(c.angle);
        const Parts::Turn t{2 * c.node - 2, 2 * c.node - 1, cs, sn};
        s.turns.push_back(t);
        turn.insert(turn.end(),
                    {{t.ix, t.ix, cs}, {t.ix, t.iz, sn}, {t.iz, t.ix, -sn}, {t.iz, t.iz, cs}});
        turned[static_cast<std::size_t>(t.ix)] = turned[static_cast<std::size_t>(t.iz)] = true;
        isHeld[static_cast<std::size_t>(t.iz)] = true;
      }
      for (int dof = 0; dof < s.dofs; ++dof)
        if (!turned[static_cast<std::size_t>(dof)]) turn.emplace_back(dof, dof, 1.0);
      SparseMatrix t(s.dofs, s.dofs);
      t.setFromTriplets(turn.begin(), turn.end());
      s.held = SparseMatrix(t * s.full * SparseMatrix(t.transpose()));
    }
    for (const Spring& sp : actions.springs) {
      const int dof = DofNumber(sp.node, sp.direction) - 1;
      s.held.coeffRef(dof, dof) += sp.stiffness / model.e0;
    }
    s.held.makeCompressed();
  }
  const SparseMatrix& k = s.Supported();

  // A free row with nothing above the floor, as the dense path finds it: the
  // held columns are zero there.
  std::vector<int>& freeIndex = s.freeIndex;
  freeIndex.assign(static_cast<std::size_t>(s.dofs), -1);
  for (int dof = 0; dof < s.dofs; ++dof)
    if (!isHeld[static_cast<std::size_t>(dof)]) {
      freeIndex[dof] = static_cast<int>(s.freeDof.size());
      s.freeDof.push_back(dof);
    }
  for (const int dof : s.freeDof) {
    double big = 0;
    for (SparseMatrix::InnerIterator it(k, dof); it; ++it)
      if (freeIndex[it.row()] >= 0) big = std::max(big, std::fabs(it.value()));
    if (big <= kPivotFloor) {
      f.kind = SparseFactorisation::Kind::kSingularRow;
      f.row = dof + 1;
      return;
    }
  }

  // Scaled to a unit diagonal; a free direction without any stiffness of
  // its own moves alone. So does one with a stiffness at the level of
  // round-off beside its node's in x and z (an inclined roller's node on a
  // bar along the surface's normal): scaled to 1, its round-off would look
  // like a stiffness.
  const int m = static_cast<int>(s.freeDof.size());
  s.scale.resize(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    const int dof = s.freeDof[i], x = dof - dof % 2;
    const double kii = k.coeff(dof, dof);
    if (!(kii > kSparseMechanismPivot * (s.full.coeff(x, x) + s.full.coeff(x + 1, x + 1)))) {
      f.kind = SparseFactorisation::Kind::kMechanism;
      f.motion.assign(static_cast<std::size_t>(s.dofs), 0.0);
      f.motion[static_cast<std::size_t>(s.freeDof[i])] = 1;
      s.ToGlobal(f.motion);
      return;
    }
    s.scale[i] = 1.0 / std::sqrt(kii);
  }
  SparseMatrix scaled(m, m);
  {
    std::vector<Eigen::Triplet<double, int>> free;
    for (int j = 0; j < m; ++j)
      for (SparseMatrix::InnerIterator it(k, s.freeDof[j]); it; ++it)
        if (const int i = freeIndex[it.row()]; i >= 0)
          free.emplace_back(i, j, it.value() * s.scale[i] * s.scale[j]);
    scaled.setFromTriplets(free.begin(), free.end());
  }
  Eigen::AMDOrdering<int> amd;
  amd(scaled, s.inverse);
  s.order = s.inverse.inverse();
  s.ordered = scaled.twistedBy(s.order);
  scaled = {};

  const std::vector<int> counts = s.ColumnCounts();
  s.lp.assign(static_cast<std::size_t>(m) + 1, 0);
  for (int i = 0; i < m; ++i) s.lp[i + 1] = s.lp[i] + counts[i];
  f.bytesNeeded = FactorBytes(static_cast<std::size_t>(m), static_cast<std::size_t>(s.lp[m]));
  f.bytesAvailable = AvailableMemory();
  if (f.bytesNeeded > f.bytesAvailable) {
    f.kind = SparseFactorisation::Kind::kTooLarge;
    return;
  }
  s.li.resize(static_cast<std::size_t>(s.lp[m]));
  s.lx.resize(static_cast<std::size_t>(s.lp[m]));
  if (const int k = s.Factorise(); k >= 0) {
    f.kind = SparseFactorisation::Kind::kMechanism;
    f.row = 0;
    f.motion = s.FreeMotion(k);
    return;
  }
  f.kind = SparseFactorisation::Kind::kOkay;
}

SparseStiffness::~SparseStiffness() = default;

void SparseStiffness::AddColumn(int dof, double factor, std::vector<double>& b) const {
  for (SparseMatrix::InnerIterator it(parts_->full, dof - 1); it; ++it)
    b[static_cast<std::size_t>(it.row())] += factor * it.value();
}

bool SparseStiffness::Solve(std::vector<double>& b) const {
  const Parts& s = *parts_;
  const auto m = static_cast<Eigen::Index>(s.freeDof.size());
  Eigen::VectorXd loads(m);
  for (Eigen::Index f = 0; f < m; ++f) loads[f] = b[static_cast<std::size_t>(s.freeDof[f])];
  Eigen::VectorXd x = s.SolveFree(loads);
  // One step of refinement against the assembled stiffness.
  for (Eigen::Index f = 0; f < m; ++f) b[static_cast<std::size_t>(s.freeDof[f])] = x[f];
  Eigen::VectorXd residual(m);
  for (Eigen::Index f = 0; f < m; ++f) residual[f] = loads[f] - s.FreeRowTimes(s.freeDof[f], b);
  x += s.SolveFree(residual);
  bool finite = true;
  for (Eigen::Index f = 0; f < m; ++f) {
    b[static_cast<std::size_t>(s.freeDof[f])] = x[f];
    finite = finite && std::isfinite(x[f]);
  }
  return finite;
}

double SparseStiffness::RowTimes(int dof, const std::vector<double>& x) const {
  // The stiffness is symmetric: its row is its column.
  double sum = 0;
  for (SparseMatrix::InnerIterator it(parts_->full, dof - 1); it; ++it)
    sum += it.value() * x[static_cast<std::size_t>(it.row())];
  return sum;
}

}  // namespace truss
