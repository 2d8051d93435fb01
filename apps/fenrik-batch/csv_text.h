// Comma-separated text as spreadsheets read it (RFC 4180), with the CR LF
// line ends that the report has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fenrik::batch {

// The field as written: in double quotes, inner quotes doubled, when it holds
// a comma, a quote, a line break or a leading or trailing blank.
std::string CsvField(std::string_view text);

// A text cell that a spreadsheet must not take for a formula: text with an
// apostrophe before it when it begins with =, +, -, @, a tab or a CR (the
// apostrophe is what spreadsheets show as the mark of text), else text.
// For cells of names and messages, never for numbers.
std::string TextCell(std::string_view text);

// The fields joined by commas, ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

}  // namespace fenrik::batch
