// Influence lines: the member forces, reactions and deck displacements under
// a unit load standing at each node of a path (the deck), from one
// factorisation of the supported stiffness and one substitution per node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/free_motion.h"
#include "analysis/model_checks.h"
#include "model/truss_model.h"

namespace truss::design {

// Why a path cannot carry a load.
enum class PathFault {
  kNone,
  kTooShort,      // fewer than two nodes
  kNodeNotInUse,  // node: outside 1..NodeCount, or a row not in use (x negative)
  kRepeated,      // node: named twice
  kSamePlace,     // node: stands where the path node before it stands
};
struct [[nodiscard]] PathCheck {
  PathFault fault = PathFault::kNone;
  int node = 0;  // the node the fault names
  explicit operator bool() const { return fault == PathFault::kNone; }
};
PathCheck CheckPath(const TrussModel& model, std::span<const int> path);
// "node 13 is not in use", "node 2 is named twice", ...; empty for none.
std::string PathFaultText(const PathCheck& check);

enum class QuantityKind { kMemberForce, kReaction, kDisplacement };

// One row of the influence table: its ordinates, one per path node, in N per
// N (forces, reactions) or mm per N (displacements).
struct Quantity {
  QuantityKind kind = QuantityKind::kMemberForce;
  int number = 0;                        // the member, or the node of a reaction or displacement
  std::int16_t direction = kDirectionZ;  // of a reaction or displacement
  std::vector<double> ordinates;
  bool operator==(const Quantity&) const = default;
};

struct InfluenceLines {
  std::vector<int> path;
  std::int16_t direction = kDirectionZ;  // of the unit load: +x, or +z (down)
  // The distance travelled along the path to each of its nodes, mm; the first 0.
  std::vector<double> positions;
  // Every member in order, then a reaction per supported degree of freedom in
  // their order, then the displacement of each path node in the load's
  // direction, in path order.
  std::vector<Quantity> quantities;

  double Length() const { return positions.empty() ? 0 : positions.back(); }
  // The ordinate for a load at s: between path nodes the deck hands the load
  // to its two neighbours in proportion to the distances, so it is linear
  // there; 0 off the path (s < 0 or s > Length()).
  double OrdinateAt(const Quantity& q, double s) const;
  bool operator==(const InfluenceLines&) const = default;
};

// What stops the influence lines, checked as an analysis checks its model.
enum class InfluenceFault {
  kNone,
  kModel,        // model says why (the analysis's model check)
  kPath,         // path says why
  kSingularRow,  // singularRow: a degree of freedom with no stiffness
  kMechanism,    // motion: the truss can move without straining a member
  kUnstable,     // the arithmetic overflowed
  kTooLarge,     // the factorisation needs more memory than the machine has
};

struct [[nodiscard]] InfluenceOutcome {
  InfluenceFault fault = InfluenceFault::kUnstable;
  ModelCheck model;
  PathCheck path;
  int singularRow = 0;                              // DOF number
  std::size_t bytesNeeded = 0, bytesAvailable = 0;  // for kTooLarge
  std::optional<FreeMotion> motion;
  InfluenceLines lines;  // when fault is kNone
  explicit operator bool() const { return fault == InfluenceFault::kNone; }
};

// The model's own loads are ignored. At a path node supported in the load's
// direction the load goes straight into the support: every ordinate 0 but
// that support's reaction, -1 (the force of the support on the truss).
InfluenceOutcome ComputeInfluence(const TrussModel& model, std::span<const int> path,
                                  std::int16_t direction);

// The analysis's status line text for what stopped the lines ("Structure may
// be unstable! Nodes 3 and 4 can move in x."); a path fault as PathFaultText.
std::string InfluenceFaultText(const InfluenceOutcome& outcome, const TrussModel& model);

}  // namespace truss::design
