// The actions' keywords and the rules that decide whether they stand on a truss.
#include "model/actions.h"

#include <cmath>
#include <numbers>
#include <string>

#include "model/truss_model.h"
#include "model/unreachable.h"

namespace truss {
namespace {

bool Fixed(const std::vector<FixedDisplacement>& fixed, int node, int direction) {
  for (const FixedDisplacement& f : fixed)
    if (f.node == node && f.direction == direction) return true;
  return false;
}

bool FixedAtAll(const std::vector<FixedDisplacement>& fixed, int node) {
  return Fixed(fixed, node, kDirectionX) || Fixed(fixed, node, kDirectionZ);
}

// The node or member an action names.
int ItemOf(const Actions& a, ActionKind kind, std::size_t i) {
  switch (kind) {
    case ActionKind::kSettlement:
      return a.settlements[i].node;
    case ActionKind::kSpring:
      return a.springs[i].node;
    case ActionKind::kIncline:
      return a.inclines[i].node;
    case ActionKind::kTemperature:
      return a.temperatures[i].element;
    case ActionKind::kMisfit:
      return a.misfits[i].element;
  }
  Unreachable();
}

}  // namespace

SurfaceAxes SurfaceAxesOf(double angle) {
  if (angle == 0) return {1, 0};
  if (angle == 90) return {0, 1};
  if (angle == -90) return {0, -1};
  if (angle == 180) return {-1, 0};
  const double radians = angle * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

const char* ActionKeyword(ActionKind kind) {
  switch (kind) {
    case ActionKind::kSettlement:
      return "settlement";
    case ActionKind::kSpring:
      return "spring";
    case ActionKind::kIncline:
      return "incline";
    case ActionKind::kTemperature:
      return "temperature";
    case ActionKind::kMisfit:
      return "misfit";
  }
  Unreachable();
}

ActionFault CheckActions(const Actions& a, int nodeCount, int elementCount,
                         const std::vector<FixedDisplacement>& fixed) {
  auto fault = [](ActionFaultKind kind, ActionKind action, std::size_t i) {
    return ActionFault{kind, action, i};
  };
  auto nodeInUse = [&](int node) { return node >= 1 && node <= nodeCount; };
  auto memberInUse = [&](int member) { return member >= 1 && member <= elementCount; };

  for (std::size_t i = 0; i < a.settlements.size(); ++i) {
    const Settlement& s = a.settlements[i];
    const ActionKind k = ActionKind::kSettlement;
    if (!nodeInUse(s.node)) return fault(ActionFaultKind::kNotInUse, k, i);
    for (std::size_t j = 0; j < i; ++j)
      if (a.settlements[j].node == s.node && a.settlements[j].direction == s.direction)
        return fault(ActionFaultKind::kRepeated, k, i);
    if (!std::isfinite(s.value)) return fault(ActionFaultKind::kNotFinite, k, i);
    if (!Fixed(fixed, s.node, s.direction)) return fault(ActionFaultKind::kFreeDirection, k, i);
  }
  for (std::size_t i = 0; i < a.springs.size(); ++i) {
    const Spring& s = a.springs[i];
    const ActionKind k = ActionKind::kSpring;
    if (!nodeInUse(s.node)) return fault(ActionFaultKind::kNotInUse, k, i);
    for (std::size_t j = 0; j < i; ++j)
      if (a.springs[j].node == s.node && a.springs[j].direction == s.direction)
        return fault(ActionFaultKind::kRepeated, k, i);
    if (!std::isfinite(s.stiffness)) return fault(ActionFaultKind::kNotFinite, k, i);
    if (!(s.stiffness > 0)) return fault(ActionFaultKind::kStiffnessNotAbove0, k, i);
    if (Fixed(fixed, s.node, s.direction)) return fault(ActionFaultKind::kFixedDirection, k, i);
  }
  for (std::size_t i = 0; i < a.inclines.size(); ++i) {
    const Incline& c = a.inclines[i];
    const ActionKind k = ActionKind::kIncline;
    if (!nodeInUse(c.node)) return fault(ActionFaultKind::kNotInUse, k, i);
    for (std::size_t j = 0; j < i; ++j)
      if (a.inclines[j].node == c.node) return fault(ActionFaultKind::kRepeated, k, i);
    if (!std::isfinite(c.angle)) return fault(ActionFaultKind::kNotFinite, k, i);
    if (!(c.angle > -180 && c.angle <= 180)) return fault(ActionFaultKind::kAngleOutOfRange, k, i);
    bool sprung = false;
    for (const Spring& s : a.springs) sprung = sprung || s.node == c.node;
    if (sprung || FixedAtAll(fixed, c.node)) return fault(ActionFaultKind::kInclineSupported, k, i);
  }
  for (std::size_t i = 0; i < a.temperatures.size(); ++i) {
    const TemperatureChange& t = a.temperatures[i];
    const ActionKind k = ActionKind::kTemperature;
    if (!memberInUse(t.element)) return fault(ActionFaultKind::kNotInUse, k, i);
    for (std::size_t j = 0; j < i; ++j)
      if (a.temperatures[j].element == t.element) return fault(ActionFaultKind::kRepeated, k, i);
    if (!std::isfinite(t.change) || !std::isfinite(t.Expansion()))
      return fault(ActionFaultKind::kNotFinite, k, i);
  }
  for (std::size_t i = 0; i < a.misfits.size(); ++i) {
    const Misfit& m = a.misfits[i];
    const ActionKind k = ActionKind::kMisfit;
    if (!memberInUse(m.element)) return fault(ActionFaultKind::kNotInUse, k, i);
    for (std::size_t j = 0; j < i; ++j)
      if (a.misfits[j].element == m.element) return fault(ActionFaultKind::kRepeated, k, i);
    if (!std::isfinite(m.excess)) return fault(ActionFaultKind::kNotFinite, k, i);
  }
  return {};
}

std::string ActionFaultPredicate(const ActionFault& fault, const Actions& actions) {
  switch (fault.kind) {
    case ActionFaultKind::kNone:
      return {};
    case ActionFaultKind::kNotInUse:
      return std::string("names ") + (OnMember(fault.action) ? "member " : "node ") +
             std::to_string(ItemOf(actions, fault.action, fault.index)) + ", which is not in use";
    case ActionFaultKind::kRepeated:
      return "repeats an earlier one";
    case ActionFaultKind::kNotFinite:
      return "has a value that is not finite";
    case ActionFaultKind::kStiffnessNotAbove0:
      return "has a stiffness not above 0";
    case ActionFaultKind::kAngleOutOfRange:
      return "has an angle outside (-180, 180]";
    case ActionFaultKind::kFreeDirection:
      return "is on a direction that is not fixed";
    case ActionFaultKind::kFixedDirection:
      return "is on a fixed direction";
    case ActionFaultKind::kInclineSupported:
      return "is on a node with another support";
  }
  Unreachable();
}

}  // namespace truss
