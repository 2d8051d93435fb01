// The critical load factor: -KG phi = mu K phi on the free directions, K
// positive definite for a stable truss, so that alpha = 1 / mu for each
// positive mu; and each compressed member's Euler factor beside it.
#include "design/buckling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/assembly.h"
#include "design/eigen_pairs.h"
#include "design/modes.h"
#include "model/unreachable.h"

namespace truss::design {

double BucklingOutcome::CriticalFactor() const {
  double factor = std::numeric_limits<double>::infinity();
  if (!modes.empty()) factor = modes.front().factor;
  for (const MemberFactor& m : members)
    if (m.member == governingMember) factor = std::min(factor, m.factor);
  return factor;
}

bool BucklingOutcome::MemberGoverns() const {
  if (governingMember == 0) return false;
  for (const MemberFactor& m : members)
    if (m.member == governingMember) return modes.empty() || m.factor < modes.front().factor;
  return false;
}

BucklingOutcome ComputeBuckling(const TrussModel& model, std::span<const double> forces,
                                const BucklingRequest& request) {
  BucklingOutcome out;
  out.stiffness = StiffnessOnFreeDirections(model);
  if (!out.stiffness) {
    out.fault = BucklingFault::kStiffness;
    return out;
  }
  // The forces of an unstable truss's analysis do not balance its loads: a
  // factor of them means nothing.
  AnalysedTruss checked;
  checked.nodes = model.nodes;
  checked.elements = model.elements;
  checked.e0 = model.e0;
  checked.fixed = model.fixed;
  // A spring or an inclined roller takes its share as a support does.
  for (const Spring& s : model.actions.springs) checked.fixed.push_back({s.node, s.direction});
  for (const Incline& c : model.actions.inclines)
    checked.fixed.insert(checked.fixed.end(), {{c.node, kDirectionX}, {c.node, kDirectionZ}});
  checked.loads = model.forces;
  for (std::size_t j = 0; j < model.elements.size(); ++j)
    checked.members.push_back({forces[j], forces[j] / model.elements[j].area});
  if (out.imbalance = FindImbalance(checked); out.imbalance) {
    out.fault = BucklingFault::kImbalance;
    return out;
  }

  double largest = 0;
  for (const double f : forces) largest = std::max(largest, std::fabs(f));
  std::vector<double> effective(forces.begin(), forces.end());
  double governing = 0;
  for (std::size_t j = 0; j < effective.size(); ++j) {
    if (std::fabs(effective[j]) < 1e-9 * largest) effective[j] = 0;
    if (effective[j] >= 0) continue;
    const Element& e = model.elements[j];
    const NodeCoord& a = model.nodes[e.left - 1];
    const NodeCoord& b = model.nodes[e.right - 1];
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    MemberFactor m;
    m.member = static_cast<int>(j + 1);
    m.force = effective[j];
    m.criticalForce = EulerStress(e, length, model.e0, request.k) * e.area;
    m.factor = m.criticalForce / -m.force;
    out.members.push_back(m);
    if (out.governingMember == 0 || m.factor < governing) {
      out.governingMember = m.member;
      governing = m.factor;
    }
  }

  const Matrix geometric =
      OnDirections(AssembleGeometricStiffness(model, effective), out.stiffness, -1);
  const EigenPairs pairs = SymmetricGeneralisedEigen(geometric, out.stiffness.k);
  if (!pairs) return out;  // kEigen
  // mu = 1 / alpha; a mu within round-off of 0 belongs to a direction that
  // no compressed member softens (alpha infinite).
  double scale = 0;
  for (const double mu : pairs.values) scale = std::max(scale, std::fabs(mu));
  const int n = static_cast<int>(out.stiffness.dofs.size());
  for (int k = n - 1; k >= 0 && static_cast<int>(out.modes.size()) < request.count; --k) {
    const double mu = pairs.values[static_cast<std::size_t>(k)];
    if (!(mu > 1e-10 * scale)) break;
    out.modes.push_back(
        {1 / mu, NormalisedShape(out.stiffness.Spread(pairs.vectors[k], model.nodeCount))});
  }
  out.fault = BucklingFault::kNone;
  return out;
}

std::string BucklingFaultText(const BucklingOutcome& outcome, const TrussModel& model) {
  switch (outcome.fault) {
    case BucklingFault::kNone:
      return {};
    case BucklingFault::kStiffness:
      return StiffnessFaultText(outcome.stiffness, model);
    case BucklingFault::kImbalance:
      return "the member forces do not balance the loads at node " +
             std::to_string(outcome.imbalance->node) + " in " +
             AxisName(outcome.imbalance->direction) + " (the analysis found the truss unstable)";
    case BucklingFault::kEigen:
      return "the eigenvalue problem could not be solved";
  }
  Unreachable();
}

}  // namespace truss::design
