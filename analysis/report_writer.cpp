// The report writer: the heading, the echo of the model and the results, in
// the print forms and zones of the comma-separated report.
#include "analysis/report_writer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/number_forms.h"

namespace truss {
namespace {

FormText P(std::int16_t v) { return PrintFormText(v); }
FormText P(double v) { return PrintFormText(v); }

// A heading line and one line per node with its x and z values.
void WriteNodeSection(const char* title, const std::vector<double>& values, int nodeCount,
                      Report& r) {
  r << title;
  r.EndLine();
  r << "Node,";
  r.Zone() << "x-dir,";
  r.Zone() << "z-dir,";
  r.EndLine();
  for (int node = 1; node <= nodeCount; ++node) {
    r << P(static_cast<std::int16_t>(node)) << ", " << P(values[2 * node - 2]) << ", "
      << P(values[2 * node - 1]);
    r.EndLine();
  }
}

}  // namespace

void WriteHeading(Report& r) {
  r << "FEM, /plane truss/, 04-09-1990";
  r.EndLine();
  r.EmptyLine();
  r.EmptyLine();
}

void WriteEcho(const TrussModel& m, Report& r) {
  r << "---";
  r.EndLine();
  r << m.title;
  r.EndLine();
  r << "---";
  r.EndLine();
  r << "# of nodes =," << P(m.nodeCount) << ", , # of elements =," << P(m.elementCount);
  r.EndLine();
  r << "Young-s modulus =," << P(m.e0);
  r.EndLine();
  r.EmptyLine();
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    r << "Node #," << P(static_cast<std::int16_t>(i + 1)) << ", x=," << P(m.nodes[i].x) << ", z=,"
      << P(m.nodes[i].z);
    r.EndLine();
  }
  r.EmptyLine();
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const Element& e = m.elements[i];
    r << "Elmt no.," << P(static_cast<std::int16_t>(i + 1)) << ", [," << P(e.left) << ", -,"
      << P(e.right) << ", ] : Area =," << P(e.area) << ", SecMInertia =," << P(e.secondMoment)
      << ", Rigidity-Ratio =," << P(e.youngRatio);
    r.EndLine();
  }
  r.EmptyLine();
  r << "# of fixed disp. =," << P(m.fixedCount);
  r.EndLine();
  for (const FixedDisplacement& f : m.fixed) {
    r << AxisName(f.direction) << "-component at node #," << P(f.node);
    r.EndLine();
  }
  r.EmptyLine();
  r << "# of given forces =," << P(m.forceCount);
  r.EndLine();
  for (const GivenForce& f : m.forces) {
    r << AxisName(f.direction) << "-component at node #," << P(f.node) << " (value=," << P(f.value)
      << ", )";
    r.EndLine();
  }
  r.EmptyLine();
  if (!m.actions.Empty()) WriteActionsEcho(m.actions, r);
}

void WriteActionsEcho(const Actions& a, Report& r) {
  const std::size_t count = a.settlements.size() + a.springs.size() + a.inclines.size() +
                            a.temperatures.size() + a.misfits.size();
  r << "# of actions =," << P(static_cast<std::int16_t>(count));
  r.EndLine();
  for (const Settlement& s : a.settlements) {
    r << "settlement " << AxisName(s.direction) << "-component at node #," << P(s.node)
      << " (value=," << P(s.value) << ", )";
    r.EndLine();
  }
  for (const Spring& s : a.springs) {
    r << "spring " << AxisName(s.direction) << "-component at node #," << P(s.node)
      << " (stiffness=," << P(s.stiffness) << ", )";
    r.EndLine();
  }
  for (const Incline& c : a.inclines) {
    r << "incline at node #," << P(c.node) << " (angle=," << P(c.angle) << ", )";
    r.EndLine();
  }
  for (const TemperatureChange& t : a.temperatures) {
    r << "temperature at elmt no.," << P(t.element) << " (change=," << P(t.change) << ", alpha=,"
      << P(t.Expansion()) << ", )";
    r.EndLine();
  }
  for (const Misfit& m : a.misfits) {
    r << "misfit at elmt no.," << P(m.element) << " (value=," << P(m.excess) << ", )";
    r.EndLine();
  }
  r.EmptyLine();
}

void WriteResults(const TrussModel& m, const AnalysisResults& res, Report& r) {
  r << "--- Results ---";
  r.EndLine();
  WriteNodeSection("Displacements:", res.displacement, m.nodeCount, r);
  r.EmptyLine();
  r << "Tension/Stress";
  r.EndLine();
  r << "Element,";
  r.Zone() << "Tension,";
  r.Zone() << "Stress";
  r.EndLine();
  for (std::size_t e = 0; e < res.members.size(); ++e) {
    r << P(static_cast<std::int16_t>(e + 1)) << ", " << P(res.members[e].force) << ", "
      << P(res.members[e].stress);
    r.EndLine();
  }
  r.EmptyLine();
  WriteNodeSection("Reaction (or Applied) forces:", res.reaction, m.nodeCount, r);
}

}  // namespace truss
