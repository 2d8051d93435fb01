// Natural frequencies and mode shapes of a truss: K phi = omega^2 M phi on
// its free directions, the mass lumped at the nodes.
//
// The mass is each member's own (its section's mass per metre from a table
// when the member has one of its sections, else density x A, as the
// self-weight takes it), half at each end node in x and in z, plus masses
// given at nodes and, on request, each node's z load as a mass (load / g).
// Supported directions carry no mass. Units: K in N/mm and M in kg give
// omega^2 = 1000 x lambda in 1/s^2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/free_stiffness.h"
#include "design/section_table.h"
#include "design/self_weight.h"
#include "model/truss_model.h"

namespace truss::design {

inline constexpr int kDefaultModeCount = 6;

struct NodeMass {
  int node = 0;
  double mass = 0;  // kg, in x and in z
};

struct ModesRequest {
  const SectionTable* table = nullptr;  // may be null
  double density = kSteelDensity;       // kg/m^3
  std::vector<NodeMass> nodeMasses;     // added together where a node is named twice
  bool massPerLoad = false;             // each node's z load / g as a mass
  int count = kDefaultModeCount;        // the lowest modes wanted, clipped to the free directions
};

enum class ModesFault {
  kNone,
  kStiffness,   // stiffness says why (the model check, a mechanism, no free direction)
  kMassNode,    // node: a nodal mass on a node that is not in the model or carries no member
  kUpwardLoad,  // node: --mass-per-load on a load that points up (negative z)
  kMassless,    // dof: a free direction without mass
  kEigen,       // the eigen-solver failed
};

struct Mode {
  double frequency = 0;  // Hz
  double period = 0;     // s
  // The share of the truss's free mass in x (in z) that moves with the mode,
  // (phi^T M r)^2 / (phi^T M phi) over the sum of M in x (z), in %.
  double massX = 0;
  double massZ = 0;
  // Per degree of freedom (index dof - 1), mm: the largest component +1, the
  // supported directions 0.
  std::vector<double> shape;
};

struct [[nodiscard]] ModesOutcome {
  ModesFault fault = ModesFault::kEigen;
  explicit operator bool() const { return fault == ModesFault::kNone; }
  FreeStiffness stiffness;  // for kStiffness
  int node = 0;             // for kMassNode and kUpwardLoad
  int dof = 0;              // for kMassless
  int freeDirections = 0;
  double totalMass = 0;     // kg, on every node of the model
  std::vector<Mode> modes;  // lowest first
};

ModesOutcome ComputeModes(const TrussModel& model, const ModesRequest& request);

// Node masses as typed in the modes window: "9:500 3:250", NODE:KG items
// apart by blanks or commas, the node a positive whole number and the mass
// in kg positive and finite; empty text is none.
struct [[nodiscard]] NodeMassesText {
  std::vector<NodeMass> masses;
  std::string misread;  // the first item that is not NODE:KG, when there is one
  explicit operator bool() const { return misread.empty(); }
};
NodeMassesText ReadNodeMasses(std::string_view text);

// Why there are no modes, in one sentence fragment: the analysis's text for
// a model or a mechanism, "node 9 carries no member, so it cannot carry a
// mass", "node 4 x has no mass: give it one with --mass", ...
std::string ModesFaultText(const ModesOutcome& outcome, const TrussModel& model);

// The shape with its largest component +1 (ties to the first, within 1e-9).
std::vector<double> NormalisedShape(std::vector<double> shape);

}  // namespace truss::design
