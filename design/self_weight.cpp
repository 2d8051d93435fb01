// The members' weights as nodal loads.
#include "design/self_weight.h"

#include <cmath>

namespace truss::design {

std::vector<double> MemberMasses(const TrussModel& model, const SectionTable* table,
                                 double density) {
  std::vector<double> masses;
  masses.reserve(model.elements.size());
  for (const Element& e : model.elements) {
    const auto section = table ? table->Matching(e.area, e.secondMoment) : std::nullopt;
    masses.push_back(section ? table->sections[*section].massPerMetre : density * e.area * 1e-6);
  }
  return masses;
}

SelfWeight SelfWeightOf(const TrussModel& model, std::span<const double> massPerMetre) {
  SelfWeight weight;
  std::vector<double> atNode(model.nodes.size() + 1, 0);
  for (std::size_t j = 0; j < model.elements.size(); ++j) {
    const Element& e = model.elements[j];
    const NodeCoord& l = model.nodes[e.left - 1];
    const NodeCoord& r = model.nodes[e.right - 1];
    const double length = std::sqrt((l.x - r.x) * (l.x - r.x) + (l.z - r.z) * (l.z - r.z));
    const double w = kGravity * massPerMetre[j] * length / 1000;
    weight.memberWeights.push_back(w);
    weight.total += w;
    atNode[e.left] += w / 2;
    atNode[e.right] += w / 2;
  }
  std::vector<bool> fixedZ(model.nodes.size() + 1, false);
  for (const FixedDisplacement& f : model.fixed)
    if (f.direction == kDirectionZ && f.node >= 1 && f.node <= static_cast<int>(model.nodes.size()))
      fixedZ[f.node] = true;
  for (std::size_t n = 1; n < atNode.size(); ++n) {
    if (atNode[n] == 0) continue;
    if (fixedZ[n])
      weight.supports.push_back({static_cast<int>(n), atNode[n]});
    else
      weight.loads.push_back({static_cast<std::int16_t>(n), kDirectionZ, atNode[n]});
  }
  return weight;
}

TrussModel SelfWeightCase(const TrussModel& model, const SelfWeight& weight) {
  TrussModel m = model;
  m.forces = weight.loads;
  m.forceCount = static_cast<std::int16_t>(m.forces.size());
  return m;
}

TrussModel WithAddedLoads(const TrussModel& model, std::span<const GivenForce> loads) {
  TrussModel m = model;
  for (const GivenForce& load : loads) {
    bool added = false;
    for (GivenForce& f : m.forces)
      if (f.node == load.node && f.direction == load.direction) {
        f.value += load.value;
        added = true;
      }
    if (!added) m.forces.push_back(load);
  }
  m.forceCount = static_cast<std::int16_t>(m.forces.size());
  return m;
}

}  // namespace truss::design
