// A run's results as the study keeps them, from the report read back.
#include "runs/run_results.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "results_view/result_lists.h"

namespace truss::runs {
namespace {

ReportNumber Printed(const truss::ResultsData& data, const truss::PrintedNumber& number) {
  return {std::string(data.Text(number)), number.value};
}

}  // namespace

int RunResults::Indeterminacy() const {
  // A spring or an inclined roller holds one direction, as a support does.
  const truss::Actions& a = data.actions;
  return static_cast<int>(data.fixed.size() + a.springs.size() + a.inclines.size()) +
         data.elementCount - 2 * data.nodeCount;
}

double RunResults::ReactionSum(std::int16_t direction) const {
  std::set<int> nodes;
  for (const truss::FixedDisplacement& f : data.fixed)
    if (f.direction == direction) nodes.insert(f.node);
  // A spring's force and an inclined roller's reaction hold the truss too.
  for (const truss::Spring& s : data.actions.springs)
    if (s.direction == direction) nodes.insert(s.node);
  for (const truss::Incline& c : data.actions.inclines) nodes.insert(c.node);
  double sum = 0;
  for (const int node : nodes) {
    const NodeValues& r = reactions[node - 1];
    sum += direction == truss::kDirectionX ? r.x.value : r.z.value;
  }
  return sum;
}

std::optional<RunResults> RunResultsOf(truss::ResultsData data) {
  if (data.reactionsFault.kind != truss::ReportFaultKind::kNone) return std::nullopt;
  RunResults r;
  r.data = std::move(data);
  const truss::ResultsData& d = r.data;
  r.e0Text = std::string(d.Text(d.printed.e0));
  for (const truss::PrintedPair& p : d.printed.displacements)
    r.displacements.push_back({Printed(d, p.x), Printed(d, p.z)});
  for (const truss::PrintedMember& m : d.printed.members)
    r.members.push_back({Printed(d, m.force), Printed(d, m.stress)});
  for (const truss::PrintedPair& p : d.printed.reactions)
    r.reactions.push_back({Printed(d, p.x), Printed(d, p.z)});

  r.displacementMagnitudes.reserve(r.displacements.size());
  for (const NodeValues& u : r.displacements)
    r.displacementMagnitudes.push_back(std::sqrt(u.x.value * u.x.value + u.z.value * u.z.value));
  r.buckles.reserve(r.members.size());
  for (int e = 1; e <= d.elementCount; ++e) r.buckles.push_back(truss::Buckles(d, e, d.reportE0));
  return r;
}

}  // namespace truss::runs
