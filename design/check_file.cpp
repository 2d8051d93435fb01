// check.csv written and read back.
#include "design/check_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/csv_text.h"
#include "model/number_forms.h"
#include "model/number_reading.h"

namespace truss::design {
namespace {

// The columns in their places; the reader finds each by its name.
enum Column : std::size_t {
  kMember,
  kSection,
  kLeft,
  kRight,
  kLength,
  kArea,
  kSecondMoment,
  kForce,
  kStress,
  kSlenderness,
  kAllowable,
  kRatio,
  kGoverns,
  kPasses,
  // Appended: how the row was made. A file of an earlier version lacks them.
  kK,
  kOutOfPlaneLength,
  kOutOfPlaneSlenderness,
  kRelativeSlenderness,
  kReductionFactor,
  kRule,
  kStrength,
  kFactors,
  kCombination,
  kColumnCount
};
constexpr std::size_t kFirstBasisColumn = kK;
constexpr const char* kColumnNames[kColumnCount] = {"member",
                                                    "section",
                                                    "left node",
                                                    "right node",
                                                    "length (mm)",
                                                    "area (mm^2)",
                                                    "second moment (mm^4)",
                                                    "force (N)",
                                                    "stress (N/mm^2)",
                                                    "slenderness",
                                                    "allowable (N/mm^2)",
                                                    "ratio",
                                                    "governs",
                                                    "passes",
                                                    "K",
                                                    "out-of-plane length (mm)",
                                                    "out-of-plane slenderness",
                                                    "relative slenderness",
                                                    "reduction factor",
                                                    "rule",
                                                    "strength (N/mm^2)",
                                                    "factors",
                                                    "combination"};

// A cell as a number, "inf" included; NaN for anything else.
double Number(const std::string& cell) {
  const NumberAtStart n = ReadNumberAtStart(cell);
  if (n.length == cell.size() && n.length > 0) return n.number.value;
  if (cell == "inf") return std::numeric_limits<double>::infinity();
  if (cell == "-inf") return -std::numeric_limits<double>::infinity();
  return std::nan("");
}

}  // namespace

std::string Untexted(std::string cell) {
  if (cell.size() > 1 && cell[0] == '\'' && TextCell(cell.substr(1)) == cell) cell.erase(0, 1);
  return cell;
}

std::string CheckNumber(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return StrForm(value, Trim::Yes);
}

std::optional<std::vector<std::vector<std::string>>> RowsUnderHeader(
    std::string_view text, std::span<const char* const> header, std::size_t& line) {
  line = 1;
  const std::vector<std::string_view> lines = CsvLines(text);
  if (lines.empty() ||
      CsvFields(lines[0]) != std::vector<std::string>(header.begin(), header.end()))
    return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    line = k + 1;
    rows.push_back(CsvFields(lines[k]));
    if (rows.back().size() != header.size()) return std::nullopt;
  }
  if (rows.empty()) return std::nullopt;
  line = 0;
  return rows;
}

std::string CheckCsv(std::span<const MemberCheck> rows) {
  std::string text =
      CsvRow(std::vector<std::string>(std::begin(kColumnNames), std::end(kColumnNames)));
  for (const MemberCheck& r : rows)
    text += CsvRow({std::to_string(r.member),
                    TextCell(r.section),
                    std::to_string(r.left),
                    std::to_string(r.right),
                    CheckNumber(r.length),
                    CheckNumber(r.area),
                    CheckNumber(r.secondMoment),
                    CheckNumber(r.force),
                    CheckNumber(r.stress),
                    CheckNumber(r.slenderness),
                    CheckNumber(r.allowable),
                    CheckNumber(r.ratio),
                    GovernsName(r.governs),
                    r.passes ? "yes" : "no",
                    CheckNumber(r.k),
                    CheckNumber(r.outOfPlaneLength),
                    CheckNumber(r.outOfPlaneSlenderness),
                    CheckNumber(r.relativeSlenderness),
                    CheckNumber(r.reductionFactor),
                    RuleName(r.rule),
                    CheckNumber(r.strength),
                    TextCell(r.factors),
                    TextCell(r.combination)});
  return text;
}

CheckFileRead ReadCheckCsv(std::string_view text) {
  CheckFileRead read;
  read.line = 1;
  const std::vector<std::string_view> lines = CsvLines(text);
  if (lines.empty()) return read;
  const std::vector<std::string> header = CsvFields(lines[0]);
  std::size_t at[kColumnCount];
  read.basisRecorded = true;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    std::size_t k = 0;
    while (k < header.size() && header[k] != kColumnNames[c]) ++k;
    at[c] = k;
    if (k < header.size()) continue;
    if (c < kFirstBasisColumn) return read;
    // An earlier check.csv: its rows say nothing of how they were made.
    read.basisRecorded = false;
  }
  for (std::size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty()) continue;
    read.line = l + 1;
    const std::vector<std::string> cells = CsvFields(lines[l]);
    if (cells.size() < header.size()) return read;
    // The members in order, one row each, as the check writes them.
    MemberCheck row;
    const double member = Number(cells[at[kMember]]);
    if (member != static_cast<double>(read.rows.size() + 1)) return read;
    const std::optional<Governs> governs = GovernsNamed(cells[at[kGoverns]]);
    if (!governs) return read;
    row.member = static_cast<int>(member);
    row.section = Untexted(cells[at[kSection]]);
    row.left = static_cast<int>(Number(cells[at[kLeft]]));
    row.right = static_cast<int>(Number(cells[at[kRight]]));
    row.length = Number(cells[at[kLength]]);
    row.area = Number(cells[at[kArea]]);
    row.secondMoment = Number(cells[at[kSecondMoment]]);
    row.force = Number(cells[at[kForce]]);
    row.stress = Number(cells[at[kStress]]);
    row.slenderness = Number(cells[at[kSlenderness]]);
    row.allowable = Number(cells[at[kAllowable]]);
    row.ratio = Number(cells[at[kRatio]]);
    row.governs = *governs;
    row.passes = cells[at[kPasses]] == "yes";
    if (read.basisRecorded) {
      const std::optional<Rule> rule = RuleNamed(cells[at[kRule]]);
      if (!rule) return read;
      row.k = Number(cells[at[kK]]);
      row.outOfPlaneLength = Number(cells[at[kOutOfPlaneLength]]);
      row.outOfPlaneSlenderness = Number(cells[at[kOutOfPlaneSlenderness]]);
      row.relativeSlenderness = Number(cells[at[kRelativeSlenderness]]);
      row.reductionFactor = Number(cells[at[kReductionFactor]]);
      row.rule = *rule;
      row.strength = Number(cells[at[kStrength]]);
      row.factors = Untexted(cells[at[kFactors]]);
      row.combination = Untexted(cells[at[kCombination]]);
    }
    read.rows.push_back(std::move(row));
  }
  if (read.rows.empty()) {
    read.line = lines.size() + 1;
    return read;
  }
  read.line = 0;
  read.ok = true;
  return read;
}

bool CheckIsOf(std::span<const MemberCheck> rows, const ResultsData& data) {
  if (rows.size() != static_cast<std::size_t>(data.elementCount)) return false;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const MemberCheck& row = rows[j];
    if (row.area != data.elements[j].area || row.secondMoment != data.elements[j].secondMoment ||
        row.force != data.members[j].axialForce)
      return false;
  }
  return true;
}

}  // namespace truss::design
