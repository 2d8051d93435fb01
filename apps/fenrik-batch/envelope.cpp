// The same-truss check of a study and its envelope.csv.
#include "apps/fenrik-batch/envelope.h"

#include "apps/fenrik-batch/csv_text.h"
#include "model/number_forms.h"

namespace fenrik::batch {
namespace {

bool SameElement(const truss::Element& a, const truss::Element& b) {
  return a.left == b.left && a.right == b.right && a.area == b.area &&
         a.secondMoment == b.secondMoment && a.youngRatio == b.youngRatio;
}

// The first difference of b from a, or empty.
std::string Difference(const truss::ResultsData& a, const truss::ResultsData& b) {
  if (a.nodeCount != b.nodeCount) return "the number of nodes";
  for (int i = 0; i < a.nodeCount; ++i)
    if (a.nodes[i].x != b.nodes[i].x || a.nodes[i].z != b.nodes[i].z)
      return "node " + std::to_string(i + 1);
  if (a.elementCount != b.elementCount) return "the number of members";
  for (int i = 0; i < a.elementCount; ++i)
    if (!SameElement(a.elements[i], b.elements[i])) return "member " + std::to_string(i + 1);
  if (a.fixed.size() != b.fixed.size()) return "the number of supports";
  for (std::size_t i = 0; i < a.fixed.size(); ++i)
    if (a.fixed[i].node != b.fixed[i].node || a.fixed[i].direction != b.fixed[i].direction)
      return "support " + std::to_string(i + 1);
  return {};
}

}  // namespace

std::string WhyNoEnvelope(const std::vector<ModelRun>& runs) {
  for (const ModelRun& run : runs)
    if (!run.results) return "No envelope: " + run.folder + " has no results.";
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const std::string difference = Difference(runs[0].results->data, runs[i].results->data);
    if (!difference.empty())
      return "No envelope: " + runs[i].folder + " differs from " + runs[0].folder + " in " +
             difference + ".";
  }
  return {};
}

std::string EnvelopeCsv(const std::vector<ModelRun>& runs) {
  std::string text = CsvRow({"member", "largest tension (N)", "stress (N/mm^2)", "model",
                             "largest compression (N)", "stress (N/mm^2)", "model", "buckling"});
  const RunResults& first = *runs.front().results;
  for (std::size_t e = 0; e < first.members.size(); ++e) {
    const ModelRun* tension = nullptr;
    const ModelRun* compression = nullptr;
    bool buckles = false;
    for (const ModelRun& run : runs) {
      const double force = run.results->members[e].force.value;
      if (force > 0 && (!tension || force > tension->results->members[e].force.value))
        tension = &run;
      if (force < 0 && (!compression || force < compression->results->members[e].force.value))
        compression = &run;
      buckles = buckles || run.results->buckles[e];
    }
    std::vector<std::string> fields{std::to_string(e + 1)};
    for (const ModelRun* run : {tension, compression}) {
      if (run) {
        const MemberValues& m = run->results->members[e];
        fields.insert(fields.end(), {m.force.text, m.stress.text, run->folder});
      } else {
        fields.insert(fields.end(), 3, "");
      }
    }
    fields.push_back(buckles ? "yes" : "no");
    text += CsvRow(fields);
  }
  text += "\r\n";
  text += CsvRow({"node", "largest displacement (mm)", "model"});
  for (std::size_t n = 0; n < first.displacementMagnitudes.size(); ++n) {
    const ModelRun* largest = &runs.front();
    for (const ModelRun& run : runs)
      if (run.results->displacementMagnitudes[n] > largest->results->displacementMagnitudes[n])
        largest = &run;
    text += CsvRow({std::to_string(n + 1),
                    truss::StrForm(largest->results->displacementMagnitudes[n], truss::Trim::Yes),
                    largest->folder});
  }
  return text;
}

}  // namespace fenrik::batch
