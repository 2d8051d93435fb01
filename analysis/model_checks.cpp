// The model checks: counts within the tables, elements and records that name
// existing nodes, members of non-zero length, positive areas and moduli.
#include "analysis/model_checks.h"

#include <algorithm>
#include <string>

namespace truss {

std::string ModelFault(const TrussModel& m) {
  // A negative count reads no records, but a report with one would not read
  // back: the file is not one the panels could have written.
  if (m.nodeCount < 0) return "The node count is negative.";
  if (m.elementCount < 0) return "The element count is negative.";
  if (m.fixedCount < 0) return "The support count is negative.";
  if (m.forceCount < 0) return "The load count is negative.";
  if (m.nodeCount > kMaxNodes) return "More than 27 nodes.";
  if (m.elementCount > kMaxElements) return "More than 51 elements.";
  if (m.fixed.size() > std::size_t{kMaxConditionRecords})
    return "More than 27 fixed displacements.";
  if (m.forces.size() > std::size_t{kMaxConditionRecords}) return "More than 27 loads.";
  const int nodes = std::max<int>(m.nodeCount, 0);
  auto exists = [&](int node) { return node >= 1 && node <= nodes; };
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const Element& e = m.elements[i];
    const std::string name = "Element " + std::to_string(i + 1) + ": ";
    for (const int node : {int(e.left), int(e.right)})
      if (!exists(node)) return name + "node " + std::to_string(node) + " does not exist.";
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    if (a.x == b.x && a.z == b.z) return name + "zero length.";
    if (!(e.area > 0)) return name + "area is not positive.";
    if (!(e.youngRatio > 0)) return name + "E/E0 is not positive.";
  }
  if (!(m.e0 > 0)) return "E0 is not positive.";
  auto record = [&](const char* kind, std::size_t i, int node, int direction) -> std::string {
    const std::string name = std::string(kind) + " " + std::to_string(i + 1) + ": ";
    if (!exists(node)) return name + "node " + std::to_string(node) + " does not exist.";
    if (direction != kDirectionX && direction != kDirectionZ)
      return name + "direction " + std::to_string(direction) + " is not 1 or 2.";
    return {};
  };
  for (std::size_t i = 0; i < m.fixed.size(); ++i)
    if (auto fault = record("Support", i, m.fixed[i].node, m.fixed[i].direction); !fault.empty())
      return fault;
  for (std::size_t i = 0; i < m.forces.size(); ++i)
    if (auto fault = record("Load", i, m.forces[i].node, m.forces[i].direction); !fault.empty())
      return fault;
  return {};
}

}  // namespace truss
