// The truss's vibration: lumped mass, the generalised eigenproblem on the
// free directions, and the modes in Hz and mm.
#include "design/modes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "analysis/assembly.h"
#include "design/eigen_pairs.h"
#include "model/unreachable.h"

namespace truss::design {
namespace {

// ComputeModes accepts an extra mass only at a node that is an end of some element.
bool CarriesMember(const TrussModel& model, int node) {
  return std::any_of(model.elements.begin(), model.elements.end(),
                     [node](const Element& e) { return e.left == node || e.right == node; });
}

}  // namespace

std::vector<double> NormalisedShape(std::vector<double> shape) {
  double largest = 0;
  for (const double v : shape) largest = std::max(largest, std::fabs(v));
  // An empty or all-zero shape has nothing to scale by and is returned as it is.
  if (largest == 0) return shape;
  double pick = 0;
  // Takes the first component within 1e-9 of the largest rather than the largest itself, so
  // round-off between equal components does not decide the sign. For -2 and 2.0000000001 it picks
  // -2, and the shape starts with 1.
  for (const double v : shape)
    if (std::fabs(v) >= largest * (1 - 1e-9)) {
      pick = v;
      break;
    }
  for (double& v : shape) v /= pick;
  return shape;
}

NodeMassesText ReadNodeMasses(std::string_view text) {
  NodeMassesText out;
  std::size_t at = 0;
  // Separators may repeat or be mixed, so "3:500, 4:250" yields two items.
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == ',' || text[at] == '\t') {
      ++at;
      continue;
    }
    const std::size_t end = text.find_first_of(" ,\t", at);
    const std::string item(text.substr(at, end == std::string_view::npos ? end : end - at));
    at = end == std::string_view::npos ? text.size() : end;
    const std::size_t colon = item.find(':');
    // The zeros matter: from_chars leaves its target unchanged when a number is out of range, and
    // the tests for node >= 1 and mass > 0 then refuse it.
    int node = 0;
    double mass = 0;
    const char* first = item.data();
    const char* last = item.data() + item.size();
    // The order counts: the colon must be known to exist before it is used as an offset. Comparing
    // ptr with the end of each part refuses trailing characters.
    const bool read = colon != std::string::npos && colon > 0 &&
                      std::from_chars(first, first + colon, node).ptr == first + colon &&
                      node >= 1 && colon + 1 < item.size() &&
                      std::from_chars(first + colon + 1, last, mass).ptr == last &&
                      std::isfinite(mass) && mass > 0;
    // The first unreadable item ends the reading and empties the list, so the caller gets either
    // all masses or none.
    if (!read) {
      out.misread = item;
      out.masses.clear();
      return out;
    }
    out.masses.push_back({node, mass});
  }
  return out;
}

// Builds the stiffness on the free directions, lumps all mass at the nodes, reduces it to a
// diagonal matrix on the same directions, and solves for the modes. Each early return leaves a
// fault, with the node or direction it concerns where there is one.
ModesOutcome ComputeModes(const TrussModel& model, const ModesRequest& request) {
  ModesOutcome out;
  out.stiffness = StiffnessOnFreeDirections(model);
  if (!out.stiffness) {
    out.fault = ModesFault::kStiffness;
    return out;
  }
  const std::vector<int>& dofs = out.stiffness.dofs;
  const int n = static_cast<int>(dofs.size());
  out.freeDirections = n;

  std::vector<double> memberMasses = MemberMasses(model, request.table, request.density);
  for (std::size_t j = 0; j < model.elements.size(); ++j) {
    const Element& e = model.elements[j];
    const NodeCoord& a = model.nodes[e.left - 1];
    const NodeCoord& b = model.nodes[e.right - 1];
    // Lengths are in mm, so 10 kg/m over 3000 mm becomes 30 kg.
    memberMasses[j] *= std::hypot(b.x - a.x, b.z - a.z) / 1000;  // kg/m x m
  }
  Vector<double> mass = LumpMemberMasses(model, memberMasses);
  // Adds the same mass in x and z. The total mass and the treatment of inclined rollers below both
  // rely on the two being equal.
  const auto addAtNode = [&mass](int node, double kg) {
    mass(DofNumber(node, kDirectionX)) += kg;
    mass(DofNumber(node, kDirectionZ)) += kg;
  };
  for (const NodeMass& m : request.nodeMasses) {
    if (m.node < 1 || m.node > model.nodeCount || !CarriesMember(model, m.node)) {
      out.fault = ModesFault::kMassNode;
      out.node = m.node;
      return out;
    }
    addAtNode(m.node, m.mass);
  }
  if (request.massPerLoad) {
    for (const GivenForce& f : model.forces) {
      // Horizontal and zero loads add no mass. A positive z load points down and is divided by
      // gravity to give kg.
      if (f.direction != kDirectionZ || f.value == 0) continue;
      if (f.value < 0) {
        out.fault = ModesFault::kUpwardLoad;
        out.node = f.node;
        return out;
      }
      addAtNode(f.node, f.value / kGravity);
    }
  }
  // Entries are numbered from 1 with x on the odd ones, so stepping by 2 counts each node's mass
  // once. Nodes held by supports are included.
  for (int i = 1; i <= mass.Size(); i += 2) out.totalMass += mass(i);
  // An inclined roller's direction along its surface moves its node's mass,
  // the same in x and z.
  const std::vector<double> inX = out.stiffness.Component(kDirectionX),
                            inZ = out.stiffness.Component(kDirectionZ);
  Matrix m(n);
  for (int i = 1; i <= n; ++i) {
    // Gives the x entry of the node that owns the direction: both 5 and 6 lead to 5, and z is the
    // one after it.
    const int x = dofs[i - 1] - (dofs[i - 1] - 1) % 2;
    const double cx = inX[i - 1], cz = inZ[i - 1];
    // A direction along one axis takes that axis's mass exactly, without passing through the
    // squared components.
    m(i, i) = cz == 0 ? mass(x) : cx == 0 ? mass(x + 1) : cx * cx * mass(x) + cz * cz * mass(x + 1);
    // A direction without mass would make the matrix singular, so it is reported before the solver
    // is called.
    if (!(m(i, i) > 0)) {
      out.fault = ModesFault::kMassless;
      out.dof = dofs[i - 1];
      return out;
    }
  }

  const EigenPairs pairs = SymmetricGeneralisedEigen(out.stiffness.k, m);
  if (!pairs) return out;  // kEigen
  double totalX = 0, totalZ = 0;
  for (int i = 1; i <= n; ++i) {
    // The mass that the free directions can move in x and in z. Mass at fixed directions is left
    // out, so these can be below totalMass.
    if (inX[i - 1] != 0) totalX += m(i, i) * inX[i - 1] * inX[i - 1];
    if (inZ[i - 1] != 0) totalZ += m(i, i) * inZ[i - 1] * inZ[i - 1];
  }
  // There are no more modes than free directions, however many are requested.
  const int count = std::min(request.count, n);
  for (int k = 0; k < count; ++k) {
    Mode mode;
    // The 1000 turns N/mm per kg into 1/s^2: an eigenvalue of 39.478 gives omega = 198.7 and a
    // frequency of 31.6 Hz. The maximum stops a slightly negative eigenvalue from turning into
    // NaN.
    const double omega = std::sqrt(std::max(0.0, 1000 * pairs.values[k]));
    mode.frequency = omega / (2 * std::numbers::pi);
    mode.period = 1 / mode.frequency;
    const std::vector<double>& phi = pairs.vectors[k];
    // phi^T M phi = 1 as the solver scales it.
    double px = 0, pz = 0;
    // Sums how far the mode moves the mass along x and along z; opposite movements cancel.
    for (int i = 1; i <= n; ++i) {
      if (inX[i - 1] != 0) px += m(i, i) * phi[i - 1] * inX[i - 1];
      if (inZ[i - 1] != 0) pz += m(i, i) * phi[i - 1] * inZ[i - 1];
    }
    // The share in percent of the movable mass. Over all n modes the shares add up to 100, so the
    // sum over the modes returned shows how much they cover.
    mode.massX = totalX > 0 ? 100 * px * px / totalX : 0;
    mode.massZ = totalZ > 0 ? 100 * pz * pz / totalZ : 0;
    // Spread to all the nodes first, so that the scaling to 1 applies to the x and z components
    // actually reported.
    mode.shape = NormalisedShape(out.stiffness.Spread(phi, model.nodeCount));
    out.modes.push_back(std::move(mode));
  }
  // Set only once every mode is stored, so an outcome without a fault is complete.
  out.fault = ModesFault::kNone;
  return out;
}

std::string ModesFaultText(const ModesOutcome& outcome, const TrussModel& model) {
  switch (outcome.fault) {
    case ModesFault::kNone:
      return {};
    case ModesFault::kStiffness:
      return StiffnessFaultText(outcome.stiffness, model);
    case ModesFault::kMassNode:
      // One fault covers two cases, a node number outside the model and a node without a member;
      // the range test tells them apart.
      if (outcome.node < 1 || outcome.node > model.nodeCount)
        return "node " + std::to_string(outcome.node) + " is not in the model";
      return "node " + std::to_string(outcome.node) +
             " carries no member, so it cannot carry a mass";
    case ModesFault::kUpwardLoad:
      return "the z load at node " + std::to_string(outcome.node) +
             " points up, so it cannot be taken as a mass";
    case ModesFault::kMassless:
      return DirectionName(outcome.dof) +
             " is free but carries no mass, so the truss has no mode there";
    case ModesFault::kEigen:
      return "the eigenvalue problem could not be solved";
  }
  Unreachable();
}

}  // namespace truss::design
