// The same-truss check of a study and its envelope.csv.
#include "runs/envelope.h"

#include "design/check_file.h"
#include "model/csv_text.h"
#include "model/number_forms.h"

namespace truss::runs {
namespace {

bool SameElement(const truss::Element& a, const truss::Element& b) {
  return a.left == b.left && a.right == b.right && a.area == b.area &&
         a.secondMoment == b.secondMoment && a.youngRatio == b.youngRatio;
}

}  // namespace

std::string Envelope::Difference(const Truss& a, const Truss& b) {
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

void Envelope::Add(const ModelRun& run) {
  const bool first = added_++ == 0;
  if (!run.results) {
    if (withoutResults_.empty()) withoutResults_ = run.folder;
    return;
  }
  if (!withoutResults_.empty() || !difference_.empty()) return;  // no envelope
  const RunResults& r = *run.results;
  const Truss truss{r.data.nodeCount, r.data.elementCount, r.data.nodes, r.data.elements,
                    r.data.fixed};
  if (first) {
    firstHasResults_ = true;
    firstFolder_ = run.folder;
    first_ = truss;
    members_.resize(r.members.size());
    nodes_.resize(r.displacementMagnitudes.size());
  } else if (std::string difference = Difference(first_, truss); !difference.empty()) {
    differentFolder_ = run.folder;
    difference_ = std::move(difference);
    return;
  }
  // The same members and nodes as the first: only a strictly larger value
  // replaces one, so ties go to the model listed first.
  for (std::size_t e = 0; e < members_.size(); ++e) {
    const MemberValues& m = r.members[e];
    MemberExtremes& extremes = members_[e];
    const double force = m.force.value;
    Extreme* taken = nullptr;
    if (force > 0 && (!extremes.tension.found || force > extremes.tension.force))
      taken = &extremes.tension;
    if (force < 0 && (!extremes.compression.found || force < extremes.compression.force))
      taken = &extremes.compression;
    if (taken) *taken = {true, force, m.force.text, m.stress.text, run.folder};
    extremes.buckles = extremes.buckles || r.buckles[e];
    if (withRatios_ && e < run.ratios.size() &&
        (!extremes.rated || run.ratios[e] > extremes.ratio)) {
      extremes.rated = true;
      extremes.ratio = run.ratios[e];
      extremes.ratioFolder = run.folder;
    }
  }
  for (std::size_t n = 0; n < nodes_.size(); ++n)
    if (first || r.displacementMagnitudes[n] > nodes_[n].magnitude)
      nodes_[n] = {r.displacementMagnitudes[n], run.folder};
}

std::string Envelope::WhyNone() const {
  if (!withoutResults_.empty()) return "No envelope: " + withoutResults_ + " has no results.";
  if (!difference_.empty())
    return "No envelope: " + differentFolder_ + " differs from " + firstFolder_ + " in " +
           difference_ + ".";
  return {};
}

std::string Envelope::Csv() const {
  std::vector<std::string> header{"member",
                                  "largest tension (N)",
                                  "stress (N/mm^2)",
                                  "model",
                                  "largest compression (N)",
                                  "stress (N/mm^2)",
                                  "model",
                                  "buckling"};
  if (withRatios_) header.insert(header.end(), {"largest ratio", "model"});
  std::string text = truss::CsvRow(header);
  for (std::size_t e = 0; e < members_.size(); ++e) {
    std::vector<std::string> fields{std::to_string(e + 1)};
    for (const Extreme* extreme : {&members_[e].tension, &members_[e].compression}) {
      if (extreme->found)
        fields.insert(fields.end(),
                      {extreme->forceText, extreme->stressText, truss::TextCell(extreme->folder)});
      else
        fields.insert(fields.end(), 3, "");
    }
    fields.push_back(members_[e].buckles ? "yes" : "no");
    if (withRatios_) {
      const MemberExtremes& m = members_[e];
      fields.push_back(m.rated ? truss::design::CheckNumber(m.ratio) : "");
      fields.push_back(m.rated ? truss::TextCell(m.ratioFolder) : "");
    }
    text += truss::CsvRow(fields);
  }
  text += "\r\n";
  text += truss::CsvRow({"node", "largest displacement (mm)", "model"});
  for (std::size_t n = 0; n < nodes_.size(); ++n)
    text +=
        truss::CsvRow({std::to_string(n + 1), truss::StrForm(nodes_[n].magnitude, truss::Trim::Yes),
                       truss::TextCell(nodes_[n].folder)});
  return text;
}

}  // namespace truss::runs
