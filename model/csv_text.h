// Comma-separated text as spreadsheets read it (RFC 4180), with the CR LF
// line ends that the report has: rows written, and lines read back into
// their fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace truss {

// The field as written: in double quotes, inner quotes doubled, when it holds
// a comma, a quote, a line break or a leading or trailing blank.
std::string QuotedField(std::string_view text);

// A text cell that a spreadsheet must not take for a formula: text with an
// apostrophe before it when it begins with =, +, -, @, a tab or a CR (the
// apostrophe is what spreadsheets show as the mark of text), else text.
// For cells of names and messages, never for numbers.
std::string TextCell(std::string_view text);

// The fields joined by commas, ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

// The lines of a text, each without its CR LF, LF or CR; a last line without
// its line end is one too.
std::vector<std::string_view> CsvLines(std::string_view text);

// The fields of one line as QuotedField wrote them: a quoted field's quotes
// taken off and its doubled quotes made single. An empty line has one empty
// field.
std::vector<std::string> CsvFields(std::string_view line);

}  // namespace truss
