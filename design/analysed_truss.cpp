// A report's analysis as the check reads it, and the balance of its forces.
#include "design/analysed_truss.h"

#include <algorithm>
#include <cmath>

namespace truss::design {

AnalysedTruss AnalysisOfReport(const ResultsData& data, double e0) {
  AnalysedTruss a;
  a.nodes = data.nodes;
  a.elements = data.elements;
  a.e0 = e0;
  a.members.reserve(data.members.size());
  for (const MemberResult& m : data.members) a.members.push_back({m.axialForce, m.memberStress});
  a.fixed = data.fixed;
  a.loads.reserve(data.forces.size());
  for (const ResultLoad& f : data.forces) a.loads.push_back({f.node, f.direction, f.value});
  for (const PrintedPair& d : data.printed.displacements) a.uz.push_back(d.z.value);
  for (const PrintedPair& r : data.printed.reactions) a.reactions.push_back({r.x.value, r.z.value});
  // The displacements as printed, to the report's last digit.
  std::vector<double> u;
  for (const PrintedPair& d : data.printed.displacements) {
    u.push_back(d.x.value);
    u.push_back(d.z.value);
  }
  a.springForces = SpringForces(data.actions.springs, u);
  a.inclines = data.actions.inclines;
  a.ok = true;
  return a;
}

std::vector<GivenForce> SpringForces(const std::vector<Spring>& springs,
                                     const std::vector<double>& displacement) {
  std::vector<GivenForce> forces;
  for (const Spring& s : springs) {
    const std::size_t k =
        static_cast<std::size_t>(2 * (s.node - 1) + (s.direction == kDirectionX ? 0 : 1));
    if (s.node < 1 || k >= displacement.size()) continue;
    forces.push_back({s.node, s.direction, -s.stiffness * displacement[k]});
  }
  return forces;
}

std::optional<Imbalance> FindImbalance(const AnalysedTruss& analysis) {
  const std::size_t n = analysis.nodes.size();
  std::vector<double> residual(2 * n, 0.0);
  std::vector<bool> held(2 * n, false);
  double largest = 0;
  const auto index = [](int node, int direction) {
    return static_cast<std::size_t>(2 * (node - 1) + (direction == kDirectionX ? 0 : 1));
  };
  for (const FixedDisplacement& f : analysis.fixed)
    if (f.node >= 1 && static_cast<std::size_t>(f.node) <= n)
      held[index(f.node, f.direction)] = true;
  for (const std::vector<GivenForce>* given : {&analysis.loads, &analysis.springForces})
    for (const GivenForce& f : *given) {
      if (f.node < 1 || static_cast<std::size_t>(f.node) > n) continue;
      residual[index(f.node, f.direction)] += f.value;
      largest = std::max(largest, std::fabs(f.value));
    }
  // A member in tension pulls each end towards the other, along the exact
  // direction between them.
  for (std::size_t j = 0; j < analysis.elements.size() && j < analysis.members.size(); ++j) {
    const Element& e = analysis.elements[j];
    const NodeCoord& a = analysis.nodes[static_cast<std::size_t>(e.left - 1)];
    const NodeCoord& b = analysis.nodes[static_cast<std::size_t>(e.right - 1)];
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    if (!(length > 0)) continue;
    const double force = analysis.members[j].force;
    const double cx = (b.x - a.x) / length, cz = (b.z - a.z) / length;
    residual[index(e.left, kDirectionX)] += force * cx;
    residual[index(e.left, kDirectionZ)] += force * cz;
    residual[index(e.right, kDirectionX)] -= force * cx;
    residual[index(e.right, kDirectionZ)] -= force * cz;
    largest = std::max(largest, std::fabs(force));
  }
  // Along an inclined surface the roller holds nothing.
  for (const Incline& c : analysis.inclines) {
    if (c.node < 1 || static_cast<std::size_t>(c.node) > n) continue;
    const SurfaceAxes t = SurfaceAxesOf(c.angle);
    const std::size_t x = index(c.node, kDirectionX), z = index(c.node, kDirectionZ);
    const double along = residual[x] * t.cos + residual[z] * t.sin;
    residual[x] = along * t.cos;
    residual[z] = along * t.sin;
  }
  for (std::size_t k = 0; k < residual.size(); ++k) {
    if (held[k]) continue;
    if (!(std::fabs(residual[k]) <= 1e-6 * largest))
      return Imbalance{static_cast<int>(k / 2) + 1, k % 2 == 0 ? kDirectionX : kDirectionZ,
                       residual[k]};
  }
  return std::nullopt;
}

}  // namespace truss::design
