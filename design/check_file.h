// check.csv: the member check of a report as spreadsheets read it (RFC 4180,
// CR LF, numbers in full as the report prints them), and its reading back
// for the analysis report.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/member_check.h"
#include "results/results_data.h"

namespace truss::design {

inline constexpr const char* kCheckFileName = "check.csv";

// A number as check.csv writes it: the report's form, "inf" for infinity.
std::string CheckNumber(double value);

// A cell written as a text cell (model/csv_text's TextCell), its apostrophe
// taken off.
std::string Untexted(std::string cell);

// The data rows of a design file whose first line is exactly header, each
// with that many fields; none (with the first line that is wrong in line)
// for another header, a short or long row, or no row.
[[nodiscard]] std::optional<std::vector<std::vector<std::string>>> RowsUnderHeader(
    std::string_view text, std::span<const char* const> header, std::size_t& line);

// The header and a row per member.
std::string CheckCsv(std::span<const MemberCheck> rows);

struct [[nodiscard]] CheckFileRead {
  bool ok = false;
  std::size_t line = 0;  // 1-based, the first line that is wrong, when !ok
  explicit operator bool() const { return ok; }
  std::vector<MemberCheck> rows;
  // Whether the file has the columns that say how it was made (K, the
  // out-of-plane length and slenderness, the relative slenderness and
  // reduction factor, rule, strength, factors, combination); a check.csv of
  // an earlier version has only the first fourteen, and its rows keep the
  // defaults of those fields.
  bool basisRecorded = false;
};

// The rows of a check.csv, member 1 first. It fails when the header lacks
// one of the first fourteen columns that the check writes, when a row is
// short or out of order, when a rule is not one, or when there is no row.
// Columns it does not know are passed over.
CheckFileRead ReadCheckCsv(std::string_view text);

// Whether the rows are a check of data: a row per member with the member's
// area, second moment and force as data holds them (both files print the
// doubles in full, so what one analysis wrote reads back to the same values).
[[nodiscard]] bool CheckIsOf(std::span<const MemberCheck> rows, const ResultsData& data);

}  // namespace truss::design
