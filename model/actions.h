// What a truss meets besides its loads: support settlements, springs to the
// ground, inclined rollers, and members' temperature changes and lack of fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace truss {

// The expansion coefficient of a temperature change that gives none (1/K,
// structural steel).
inline constexpr double kDefaultExpansion = 1.2e-5;

// A prescribed displacement (mm, +x to the right, +z down) of a fixed
// direction of a node.
struct Settlement {
  std::int16_t node = 0;
  std::int16_t direction = 0;
  double value = 0;
  bool operator==(const Settlement&) const = default;
};

// A spring (N/mm) from a node to the ground in x or z; its force on the
// truss is -k u.
struct Spring {
  std::int16_t node = 0;
  std::int16_t direction = 0;
  double stiffness = 0;
  bool operator==(const Spring&) const = default;
};

// A node held only normal to a surface at angle degrees from +x toward +z,
// free along it.
struct Incline {
  std::int16_t node = 0;
  double angle = 0;
  bool operator==(const Incline&) const = default;
};

// The unit vector along an inclined surface, (cos, sin) of its angle from +x
// toward +z; exact at multiples of 90 degrees, so that 0 is a z support and
// 90 an x support to the last bit. The normal it is held along is (-sin, cos).
struct SurfaceAxes {
  double cos = 1;
  double sin = 0;
};
SurfaceAxes SurfaceAxesOf(double angleDegrees);

// A member's change of temperature (K); the file may leave the coefficient
// out, and then it is written back without one.
struct TemperatureChange {
  std::int16_t element = 0;
  double change = 0;
  std::optional<double> expansion;
  double Expansion() const { return expansion.value_or(kDefaultExpansion); }
  bool operator==(const TemperatureChange&) const = default;
};

// A member made excess mm longer than the distance between its nodes
// (negative: shorter).
struct Misfit {
  std::int16_t element = 0;
  double excess = 0;
  bool operator==(const Misfit&) const = default;
};

// In the file's order: each kind by node (x before z) or member.
struct Actions {
  std::vector<Settlement> settlements;
  std::vector<Spring> springs;
  std::vector<Incline> inclines;
  std::vector<TemperatureChange> temperatures;
  std::vector<Misfit> misfits;
  bool Empty() const {
    return settlements.empty() && springs.empty() && inclines.empty() && temperatures.empty() &&
           misfits.empty();
  }
  // Whether the truss's supports are the same: springs and inclines.
  bool SameSupports(const Actions& other) const {
    return springs == other.springs && inclines == other.inclines;
  }
  bool operator==(const Actions&) const = default;
};

// The five kinds, in the file's order.
enum class ActionKind { kSettlement, kSpring, kIncline, kTemperature, kMisfit };
inline constexpr ActionKind kActionKinds[] = {ActionKind::kSettlement, ActionKind::kSpring,
                                              ActionKind::kIncline, ActionKind::kTemperature,
                                              ActionKind::kMisfit};
// "settlement", "spring", "incline", "temperature", "misfit": the file's keywords.
const char* ActionKeyword(ActionKind kind);
// Whether the kind belongs to a member (else to a node).
inline bool OnMember(ActionKind kind) {
  return kind == ActionKind::kTemperature || kind == ActionKind::kMisfit;
}

// Why a set of actions cannot stand on a truss.
enum class ActionFaultKind {
  kNone,
  kNotInUse,   // names a node or member the truss does not have
  kRepeated,   // a second one of its kind on the node direction or member
  kNotFinite,  // a value that is not finite
  kStiffnessNotAbove0,
  kAngleOutOfRange,   // outside (-180, 180]
  kFreeDirection,     // a settlement on a direction that is not fixed
  kFixedDirection,    // a spring on a fixed direction
  kInclineSupported,  // an incline on a node with another support or a spring
};

struct ActionFault {
  ActionFaultKind kind = ActionFaultKind::kNone;
  ActionKind action = ActionKind::kSettlement;
  std::size_t index = 0;  // 0-based, within its kind's list
  explicit operator bool() const { return kind != ActionFaultKind::kNone; }
  bool operator==(const ActionFault&) const = default;
};

struct FixedDisplacement;

// The first fault, kinds in the file's order; none when every action stands.
// Node numbers are 1..nodeCount, members 1..elementCount.
[[nodiscard]] ActionFault CheckActions(const Actions& actions, int nodeCount, int elementCount,
                                       const std::vector<FixedDisplacement>& fixed);

// What is wrong, as a predicate: "is on a free direction",
// "names node 30, which is not in use".
std::string ActionFaultPredicate(const ActionFault& fault, const Actions& actions);

}  // namespace truss
