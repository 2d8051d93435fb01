// What a report read back by the results window promises its users.
#pragma once

#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "results/results_data.h"
#include "results_view/canvas.h"
#include "results_view/post_process.h"

namespace truss::fuzz {

// What a read report promises its users, and a post-process run on it that
// puts only finite numbers into the lists and picture files.
inline void CheckResults(const ResultsData& d, double currentE0) {
  Check(d.nodeCount >= 0 && d.nodeCount <= kMaxNodes, "node count");
  Check(d.elementCount >= 0 && d.elementCount <= kMaxElements, "element count");
  const auto nodes = static_cast<std::size_t>(d.nodeCount);
  const auto elements = static_cast<std::size_t>(d.elementCount);
  Check(d.nodes.size() == nodes && d.displacements.size() == nodes, "per-node vectors");
  Check(d.elements.size() == elements && d.members.size() == elements, "per-element vectors");
  Check(d.fixed.size() <= kMaxConditionRecords && d.forces.size() <= kMaxConditionRecords,
        "records");
  Check(std::isfinite(d.reportE0), "E0");
  for (const Element& e : d.elements)
    Check(e.left >= 1 && e.left <= d.nodeCount && e.right >= 1 && e.right <= d.nodeCount,
          "element node outside the nodes");
  for (const FixedDisplacement& f : d.fixed)
    Check(f.node >= 1 && f.node <= d.nodeCount && (f.direction == 1 || f.direction == 2),
          "support");
  for (const ResultLoad& f : d.forces)
    Check(f.node >= 1 && f.node <= d.nodeCount && (f.direction == 1 || f.direction == 2) &&
              std::isfinite(f.value),
          "load");

  RecordingCanvas plan, oblique, deformed;
  const ResultsView view = PostProcess(d, currentE0, kBlack, plan, oblique, deformed);
  for (const std::string* text : {&view.stressList, &view.axialForceList, &view.displacementList,
                                  &view.planPicture, &view.obliquePicture})
    Check(!HasNonFiniteWord(*text), "non-finite in the results view:\n" + *text);
}

}  // namespace truss::fuzz
