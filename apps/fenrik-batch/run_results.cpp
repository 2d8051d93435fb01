// A run's results from its report: the layout is checked by the results
// window's reader; the values are then taken with their text.
#include "apps/fenrik-batch/run_results.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "model/number_forms.h"
#include "model/number_reading.h"
#include "results_view/result_lists.h"

namespace fenrik::batch {
namespace {

// The views point into text, which must outlive them. A newline at the very end adds no empty
// line, but blank lines between others stay, so line positions match the report: "a\r\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // For a last line without a newline, end is the size, so start passes it and the loop ends.
    start = end + 1;
  }
  return lines;
}

// A comma-separated field, as a number.
std::optional<ReportNumber> Number(std::string_view field) {
  field = truss::TrimBlanks(field);
  const truss::LeadingNumber number = truss::ScanLeadingNumber(field);
  if (!number.hasDigits || number.overflow) return std::nullopt;
  // The text kept is the whole trimmed field, not only the digits the scan used.
  return ReportNumber{std::string(field), number.value};
}

// The second field of a line (up to the next comma or the line's end).
std::optional<ReportNumber> SecondField(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  line.remove_prefix(comma + 1);
  // Without a further comma find gives npos, and substr then takes the rest of the line.
  return Number(line.substr(0, line.find(',')));
}

// The second and third fields of a line, found in one pass.
std::optional<NodeValues> SecondAndThirdFields(std::string_view line) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto x = Number(line.substr(first + 1, second - first - 1));
  if (!x) return std::nullopt;
  // A third comma is optional: without one the third field runs to the line's end.
  const std::size_t third = line.find(',', second + 1);
  auto z =
      Number(line.substr(second + 1, third == std::string_view::npos ? third : third - second - 1));
  if (!z) return std::nullopt;
  return NodeValues{std::move(*x), std::move(*z)};
}

// The count lines after the heading and its column line, from the second and
// third field of each.
std::optional<std::vector<NodeValues>> Section(const std::vector<std::string_view>& lines,
                                               std::size_t& next, std::string_view heading,
                                               int count) {
  while (next < lines.size() && truss::TrimBlanks(lines[next]) != heading) ++next;
  // Steps over the heading and the column line: a heading at index 10 puts the first values at 12,
  // and 3 rows then need at least 15 lines. A heading that was not found leaves next at the size,
  // so the sum passes the end and the check below refuses the report.
  next += 2;
  if (next + count > lines.size()) return std::nullopt;
  std::vector<NodeValues> values;
  // The max keeps a negative count from turning into a huge unsigned size.
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i, ++next) {
    auto fields = SecondAndThirdFields(lines[next]);
    if (!fields) return std::nullopt;
    values.push_back(std::move(*fields));
  }
  return values;
}

}  // namespace

int RunResults::Indeterminacy() const {
  // Fixed displacements plus members less two equilibrium equations per node: 3 + 3 - 2 * 3 = 0
  // for a simple supported triangle, which is statically determinate.
  return static_cast<int>(data.fixed.size()) + data.elementCount - 2 * data.nodeCount;
}

double RunResults::ReactionSum(std::int16_t direction) const {
  // A set, so that a node fixed twice in one direction adds its reaction once.
  std::set<int> nodes;
  for (const truss::FixedDisplacement& f : data.fixed)
    if (f.direction == direction) nodes.insert(f.node);
  double sum = 0;
  for (const int node : nodes) {
    // Nodes are numbered from 1, the vector from 0.
    const NodeValues& r = reactions[node - 1];
    sum += direction == truss::kDirectionX ? r.x.value : r.z.value;
  }
  return sum;
}

std::optional<RunResults> RunResultsOf(std::string_view report, truss::ResultsData data) {
  RunResults r;
  // data is empty or unspecified after the move, so the counts below come from r.data.
  r.data = std::move(data);
  const std::vector<std::string_view> lines = Lines(report);
  std::size_t next = 0;
  while (next < lines.size() && lines[next].rfind("Young-s modulus =", 0) != 0) ++next;
  if (next == lines.size()) return std::nullopt;
  const auto e0 = SecondField(lines[next]);
  if (!e0) return std::nullopt;
  r.e0Text = e0->text;

  // The three sections share next, which moves only forward, so they must be asked for in the
  // order the report prints them.
  auto displacements = Section(lines, next, "Displacements:", r.data.nodeCount);
  if (!displacements) return std::nullopt;
  auto members = Section(lines, next, "Tension/Stress", r.data.elementCount);
  if (!members) return std::nullopt;
  auto reactions = Section(lines, next, "Reaction (or Applied) forces:", r.data.nodeCount);
  if (!reactions) return std::nullopt;
  r.displacements = std::move(*displacements);
  r.reactions = std::move(*reactions);
  r.members.reserve(members->size());
  // The same pair of fields means force and stress in the member section.
  for (NodeValues& m : *members) r.members.push_back({std::move(m.x), std::move(m.z)});

  r.displacementMagnitudes.reserve(r.displacements.size());
  for (const NodeValues& d : r.displacements)
    r.displacementMagnitudes.push_back(std::sqrt(d.x.value * d.x.value + d.z.value * d.z.value));
  r.buckles.reserve(r.members.size());
  // Members are numbered from 1, so member e ends up at buckles[e - 1].
  for (int e = 1; e <= r.data.elementCount; ++e)
    r.buckles.push_back(truss::Buckles(r.data, e, r.data.reportE0));
  return r;
}

}  // namespace fenrik::batch
