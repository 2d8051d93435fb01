// A run's results from its report: the layout is checked by the results
// window's reader; the values are then taken with their text.
#include "apps/fenrik-batch/run_results.h"

#include <cmath>
#include <set>

#include "model/number_forms.h"
#include "results_view/result_lists.h"

namespace fenrik::batch {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The comma-separated field at index of the line, as a number.
std::optional<ReportNumber> Field(std::string_view line, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = line.find(',', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  std::string_view field = line.substr(start, line.find(',', start) - start);
  field = truss::TrimBlanks(field);
  const truss::LeadingNumber number = truss::ScanLeadingNumber(field);
  if (!number.hasDigits || number.overflow) return std::nullopt;
  return ReportNumber{std::string(field), number.value};
}

// The count lines after the heading and its column line, from the second and
// third field of each.
std::optional<std::vector<NodeValues>> Section(const std::vector<std::string_view>& lines,
                                               std::size_t& next, std::string_view heading,
                                               int count) {
  while (next < lines.size() && truss::TrimBlanks(lines[next]) != heading) ++next;
  next += 2;
  if (next + count > lines.size()) return std::nullopt;
  std::vector<NodeValues> values;
  for (int i = 0; i < count; ++i, ++next) {
    auto first = Field(lines[next], 1);
    auto second = Field(lines[next], 2);
    if (!first || !second) return std::nullopt;
    values.push_back({std::move(*first), std::move(*second)});
  }
  return values;
}

}  // namespace

int RunResults::Indeterminacy() const {
  return static_cast<int>(data.fixed.size()) + data.elementCount - 2 * data.nodeCount;
}

double RunResults::ReactionSum(std::int16_t direction) const {
  std::set<int> nodes;
  for (const truss::FixedDisplacement& f : data.fixed)
    if (f.direction == direction) nodes.insert(f.node);
  double sum = 0;
  for (const int node : nodes) {
    const NodeValues& r = reactions[node - 1];
    sum += direction == truss::kDirectionX ? r.x.value : r.z.value;
  }
  return sum;
}

std::optional<RunResults> RunResultsOf(std::string_view report, truss::ResultsData data) {
  RunResults r;
  r.data = std::move(data);
  const std::vector<std::string_view> lines = Lines(report);
  std::size_t next = 0;
  while (next < lines.size() && lines[next].rfind("Young-s modulus =", 0) != 0) ++next;
  if (next == lines.size()) return std::nullopt;
  const auto e0 = Field(lines[next], 1);
  if (!e0) return std::nullopt;
  r.e0Text = e0->text;

  auto displacements = Section(lines, next, "Displacements:", r.data.nodeCount);
  if (!displacements) return std::nullopt;
  auto members = Section(lines, next, "Tension/Stress", r.data.elementCount);
  if (!members) return std::nullopt;
  auto reactions = Section(lines, next, "Reaction (or Applied) forces:", r.data.nodeCount);
  if (!reactions) return std::nullopt;
  r.displacements = std::move(*displacements);
  r.reactions = std::move(*reactions);
  for (NodeValues& m : *members) r.members.push_back({std::move(m.x), std::move(m.z)});

  for (const NodeValues& d : r.displacements)
    r.displacementMagnitudes.push_back(std::sqrt(d.x.value * d.x.value + d.z.value * d.z.value));
  for (int e = 1; e <= r.data.elementCount; ++e)
    r.buckles.push_back(truss::Buckles(r.data, e, r.data.reportE0));
  return r;
}

}  // namespace fenrik::batch
