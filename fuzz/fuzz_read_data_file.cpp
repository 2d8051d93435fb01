// Arbitrary bytes as a data file, read with both element layouts into panels.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/data_file.h"
#include "model/number_reading.h"

using namespace truss;
using namespace truss::fuzz;

namespace {

void CheckModel(const TrussModel& m) {
  Check(m.nodeCount <= kMaxNodes && m.elementCount <= kMaxElements, "counts beyond the panels");
  Check(m.nodes.size() == static_cast<std::size_t>(std::max<int>(m.nodeCount, 0)), "node records");
  Check(m.elements.size() == static_cast<std::size_t>(std::max<int>(m.elementCount, 0)),
        "element records");
  Check(m.fixed.size() == static_cast<std::size_t>(std::max<int>(m.fixedCount, 0)), "supports");
  Check(m.forces.size() == static_cast<std::size_t>(std::max<int>(m.forceCount, 0)), "loads");
  Check(std::isfinite(m.e0), "E0 not finite");
  for (const NodeCoord& n : m.nodes) Check(std::isfinite(n.x) && std::isfinite(n.z), "coordinate");
  for (const Element& e : m.elements)
    Check(std::isfinite(e.youngRatio) && std::isfinite(e.area) && std::isfinite(e.secondMoment),
          "element value");
  for (const FixedDisplacement& f : m.fixed)
    Check(f.node >= 1 && f.node <= kMaxNodes, "support node");
  for (const GivenForce& f : m.forces)
    Check(f.node >= 1 && f.node <= kMaxNodes && std::isfinite(f.value), "load");
}

// The rows hold the records up to the first negative x or left node; the
// row rules hold every later row back.
void CheckRows(const TrussModel& m, ElementRecord layout, const PanelTexts& p) {
  bool heldBack = false;
  for (int row = 1; row <= kMaxNodes; ++row) {
    const std::string& x = p.Text(row, NodeText::X);
    if (row > m.nodeCount || heldBack) {
      Check(x == "-10", "node row " + std::to_string(row) + " not held back: " + x);
      continue;
    }
    const NodeCoord& n = m.nodes[static_cast<std::size_t>(row - 1)];
    Check(x == NumberText(n.x) && p.Text(row, NodeText::Z) == NumberText(n.z),
          "node row " + std::to_string(row));
    heldBack = TextValue(x) < 0;
  }
  heldBack = false;
  for (int row = 1; row <= kMaxElements; ++row) {
    const ElementRow& r = p.ElementAt(row);
    if (row > m.elementCount || heldBack) {
      Check(r.left == "-1", "element row " + std::to_string(row) + " not held back: " + r.left);
    } else {
      const Element& e = m.elements[static_cast<std::size_t>(row - 1)];
      Check(r.left == IntegerText(e.left) && r.right == IntegerText(e.right) &&
                r.area == NumberText(e.area) && r.youngRatio == NumberText(e.youngRatio),
            "element row " + std::to_string(row));
      if (layout == ElementRecord::WithSecondMoment)
        Check(r.secondMoment == NumberText(e.secondMoment), "second moment");
      heldBack = e.left < 0;
    }
    if (layout == ElementRecord::WithoutSecondMoment)
      Check(r.secondMoment == "3.333", "old layout set a second moment");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::string filledWith;
  bool readsWith = false;
  for (const ElementRecord layout :
       {ElementRecord::WithSecondMoment, ElementRecord::WithoutSecondMoment}) {
    const ParseResult parsed = ParseDataFile(content, layout, ReadLimits{});
    if (!parsed.ok) {
      Check(!parsed.message.empty(), "a failed read without a reason");
      continue;
    }
    CheckModel(parsed.model);
    PanelTexts panel;
    TypeSomething(panel);
    FillPanels(parsed.model, layout, panel);
    CheckRows(parsed.model, layout, panel);
    CheckWrittenFixedPoint(panel);
    if (layout == ElementRecord::WithSecondMoment) {
      readsWith = true;
      filledWith = Snapshot(panel);
    }
  }

  // The file reader does what the parse and fill do, and changes nothing
  // when the file does not read.
  const std::string path = ScratchFile("input.dat");
  WriteBytes(path, content);
  PanelTexts panel;
  TypeSomething(panel);
  const std::string before = Snapshot(panel);
  const DataFileReadResult read = ReadDataFile(path, panel);
  // No model file holds a NUL byte: the file reader refuses one that the
  // parse of the text alone would take.
  const bool holdsNul = content.find('\0') != std::string::npos;
  Check(read.ok == (readsWith && !holdsNul), "ReadDataFile and ParseDataFile disagree");
  if (holdsNul)
    Check(read.file.kind == FileFailureKind::kNulByte, "a NUL byte refused for another reason");
  Check(Snapshot(panel) == (read.ok ? filledWith : before), "ReadDataFile left other panels");
  return 0;
}
