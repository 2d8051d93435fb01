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
  kColumnCount
};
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
                                                    "passes"};
// Appended after the columns every reader requires; a file without it is a
// single analysis.
constexpr const char* kCombinationColumn = "combination";

// A cell as a number, "inf" included; NaN for anything else.
double Number(const std::string& cell) {
  const NumberAtStart n = ReadNumberAtStart(cell);
  if (n.length == cell.size() && n.length > 0) return n.number.value;
  if (cell == "inf") return std::numeric_limits<double>::infinity();
  if (cell == "-inf") return -std::numeric_limits<double>::infinity();
  return std::nan("");
}

}  // namespace

std::string CheckNumber(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return StrForm(value, Trim::Yes);
}

std::string CheckCsv(std::span<const MemberCheck> rows) {
  std::vector<std::string> header(std::begin(kColumnNames), std::end(kColumnNames));
  header.push_back(kCombinationColumn);
  std::string text = CsvRow(header);
  for (const MemberCheck& r : rows)
    text += CsvRow({std::to_string(r.member), TextCell(r.section), std::to_string(r.left),
                    std::to_string(r.right), CheckNumber(r.length), CheckNumber(r.area),
                    CheckNumber(r.secondMoment), CheckNumber(r.force), CheckNumber(r.stress),
                    CheckNumber(r.slenderness), CheckNumber(r.allowable), CheckNumber(r.ratio),
                    GovernsName(r.governs), r.passes ? "yes" : "no", TextCell(r.combination)});
  return text;
}

CheckFileRead ReadCheckCsv(std::string_view text) {
  CheckFileRead read;
  read.line = 1;
  const std::vector<std::string_view> lines = CsvLines(text);
  if (lines.empty()) return read;
  const std::vector<std::string> header = CsvFields(lines[0]);
  std::size_t at[kColumnCount];
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    std::size_t k = 0;
    while (k < header.size() && header[k] != kColumnNames[c]) ++k;
    if (k == header.size()) return read;
    at[c] = k;
  }
  const auto combinationAt = std::find(header.begin(), header.end(), kCombinationColumn);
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
    row.section = cells[at[kSection]];
    // A section name written as a text cell has its apostrophe taken off.
    if (row.section.size() > 1 && row.section[0] == '\'' &&
        TextCell(row.section.substr(1)) == row.section)
      row.section.erase(0, 1);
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
    if (combinationAt != header.end())
      row.combination = cells[static_cast<std::size_t>(combinationAt - header.begin())];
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
