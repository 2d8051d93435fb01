// The model checks: counts within the tables, elements and records that name
// existing nodes, members of non-zero length, positive areas and moduli.
#include "analysis/model_checks.h"

#include <algorithm>
#include <string>

#include "model/unreachable.h"

namespace truss {
namespace {

ModelCheck Fault(ModelFaultKind kind, std::size_t index = 0, int value = 0) {
  return {kind, static_cast<int>(index) + 1, value};
}

}  // namespace

ModelCheck ModelFault(const TrussModel& m, const ModelCapacity& capacity) {
  using K = ModelFaultKind;
  // A negative count reads no records, but a report with one would not read
  // back: the file is not one the panels could have written.
  if (m.nodeCount < 0) return Fault(K::kNegativeNodeCount);
  if (m.elementCount < 0) return Fault(K::kNegativeElementCount);
  if (m.fixedCount < 0) return Fault(K::kNegativeSupportCount);
  if (m.forceCount < 0) return Fault(K::kNegativeLoadCount);
  if (m.nodeCount > capacity.nodes) return Fault(K::kTooManyNodes, 0, capacity.nodes);
  if (m.elementCount > capacity.elements) return Fault(K::kTooManyElements, 0, capacity.elements);
  if (m.fixed.size() > static_cast<std::size_t>(capacity.supports))
    return Fault(K::kTooManySupports, 0, capacity.supports);
  if (m.forces.size() > static_cast<std::size_t>(capacity.loads))
    return Fault(K::kTooManyLoads, 0, capacity.loads);
  const int nodes = std::max<int>(m.nodeCount, 0);
  auto exists = [&](int node) { return node >= 1 && node <= nodes; };
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const Element& e = m.elements[i];
    for (const int node : {int(e.left), int(e.right)})
      if (!exists(node)) return Fault(K::kElementNodeMissing, i, node);
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    if (a.x == b.x && a.z == b.z) return Fault(K::kZeroLength, i);
    if (!(e.area > 0)) return Fault(K::kAreaNotPositive, i);
    if (!(e.youngRatio > 0)) return Fault(K::kYoungRatioNotPositive, i);
  }
  if (!(m.e0 > 0)) return Fault(K::kE0NotPositive);
  auto direction = [](int d) { return d == kDirectionX || d == kDirectionZ; };
  for (std::size_t i = 0; i < m.fixed.size(); ++i) {
    if (!exists(m.fixed[i].node)) return Fault(K::kSupportNodeMissing, i, m.fixed[i].node);
    if (!direction(m.fixed[i].direction))
      return Fault(K::kSupportDirection, i, m.fixed[i].direction);
  }
  for (std::size_t i = 0; i < m.forces.size(); ++i) {
    if (!exists(m.forces[i].node)) return Fault(K::kLoadNodeMissing, i, m.forces[i].node);
    if (!direction(m.forces[i].direction))
      return Fault(K::kLoadDirection, i, m.forces[i].direction);
  }
  return {};
}

std::string ModelFaultText(const ModelCheck& check) {
  using K = ModelFaultKind;
  const std::string item = std::to_string(check.item);
  const std::string value = std::to_string(check.value);
  switch (check.kind) {
    case K::kNone:
      return {};
    case K::kNegativeNodeCount:
      return "The node count is negative.";
    case K::kNegativeElementCount:
      return "The element count is negative.";
    case K::kNegativeSupportCount:
      return "The support count is negative.";
    case K::kNegativeLoadCount:
      return "The load count is negative.";
    case K::kTooManyNodes:
      return "More than " + value + " nodes.";
    case K::kTooManyElements:
      return "More than " + value + " elements.";
    case K::kTooManySupports:
      return "More than " + value + " fixed displacements.";
    case K::kTooManyLoads:
      return "More than " + value + " loads.";
    case K::kElementNodeMissing:
      return "Element " + item + ": node " + value + " does not exist.";
    case K::kZeroLength:
      return "Element " + item + ": zero length.";
    case K::kAreaNotPositive:
      return "Element " + item + ": area is not positive.";
    case K::kYoungRatioNotPositive:
      return "Element " + item + ": E/E0 is not positive.";
    case K::kE0NotPositive:
      return "E0 is not positive.";
    case K::kSupportNodeMissing:
      return "Support " + item + ": node " + value + " does not exist.";
    case K::kSupportDirection:
      return "Support " + item + ": direction " + value + " is not 1 or 2.";
    case K::kLoadNodeMissing:
      return "Load " + item + ": node " + value + " does not exist.";
    case K::kLoadDirection:
      return "Load " + item + ": direction " + value + " is not 1 or 2.";
  }
  Unreachable();
}

}  // namespace truss
