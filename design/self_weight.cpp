// The members' weights as nodal loads.
#include "design/self_weight.h"

#include <cmath>

#include "model/unreachable.h"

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
    if (!std::isfinite(w) && weight.unboundedMember == 0)
      weight.unboundedMember = static_cast<int>(j) + 1;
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
    if (!std::isfinite(atNode[n]) && weight.unboundedNode == 0)
      weight.unboundedNode = static_cast<int>(n);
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

SectionWeightCheck CheckSectionWeights(const TrussModel& model, const SectionTable& table,
                                       bool selfWeight) {
  for (std::size_t s = 0; s < table.sections.size(); ++s) {
    const double mass = table.sections[s].massPerMetre;
    double total = 0;
    for (const Element& e : model.elements) {
      const NodeCoord& l = model.nodes[e.left - 1];
      const NodeCoord& r = model.nodes[e.right - 1];
      total += mass * std::sqrt((l.x - r.x) * (l.x - r.x) + (l.z - r.z) * (l.z - r.z)) / 1000;
    }
    if (!std::isfinite(total)) return {SectionWeightFault::kTotalMass, s, 0, 0};
    if (!selfWeight) continue;
    const SelfWeight weight = SelfWeightOf(model, std::vector<double>(model.elements.size(), mass));
    if (weight.unboundedMember != 0)
      return {SectionWeightFault::kMemberWeight, s, weight.unboundedMember, 0};
    if (weight.unboundedNode != 0)
      return {SectionWeightFault::kNodeLoad, s, 0, weight.unboundedNode};
    // A load of the model's own, of either sign, beside the weight.
    for (const GivenForce& load : weight.loads) {
      double own = 0;
      for (const GivenForce& f : model.forces)
        if (f.node == load.node && f.direction == load.direction) own += std::fabs(f.value);
      if (!std::isfinite(own + load.value)) return {SectionWeightFault::kNodeLoad, s, 0, load.node};
    }
  }
  return {};
}

std::string SectionWeightFaultText(const SectionWeightCheck& check, const SectionTable& table) {
  const std::string section = "section " + table.sections[check.section].name + ": ";
  switch (check.fault) {
    case SectionWeightFault::kNone:
      return {};
    case SectionWeightFault::kTotalMass:
      return section + "the members' total mass in it is not a finite number";
    case SectionWeightFault::kMemberWeight:
      return section + "its weight on member " + std::to_string(check.member) +
             " is not a finite number";
    case SectionWeightFault::kNodeLoad:
      return section + "the load at node " + std::to_string(check.node) +
             " with its weight is not a finite number";
  }
  Unreachable();
}

std::string UnboundedWeightText(const SelfWeight& weight) {
  if (weight.unboundedMember != 0)
    return "member " + std::to_string(weight.unboundedMember) +
           ": its weight is not a finite number";
  if (weight.unboundedNode != 0)
    return "node " + std::to_string(weight.unboundedNode) +
           ": the weight of its members is not a finite number";
  return {};
}

}  // namespace truss::design
