// Deflections against their limit, and deflection.csv.
#include "design/deflection_check.h"

#include <cmath>

#include "design/check_file.h"
#include "model/csv_text.h"
#include "model/number_reading.h"
#include "model/number_text.h"

namespace truss::design {
namespace {

constexpr const char* kColumns[] = {"combination", "node", "uz (mm)", "limit (mm)", "passes"};

std::optional<double> PositiveFinite(std::string_view text) {
  const FullNumber n = ReadFullNumber(text, Signs::kNone);
  if (!n || !(n.value > 0) || !std::isfinite(n.value)) return std::nullopt;
  return n.value;
}

// Six significant digits, for the verdict line.
std::string Mm(double v) { return NumberText(v, kFigureStyle) + " mm"; }

std::string Where(const DeflectionRow& r) {
  return r.combination.empty() ? std::string() : " in " + r.combination;
}

}  // namespace

std::optional<DeflectionLimit> ParseDeflectionLimit(std::string_view text) {
  constexpr std::string_view kSpan = "span/";
  if (text.starts_with(kSpan)) {
    const std::optional<double> n = PositiveFinite(text.substr(kSpan.size()));
    if (!n) return std::nullopt;
    return DeflectionLimit{true, *n};
  }
  const std::optional<double> mm = PositiveFinite(text);
  if (!mm) return std::nullopt;
  return DeflectionLimit{false, *mm};
}

std::optional<double> SupportSpan(std::span<const NodeCoord> nodes,
                                  std::span<const FixedDisplacement> fixed) {
  const NodeCoord* least = nullptr;
  const NodeCoord* greatest = nullptr;
  for (const FixedDisplacement& f : fixed) {
    if (f.direction != kDirectionZ || f.node < 1 || static_cast<std::size_t>(f.node) > nodes.size())
      continue;
    const NodeCoord& n = nodes[static_cast<std::size_t>(f.node - 1)];
    if (!least || n.x < least->x) least = &n;
    if (!greatest || n.x > greatest->x) greatest = &n;
  }
  if (!least) return std::nullopt;
  const double span = std::hypot(greatest->x - least->x, greatest->z - least->z);
  if (!(span > 0) || !std::isfinite(span)) return std::nullopt;
  return span;
}

std::optional<double> LimitMillimetres(const DeflectionLimit& limit,
                                       std::span<const NodeCoord> nodes,
                                       std::span<const FixedDisplacement> fixed) {
  if (!limit.ofSpan) return limit.value;
  const std::optional<double> span = SupportSpan(nodes, fixed);
  if (!span) return std::nullopt;
  return *span / limit.value;
}

DeflectionRow LargestDeflection(std::string combination, std::span<const double> uz, double limit) {
  DeflectionRow row;
  row.combination = std::move(combination);
  row.limit = limit;
  for (std::size_t i = 0; i < uz.size(); ++i)
    if (row.node == 0 || std::fabs(uz[i]) > std::fabs(row.uz)) {
      row.node = static_cast<int>(i) + 1;
      row.uz = uz[i];
    }
  row.passes = std::fabs(row.uz) <= limit;
  return row;
}

std::string DeflectionCsv(std::span<const DeflectionRow> rows) {
  std::string text = CsvRow(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
  for (const DeflectionRow& r : rows)
    text += CsvRow({TextCell(r.combination), std::to_string(r.node), CheckNumber(r.uz),
                    CheckNumber(r.limit), r.passes ? "yes" : "no"});
  return text;
}

DeflectionFileRead ReadDeflectionCsv(std::string_view text) {
  DeflectionFileRead read;
  const auto rows = RowsUnderHeader(text, kColumns, read.line);
  if (!rows) return read;
  for (std::size_t k = 0; k < rows->size(); ++k) {
    const std::vector<std::string>& f = (*rows)[k];
    read.line = k + 2;
    const FullNumber node = ReadFullNumber(f[1], Signs::kNone);
    const NumberAtStart uz = ReadNumberAtStart(f[2]);
    const FullNumber limit = ReadFullNumber(f[3], Signs::kNone);
    if (!node || !limit || uz.length != f[2].size() || uz.length == 0 ||
        (f[4] != "yes" && f[4] != "no"))
      return read;
    read.rows.push_back(
        {f[0], static_cast<int>(node.value), uz.number.value, limit.value, f[4] == "yes"});
  }
  read.line = 0;
  read.ok = true;
  return read;
}

std::string DeflectionLine(std::span<const DeflectionRow> rows) {
  std::string failing;
  const DeflectionRow* largest = nullptr;
  for (const DeflectionRow& r : rows) {
    if (!largest || r.Ratio() > largest->Ratio()) largest = &r;
    if (r.passes) continue;
    failing += (failing.empty() ? "" : "; ") + Mm(std::fabs(r.uz)) + " at node " +
               std::to_string(r.node) + Where(r) + " (limit " + Mm(r.limit) + ")";
  }
  if (!failing.empty()) return "Deflection beyond the limit: " + failing + ".";
  if (!largest) return "";
  return "Deflection within the limit: largest " + Mm(std::fabs(largest->uz)) + " at node " +
         std::to_string(largest->node) + Where(*largest) + " (limit " + Mm(largest->limit) + ").";
}

}  // namespace truss::design
