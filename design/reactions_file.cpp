// The reactions with the self-weight that goes straight into the supports.
#include "design/reactions_file.h"

#include <algorithm>
#include <iterator>

#include "design/check_file.h"
#include "model/csv_text.h"
#include "model/number_reading.h"

namespace truss::design {
namespace {

constexpr const char* kColumns[] = {
    "combination",           "node",     "direction", "reaction from the analysis (N)",
    "self-weight share (N)", "total (N)"};

bool Number(const std::string& cell, double& value) {
  const NumberAtStart n = ReadNumberAtStart(cell);
  value = n.number.value;
  return n.length == cell.size() && n.length > 0;
}

}  // namespace

std::vector<ReactionRow> ReactionsOf(const std::string& combination, const AnalysedTruss& analysis,
                                     std::span<const SupportShare> shares) {
  std::vector<FixedDisplacement> fixed(analysis.fixed.begin(), analysis.fixed.end());
  // A spring's force and an inclined roller's reaction (in x and z) hold the
  // truss as a support does.
  for (const GivenForce& s : analysis.springForces) fixed.push_back({s.node, s.direction});
  for (const Incline& c : analysis.inclines) {
    fixed.push_back({c.node, kDirectionX});
    fixed.push_back({c.node, kDirectionZ});
  }
  std::sort(fixed.begin(), fixed.end(), [](const FixedDisplacement& a, const FixedDisplacement& b) {
    return a.node != b.node ? a.node < b.node : a.direction < b.direction;
  });
  fixed.erase(std::unique(fixed.begin(), fixed.end(),
                          [](const FixedDisplacement& a, const FixedDisplacement& b) {
                            return a.node == b.node && a.direction == b.direction;
                          }),
              fixed.end());
  std::vector<ReactionRow> rows;
  for (const FixedDisplacement& f : fixed) {
    ReactionRow row;
    row.combination = combination;
    row.node = f.node;
    const bool z = f.direction == kDirectionZ;
    row.direction = z ? 'z' : 'x';
    const std::size_t i = static_cast<std::size_t>(f.node - 1);
    if (i < analysis.reactions.size()) row.analysis = analysis.reactions[i][z ? 1 : 0];
    if (z)
      for (const SupportShare& s : shares)
        if (s.node == f.node) row.selfWeight -= s.force;  // held up: the support pushes up
    row.total = row.analysis + row.selfWeight;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ReactionsCsv(std::span<const ReactionRow> rows) {
  std::string text = CsvRow(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
  for (const ReactionRow& r : rows)
    text += CsvRow({TextCell(r.combination), std::to_string(r.node), std::string(1, r.direction),
                    CheckNumber(r.analysis), CheckNumber(r.selfWeight), CheckNumber(r.total)});
  return text;
}

ReactionsFileRead ReadReactionsCsv(std::string_view text) {
  ReactionsFileRead read;
  const auto rows = RowsUnderHeader(text, kColumns, read.line);
  if (!rows) return read;
  for (std::size_t k = 0; k < rows->size(); ++k) {
    const std::vector<std::string>& f = (*rows)[k];
    read.line = k + 2;
    ReactionRow row;
    row.combination = f[0];
    const FullNumber node = ReadFullNumber(f[1], Signs::kNone);
    if (!node || (f[2] != "x" && f[2] != "z")) return read;
    row.node = static_cast<int>(node.value);
    row.direction = f[2][0];
    if (!Number(f[3], row.analysis) || !Number(f[4], row.selfWeight) || !Number(f[5], row.total))
      return read;
    read.rows.push_back(std::move(row));
  }
  read.line = 0;
  read.ok = true;
  return read;
}

}  // namespace truss::design
